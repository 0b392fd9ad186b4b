// The release packages, made by CPack from the two preset builds: the Debian
// package (contents, control fields, lintian, menu entry, icons and AppStream
// metadata) and the Windows ZIP. The Windows Installer package has
// msi.test.mjs.
import assert from "node:assert/strict";
import { execFileSync, spawnSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { after, before, test } from "node:test";
import { NATIVE as LINUX, ROOT as root, WINDOWS } from "../shared/build.mjs";
const run = (cmd, args, opts = {}) => execFileSync(cmd, args, { encoding: "utf8", ...opts });
const APPSTREAM_ID = "example.talvenbrooke.trivalis";

let out, deb, zip, unpacked, version;
before(() => {
  out = fs.mkdtempSync(path.join(os.tmpdir(), "trivalis-packages-"));
  const pack = (build) => {
    const dir = path.join(out, path.basename(build));
    run("cpack", ["--config", path.join(build, "CPackConfig.cmake"), "-B", dir], { stdio: "ignore" });
    return fs
      .readdirSync(dir)
      .filter((f) => /\.(deb|zip)$/.test(f))
      .map((f) => path.join(dir, f));
  };
  [deb] = pack(LINUX);
  [zip] = pack(WINDOWS);
  unpacked = path.join(out, "root");
  run("dpkg-deb", ["-x", deb, unpacked]);
  version = fs
    .readFileSync(path.join(LINUX, "CMakeCache.txt"), "utf8")
    .match(/^CMAKE_PROJECT_VERSION:\w+=(.*)$/m)[1];
});
after(() => fs.rmSync(out, { recursive: true, force: true }));

test("the Debian package installs the launcher, its menu entry, icons and documents", () => {
  const entries = run("dpkg-deb", ["-c", deb])
    .trim()
    .split("\n")
    .map((line) => line.split(/\s+/))
    .filter(([mode]) => !mode.startsWith("d"))
    .map(([mode, owner, , , , name]) => `${mode} ${owner} ${name}`);
  assert.deepEqual(entries, [
    "-rwxr-xr-x root/root ./usr/bin/trivalis",
    "-rw-r--r-- root/root ./usr/share/applications/trivalis.desktop",
    "-rw-r--r-- root/root ./usr/share/doc/trivalis/changelog.gz",
    "-rw-r--r-- root/root ./usr/share/doc/trivalis/copyright",
    "-rw-r--r-- root/root ./usr/share/icons/hicolor/256x256/apps/trivalis.png",
    "-rw-r--r-- root/root ./usr/share/icons/hicolor/scalable/apps/trivalis.svg",
    "-rw-r--r-- root/root ./usr/share/man/man1/trivalis.1.gz",
    `-rw-r--r-- root/root ./usr/share/metainfo/${APPSTREAM_ID}.metainfo.xml`,
  ]);
  assert.ok(
    fs
      .readFileSync(path.join(unpacked, "usr/bin/trivalis"))
      .equals(fs.readFileSync(path.join(LINUX, "trivalis"))),
    "the packaged launcher is the build's",
  );
});

test("the Debian package's control fields", () => {
  const field = (name) => run("dpkg-deb", ["-f", deb, name]).replace(/\n$/, "");
  const expected = {
    Package: "trivalis",
    Version: version,
    Architecture: run("dpkg", ["--print-architecture"]).trim(),
    Section: "education",
    Priority: "optional",
    Maintainer: /^Talvenbrooke Education <[^<>\s]+@[^<>\s]+>$/,
    // The C library (version from the binary's symbols) and the opener.
    Depends: /^(libc6 \(>= [\d.]+\), xdg-utils|xdg-utils, libc6 \(>= [\d.]+\))$/,
  };
  for (const [name, want] of Object.entries(expected)) {
    if (want instanceof RegExp) assert.match(field(name), want, name);
    else assert.equal(field(name), want, name);
  }
  const [summary, ...long] = field("Description").split("\n");
  assert.match(summary, /^[a-z].{10,70}[^.]$/, "a short description: lower case, no full stop");
  assert.ok(long.length >= 2, "a long description");
  for (const line of long) assert.match(line, /^ \S.{0,78}$/, "long lines of at most 80 characters");
});

test("lintian finds no error in the Debian package", () => {
  const r = spawnSync("lintian", ["--pedantic", "-I", "--color", "never", deb], { encoding: "utf8" });
  const tags = r.stdout.trim().split("\n").filter(Boolean);
  assert.deepEqual(
    tags.filter((t) => t.startsWith("E:")),
    [],
  );
  assert.ok(
    tags.every((t) => /^[WIPNX]:/.test(t)),
    `unexpected lintian output: ${r.stdout}${r.stderr}`,
  );
});

test("the menu entry is valid, in Education and Science, and its icon is the Windows icon", () => {
  const desktop = path.join(unpacked, "usr/share/applications/trivalis.desktop");
  const v = spawnSync("desktop-file-validate", [desktop], { encoding: "utf8" });
  assert.equal(v.status, 0, v.stdout + v.stderr);
  assert.doesNotMatch(v.stdout + v.stderr, /error:/);
  const keys = Object.fromEntries(
    fs
      .readFileSync(desktop, "utf8")
      .split("\n")
      .filter((l) => l.includes("="))
      .map((l) => [l.slice(0, l.indexOf("=")), l.slice(l.indexOf("=") + 1)]),
  );
  const categories = keys.Categories.split(";");
  assert.ok(categories.includes("Education") && categories.includes("Science"), keys.Categories);
  assert.ok(keys.Comment?.length > 10, "a comment line");
  assert.equal(keys.Exec, "trivalis");

  const icons = path.join(unpacked, "usr/share/icons/hicolor");
  const png = fs.readFileSync(path.join(icons, "256x256/apps", `${keys.Icon}.png`));
  assert.deepEqual([png.readUInt32BE(16), png.readUInt32BE(20)], [256, 256], "PNG of 256 × 256 px");
  // The Windows icon's 256-px image (width 0 in its directory) is that very PNG.
  const ico = fs.readFileSync(path.join(root, "launcher/trivalis.ico"));
  const images = Array.from({ length: ico.readUInt16LE(4) }, (_, i) => 6 + 16 * i);
  const large = images.find((at) => ico[at] === 0);
  const at = ico.readUInt32LE(large + 12);
  assert.ok(png.equals(ico.subarray(at, at + ico.readUInt32LE(large + 8))), "same image as the Windows icon");
  const svg = fs.readFileSync(path.join(icons, "scalable/apps", `${keys.Icon}.svg`), "utf8");
  assert.match(svg, /^<svg [^>]*viewBox="0 0 256 256"/);
});

test("the AppStream metadata validates, launches the menu entry and lists this release", () => {
  // validate-tree checks the metadata and what it refers to in the tree (the
  // desktop entry). Accepted hints: cid-maybe-not-rdns, since the id's
  // top-level domain is that of the maker's address, .example, which the
  // validator does not know.
  const accepted = ["cid-maybe-not-rdns"];
  const v = spawnSync("appstreamcli", ["validate-tree", "--no-net", "--pedantic", "--no-color", unpacked], {
    encoding: "utf8",
  });
  assert.equal(v.status, 0, v.stdout + v.stderr);
  const issues = [...v.stdout.matchAll(/^\s*([EWIP]): \S+ ([a-z0-9-]+)/gm)].map(
    ([, level, tag]) => `${level}: ${tag}`,
  );
  assert.deepEqual(
    issues.filter((i) => !accepted.some((tag) => i === `I: ${tag}`)),
    [],
    v.stdout,
  );

  const xml = fs.readFileSync(path.join(unpacked, `usr/share/metainfo/${APPSTREAM_ID}.metainfo.xml`), "utf8");
  assert.match(xml, new RegExp(`<id>${APPSTREAM_ID.replaceAll(".", "\\.")}</id>`));
  assert.match(xml, /<launchable type="desktop-id">trivalis\.desktop<\/launchable>/);
  assert.doesNotMatch(xml, /<screenshots?>|https?:/, "no screenshot and no link: none is shipped");
  // The releases are the change log's entries, newest first.
  const changelog = execFileSync(
    "gzip",
    ["-dc", path.join(unpacked, "usr/share/doc/trivalis/changelog.gz")],
    {
      encoding: "utf8",
    },
  );
  const entries = [
    ...changelog.matchAll(/^trivalis \(([^)]+)\)[^]*?^ -- .*?  \w+, (\d+) (\w+) (\d+) /gm),
  ].map(
    ([, v, day, month, year]) => `${v} ${new Date(`${day} ${month} ${year} UTC`).toISOString().slice(0, 10)}`,
  );
  const releases = [...xml.matchAll(/<release version="([^"]+)" date="([^"]+)">/g)].map(
    ([, v, date]) => `${v} ${date}`,
  );
  assert.equal(entries[0].split(" ")[0], version);
  assert.deepEqual(releases, entries);
});

test("the Windows ZIP holds exactly trivalis.exe and a read-me, the exe the build's", () => {
  assert.equal(path.basename(zip), `trivalis-${version}-windows-x64.zip`);
  assert.deepEqual(run("unzip", ["-Z1", zip]).trim().split("\n").sort(), ["README.txt", "trivalis.exe"]);
  const exe = execFileSync("unzip", ["-p", zip, "trivalis.exe"], { maxBuffer: 1 << 26 });
  assert.ok(exe.equals(fs.readFileSync(path.join(WINDOWS, "trivalis.exe"))), "byte-identical to the build's");
  const readme = run("unzip", ["-p", zip, "README.txt"]);
  assert.match(readme, new RegExp(`^Trivalis ${version.replaceAll(".", "\\.")} for Windows\r\n`));
  assert.match(readme, /^[\t\r\n -~]+$/, "plain ASCII text");

  // The version resource carries the same version (VS_FIXEDFILEINFO follows its signature).
  const info = exe.indexOf(Buffer.from([0xbd, 0x04, 0xef, 0xfe]));
  assert.ok(info > 0, "fixed version information");
  const ms = exe.readUInt32LE(info + 8);
  const ls = exe.readUInt32LE(info + 12);
  assert.equal([ms >>> 16, ms & 0xffff, ls >>> 16, ls & 0xffff].join("."), `${version}.0`);
});
