// The Windows Installer package (cmake --build --preset windows --target msi,
// run by the release command): its tables as msiinfo reads them, two builds
// compared byte for byte, and, under Wine's msiexec, install, repair,
// upgrade to a newer version and uninstall.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { existsSync } from "node:fs";
import fs from "node:fs/promises";
import os from "node:os";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { ROOT, WINDOWS, WIN_EXE, WIN_PAGE_FILE } from "../shared/build.mjs";
import { LAUNCHER_PAGE_NAME as PAGE_NAME } from "../shared/constants.mjs";
import { openPrefix } from "../windows/wineprefix.mjs";

// Windows Installer recognises every version of Trivalis by it: it never
// changes.
const UPGRADE_CODE = "{F6C4A31A-B17F-4877-A516-16DF834B81AD}";
const ICON = path.join(ROOT, "launcher", "trivalis.ico");
const PAGE = WIN_PAGE_FILE;
const HELPERS = path.join(WINDOWS, "tests", "windows");

const run = (cmd, args, opts = {}) => execFileSync(cmd, args, { encoding: "utf8", ...opts });

// msiinfo's export of a table: column names, types and keys, then one
// tab-separated line per row.
function table(msi, name) {
  const [columns, , , ...rows] = run("msiinfo", ["export", msi, name], { env: { ...process.env, TZ: "UTC" } })
    .split("\r\n")
    .filter(Boolean)
    .map((line) => line.split("\t"));
  return rows.map((row) => Object.fromEntries(columns.map((c, i) => [c, row[i] ?? ""])));
}
const properties = (msi) => Object.fromEntries(table(msi, "Property").map((r) => [r.Property, r.Value]));
const summary = (msi) =>
  Object.fromEntries(table(msi, "_SummaryInformation").map((r) => [Number(r.PropertyId), r.Value]));

// Builds the package of the build's trivalis.exe as the version given, with
// the given environment (SOURCE_DATE_EPOCH, TZ) and umask.
function buildMsi(version, output, { env = {}, umask = "022" } = {}) {
  const script = path.join(ROOT, "cmake", "build_msi.cmake");
  run(
    "sh",
    [
      "-c",
      `umask ${umask} && exec "$@"`,
      "sh",
      "cmake",
      `-DVERSION=${version}`,
      `-DEXE=${WIN_EXE}`,
      `-DOUTPUT=${output}`,
      "-P",
      script,
    ],
    { env: { ...process.env, ...env }, stdio: "pipe" },
  );
  return output;
}

let scratch, version, newer, msi, newerMsi;
before(async () => {
  scratch = await fs.mkdtemp(path.join(os.tmpdir(), "trivalis-msi-"));
  version = (await fs.readFile(path.join(WINDOWS, "CMakeCache.txt"), "utf8")).match(
    /^CMAKE_PROJECT_VERSION:\w+=(.*)$/m,
  )[1];
  newer = version.replace(/\d+$/, (patch) => String(Number(patch) + 1));
  // The release's package, by the build's own target; a newer version of it
  // built here.
  run("cmake", ["--build", WINDOWS, "--target", "msi"], { stdio: "pipe" });
  msi = path.join(WINDOWS, "msi", `trivalis-${version}-windows-x64.msi`);
  newerMsi = buildMsi(newer, path.join(scratch, "newer", `trivalis-${newer}-windows-x64.msi`));
});
after(() => fs.rm(scratch, { recursive: true, force: true }));

test("the package's tables: product, per-user scope, program, shortcut, registry and folders", async () => {
  const props = properties(msi);
  assert.equal(props.ProductName, "Trivalis");
  assert.equal(props.Manufacturer, "Talvenbrooke Education");
  assert.equal(props.ProductVersion, version);
  assert.equal(props.UpgradeCode, UPGRADE_CODE);
  assert.match(props.ProductCode, /^\{[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}\}$/);
  // Per user: ALLUSERS unset, and the summary says no elevation is needed
  // (word count: compressed 2, no privileges 8), for 64-bit Windows.
  assert.equal(props.ALLUSERS, undefined);
  assert.equal(props.MSIINSTALLPERUSER, undefined);
  const info = summary(msi);
  assert.equal(Number(info[15]) & 0b1010, 0b1010, `word count ${info[15]}`);
  assert.equal(info[7], "x64;1033");
  assert.notEqual(info[9], props.ProductCode, "a package code of its own");
  // No help link is invented; Installed apps shows the program's icon.
  assert.equal(props.ARPHELPLINK, undefined);
  const icon = run("msiinfo", ["extract", msi, `Icon.${props.ARPPRODUCTICON}`], { encoding: "buffer" });
  assert.ok(icon.equals(await fs.readFile(ICON)), "the Installed apps icon is trivalis.ico");

  // trivalis.exe goes to [LocalAppDataFolder]Programs\Trivalis.
  const dirs = Object.fromEntries(table(msi, "Directory").map((d) => [d.Directory, d]));
  const where = (id) =>
    dirs[id].Directory_Parent === "TARGETDIR"
      ? `[${id}]`
      : `${where(dirs[id].Directory_Parent)}\\${dirs[id].DefaultDir}`;
  const components = Object.fromEntries(table(msi, "Component").map((c) => [c.Component, c]));
  const [file, ...moreFiles] = table(msi, "File");
  assert.deepEqual(moreFiles, []);
  assert.equal(file.FileName, "trivalis.exe");
  assert.equal(where(components[file.Component_].Directory_), "[LocalAppDataFolder]\\Programs\\Trivalis");

  // The Start-menu shortcut to it, with the icon and a description.
  const [shortcut, ...moreShortcuts] = table(msi, "Shortcut");
  assert.deepEqual(moreShortcuts, []);
  assert.equal(shortcut.Name, "Trivalis");
  assert.equal(shortcut.Directory_, "ProgramMenuFolder");
  assert.equal(shortcut.Target, `[#${file.File}]`);
  assert.equal(shortcut.Icon_, props.ARPPRODUCTICON);
  assert.match(shortcut.Description, /chemical compounds/);

  // The rules for components in the user's profile: each has a value under
  // HKCU as key path, and each folder the package makes is removed on
  // uninstall (install mode 2).
  const registry = Object.fromEntries(table(msi, "Registry").map((r) => [r.Registry, r]));
  for (const c of Object.values(components)) {
    assert.equal(registry[c.KeyPath]?.Root, "1", `${c.Component}: key path under HKCU`);
    assert.equal(Number(c.Attributes) & 4, 4, `${c.Component}: key path is a registry value`);
  }
  const made = Object.values(dirs).filter((d) => d.DefaultDir !== "." && d.Directory !== "TARGETDIR");
  const removed = table(msi, "RemoveFile").filter((r) => r.FileName === "" && r.InstallMode === "2");
  assert.deepEqual(made.map((d) => d.Directory).sort(), removed.map((r) => r.DirProperty).sort());

  // Where the actions run: an upgrade removes the older version before this
  // one is installed, and a repair is asked for before the costing that
  // reads it.
  for (const [sequence, order] of [
    ["InstallExecuteSequence", ["InstallValidate", "RemoveExistingProducts", "InstallInitialize"]],
    ["InstallExecuteSequence", ["FileCost", "RepairWhenInstalled", "CostFinalize"]],
    ["InstallUISequence", ["FileCost", "RepairWhenInstalled", "CostFinalize"]],
  ]) {
    const at = Object.fromEntries(table(msi, sequence).map((a) => [a.Action, Number(a.Sequence)]));
    const numbers = order.map((action) => at[action]);
    assert.deepEqual(
      numbers,
      [...numbers].sort((a, b) => a - b),
      `${sequence}: ${order.join(" < ")}`,
    );
  }
});

test("two builds are byte-identical, dated at SOURCE_DATE_EPOCH; another version has other codes", async () => {
  const epoch = 1700000000; // 2023-11-14 22:13:20 UTC
  const first = buildMsi(version, path.join(scratch, "a", "trivalis.msi"), {
    env: { SOURCE_DATE_EPOCH: String(epoch), TZ: "UTC" },
  });
  // Another second, time zone, umask and folder.
  await new Promise((resolve) => setTimeout(resolve, 1100));
  const second = buildMsi(version, path.join(scratch, "second", "build", "trivalis.msi"), {
    env: { SOURCE_DATE_EPOCH: String(epoch), TZ: "Pacific/Auckland" },
    umask: "002",
  });
  assert.ok((await fs.readFile(first)).equals(await fs.readFile(second)), "two builds differ");
  const info = summary(first);
  assert.equal(info[12], "2023/11/14 22:13:20", "created");
  assert.equal(info[13], "2023/11/14 22:13:20", "last saved");

  const [props, newerProps] = [properties(first), properties(newerMsi)];
  assert.equal(
    props.ProductCode,
    properties(msi).ProductCode,
    "the product code depends on the version only",
  );
  assert.notEqual(newerProps.ProductCode, props.ProductCode);
  assert.notEqual(summary(newerMsi)[9], info[9], "package codes");
  assert.equal(newerProps.UpgradeCode, UPGRADE_CODE);
});

// --- Under Wine --------------------------------------------------------------------

// Windows Installer's registry keys name a product by its GUID packed: the
// first three groups reversed, each further byte's two digits swapped.
const packGuid = (guid) => {
  const [a, b, c, d, e] = guid.slice(1, -1).split("-");
  const rev = (s) => [...s].reverse().join("");
  return rev(a) + rev(b) + rev(c) + (d + e).replace(/(.)(.)/g, "$2$1");
};
const UNINSTALL = "HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
const PRODUCTS = "HKEY_CURRENT_USER\\Software\\Microsoft\\Installer\\Products";
const OWN_KEY = "HKEY_CURRENT_USER\\Software\\Talvenbrooke Education";

describe("the package under Wine's msiexec", { timeout: 300_000 }, () => {
  let wine, profile, program, shortcut, codes;
  const zPath = (unixPath) => "Z:" + unixPath.split(path.sep).join("\\");

  async function msiexec(...args) {
    const log = path.join(wine.root, `msiexec-${args[0].slice(1)}-${Date.now()}.log`);
    const r = await wine.run("wine", ["msiexec", ...args, "/qn", "/l*v", zPath(log)], { timeoutMs: 120_000 });
    return { code: r.code, log: existsSync(log) ? (await fs.readFile(log, "latin1")).slice(-3000) : "" };
  }
  async function install(file) {
    const r = await msiexec("/i", zPath(file));
    assert.equal(r.code, 0, `msiexec /i failed:\n${r.log}`);
  }
  // A registry key's values and subkeys, or null when it does not exist.
  async function regQuery(key) {
    const r = await wine.run("wine", ["reg", "query", key], { timeoutMs: 30_000 });
    if (r.code !== 0) return null;
    const values = {};
    const subkeys = [];
    for (const line of r.stdout.split(/\r?\n/)) {
      const value = line.match(/^ {4}(.+?) {4}REG_\w+(?: {4}(.*))?$/);
      if (value) values[value[1]] = value[2] ?? "";
      else if (line.startsWith(`${key}\\`)) subkeys.push(line.slice(key.length + 1));
    }
    return { values, subkeys };
  }
  // Every file and folder below drive C's users folder, not following links:
  // Wine links the profile's Desktop, Documents and such to the Unix home.
  async function profileTree(dir = path.join(wine.driveC, "users"), prefix = "") {
    const names = [];
    for (const entry of await fs.readdir(dir, { withFileTypes: true })) {
      const name = path.join(prefix, entry.name);
      names.push(name);
      if (entry.isDirectory()) names.push(...(await profileTree(path.join(dir, entry.name), name)));
    }
    return names.sort();
  }

  async function assertInstalled(productVersion) {
    assert.ok((await fs.readFile(program)).equals(await fs.readFile(WIN_EXE)), "the build's trivalis.exe");
    const entry = await regQuery(`${UNINSTALL}\\${codes[productVersion]}`);
    assert.ok(entry, `no Installed apps entry for ${productVersion}`);
    assert.equal(entry.values.DisplayName, "Trivalis");
    assert.equal(entry.values.DisplayVersion, productVersion);
    assert.equal(entry.values.Publisher, "Talvenbrooke Education");
    assert.equal(entry.values.HelpLink, "");
    // Exactly one Trivalis is registered for this user, with its icon.
    const products = await regQuery(PRODUCTS);
    assert.deepEqual(products.subkeys, [packGuid(codes[productVersion])]);
    const product = await regQuery(`${PRODUCTS}\\${packGuid(codes[productVersion])}`);
    const iconFile = path.join(wine.driveC, ...product.values.ProductIcon.slice(3).split("\\"));
    assert.ok((await fs.readFile(iconFile)).equals(await fs.readFile(ICON)), "the product's icon");
    // The shortcut names the program (as a local path, in the ANSI code
    // page), its folder, its icon and a description (in UTF-16).
    const link = await fs.readFile(shortcut);
    assert.ok(link.includes(Buffer.from(`${wine.winPath(program)}\0`, "latin1")), "the shortcut's target");
    for (const text of [
      `${wine.winPath(path.dirname(program))}\\`,
      product.values.ProductIcon,
      "Learn the common names of chemical compounds",
    ]) {
      assert.ok(link.includes(Buffer.from(text, "utf16le")), `the shortcut holds ${text}`);
    }
  }

  let initialTree;
  before(async () => {
    wine = await openPrefix();
    const [user, ...others] = (await fs.readdir(path.join(wine.driveC, "users"))).filter(
      (u) => u !== "Public",
    );
    assert.deepEqual(others, []);
    profile = path.join(wine.driveC, "users", user);
    program = path.join(profile, "AppData", "Local", "Programs", "Trivalis", "trivalis.exe");
    shortcut = path.join(
      profile,
      "AppData",
      "Roaming",
      "Microsoft",
      "Windows",
      "Start Menu",
      "Programs",
      "Trivalis.lnk",
    );
    codes = { [version]: properties(msi).ProductCode, [newer]: properties(newerMsi).ProductCode };
    initialTree = await profileTree();
  });
  after(() => wine?.close());

  test("installs for the current user: the program, the Start-menu shortcut, an Installed apps entry", async () => {
    await install(msi);
    await assertInstalled(version);
  });

  test("the Start-menu shortcut starts the installed program, which writes the study page", async () => {
    // A stand-in rundll32 first on PATH records the page being opened.
    const bin = path.join(wine.driveC, "msi-test", "bin");
    await fs.mkdir(bin, { recursive: true });
    await fs.copyFile(path.join(HELPERS, "rundll32.exe"), path.join(bin, "rundll32.exe"));
    const record = path.join(wine.driveC, "msi-test", "record.txt");
    // The shell starts Wine's desktop process on its first use and leaves it
    // running: started here, it is not one the runner waits for.
    await wine.run("wine", ["start", "/wait", "C:\\windows\\system32\\hostname.exe"], { timeoutMs: 60_000 });
    const r = await wine.run(
      "wine",
      [
        path.join(HELPERS, "run_with_env.exe"),
        "--set",
        `PATH=${wine.winPath(bin)};C:\\windows\\system32;C:\\windows`,
        "--set",
        `TRIVALIS_RECORD=${wine.winPath(record)}`,
        "--",
        "C:\\windows\\system32\\start.exe",
        "/wait",
        wine.winPath(shortcut),
      ],
      { timeoutMs: 90_000 },
    );
    assert.match(r.stdout, /^exit=0/m, `the runner failed:\n${r.stdout}${r.stderr}`);
    const page = path.join(profile, "AppData", "Local", "Talvenbrooke", "Trivalis", PAGE_NAME);
    assert.ok((await fs.readFile(page)).equals(await fs.readFile(PAGE)), "the page written is the build's");
    assert.match(await fs.readFile(record, "utf8"), new RegExp(`^command_line=.*${PAGE_NAME}`, "m"));
  });

  test("installing the same version again repairs it", async () => {
    await Promise.all([fs.rm(program), fs.rm(shortcut)]);
    await install(msi);
    await assertInstalled(version);
  });

  test("a newer version replaces the older one; the older one is then refused", async () => {
    await install(newerMsi);
    await assertInstalled(newer);
    assert.equal(await regQuery(`${UNINSTALL}\\${codes[version]}`), null, "the older version's entry");
    const r = await msiexec("/i", zPath(msi));
    assert.notEqual(r.code, 0, "the older version was installed over the newer one");
    await assertInstalled(newer);
  });

  test("uninstalling removes all it installed and keeps the study page", async () => {
    const r = await msiexec("/x", zPath(newerMsi));
    assert.equal(r.code, 0, `msiexec /x failed:\n${r.log}`);
    // What stays is the page the program wrote, and Windows Installer's own
    // folder for cached icons, empty.
    const user = path.relative(path.join(wine.driveC, "users"), profile);
    const kept = [
      "AppData/Local/Talvenbrooke",
      "AppData/Local/Talvenbrooke/Trivalis",
      `AppData/Local/Talvenbrooke/Trivalis/${PAGE_NAME}`,
      "AppData/Roaming/Microsoft/Installer",
    ].map((p) => path.join(user, p));
    assert.deepEqual(await profileTree(), [...new Set([...initialTree, ...kept])].sort());
    assert.deepEqual(
      await fs.readdir(path.join(profile, "AppData", "Roaming", "Microsoft", "Installer")),
      [],
    );
    for (const key of [OWN_KEY, `${UNINSTALL}\\${codes[version]}`, `${UNINSTALL}\\${codes[newer]}`]) {
      assert.equal(await regQuery(key), null, key);
    }
    assert.deepEqual((await regQuery(PRODUCTS))?.subkeys ?? [], []);
  });
});
