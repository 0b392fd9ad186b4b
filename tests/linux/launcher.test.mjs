// The built Linux launcher, run for real in scratch folders with a
// controlled environment and a recording stand-in for xdg-open.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { test } from "node:test";
import { EXE, PAGE_FILE } from "../shared/build.mjs";
import { LAUNCHER_PAGE_NAME as NAME } from "../shared/constants.mjs";

const PAGE = fs.readFileSync(PAGE_FILE);

// A scratch world: a folder with a recording xdg-open in bin/.
function world() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "trivalis it "));
  const bin = path.join(dir, "bin");
  fs.mkdirSync(bin);
  const opener = path.join(bin, "xdg-open");
  fs.writeFileSync(opener, '#!/bin/sh\nprintf "%s\\n" "$0" "$@" > "$REC.tmp" && /bin/mv "$REC.tmp" "$REC"\n');
  fs.chmodSync(opener, 0o755);
  const rec = path.join(dir, "opened.txt");
  return { dir, bin, rec, at: (...p) => path.join(dir, ...p) };
}

// Runs the launcher; returns what it printed, its status and the opener's
// arguments (null when the opener never ran).
async function run(w, env, { cwd = w.dir, expectOpen = true } = {}) {
  const r = spawnSync(EXE, [], {
    cwd,
    env: { PATH: `${w.bin}:/usr/bin:/bin`, REC: w.rec, ...env },
    encoding: "utf8",
  });
  let opened = null;
  for (let i = 0; i < (expectOpen ? 100 : 10) && opened === null; i++) {
    if (fs.existsSync(w.rec)) opened = fs.readFileSync(w.rec, "utf8").split("\n").slice(0, -1);
    else await new Promise((res) => setTimeout(res, 50));
  }
  return { status: r.status, out: r.stdout + r.stderr, opened };
}

test("writes the page into the cache folder and opens it", async () => {
  const w = world();
  const cache = w.at("cache dir", "Zoë");
  const r = await run(w, { XDG_CACHE_HOME: cache, HOME: w.at("home"), TMPDIR: w.at("tmp") });
  const page = path.join(cache, "Talvenbrooke", "Trivalis", NAME);
  assert.equal(r.status, 0);
  assert.equal(r.out, "");
  assert.deepEqual(r.opened, [path.join(w.bin, "xdg-open"), page]);
  assert.ok(fs.readFileSync(page).equals(PAGE), "page is byte-identical to the assembled one");
  const mode = (p) => fs.statSync(p).mode & 0o777;
  const mask = process.umask();
  assert.equal(mode(page), 0o644 & ~mask);
  assert.equal(mode(path.join(cache, "Talvenbrooke")), 0o755 & ~mask);
  assert.deepEqual(fs.readdirSync(path.dirname(page)), [NAME], "no temporary file left");
});

test("fallbacks", async () => {
  const cases = [
    {
      name: "no XDG_CACHE_HOME: HOME/.cache",
      env: (w) => ({ HOME: w.at("home") }),
      page: (w) => w.at("home", ".cache", "Talvenbrooke", "Trivalis", NAME),
    },
    {
      name: "relative XDG_CACHE_HOME is ignored",
      env: (w) => ({ XDG_CACHE_HOME: "rel", HOME: w.at("home") }),
      page: (w) => w.at("home", ".cache", "Talvenbrooke", "Trivalis", NAME),
    },
    {
      name: "no cache folder at all: TMPDIR with both levels",
      env: (w) => ({ HOME: "", TMPDIR: w.at("tmp") + "/" }),
      page: (w) => w.at("tmp", "Talvenbrooke", "Trivalis", NAME),
    },
    {
      name: "a file named Trivalis in the way: directly in TMPDIR",
      env: (w) => {
        fs.mkdirSync(w.at("c", "Talvenbrooke"), { recursive: true });
        fs.writeFileSync(w.at("c", "Talvenbrooke", "Trivalis"), "not a folder");
        return { XDG_CACHE_HOME: w.at("c"), TMPDIR: w.at("tmp") };
      },
      page: (w) => w.at("tmp", NAME),
    },
    {
      // Fails for root too, unlike a read-only folder: a rename cannot
      // replace a non-empty folder.
      name: "the write into the page folder fails: directly in TMPDIR",
      env: (w) => {
        fs.mkdirSync(w.at("c", "Talvenbrooke", "Trivalis", NAME, "x"), { recursive: true });
        return { XDG_CACHE_HOME: w.at("c"), TMPDIR: w.at("tmp") };
      },
      page: (w) => w.at("tmp", NAME),
    },
  ];
  for (const c of cases) {
    const w = world();
    fs.mkdirSync(w.at("tmp"));
    const r = await run(w, c.env(w));
    assert.equal(r.status, 0, c.name);
    assert.equal(r.out, "", c.name);
    assert.equal(r.opened?.[1], c.page(w), c.name);
    assert.ok(fs.readFileSync(c.page(w)).equals(PAGE), c.name);
  }
});

test("the second write failing too still starts the opener, with the TMPDIR path", async () => {
  const w = world();
  fs.writeFileSync(w.at("tmpfile"), "a file where TMPDIR names a folder");
  const r = await run(w, { HOME: "", TMPDIR: w.at("tmpfile") });
  assert.equal(r.status, 0);
  assert.deepEqual(r.opened?.slice(1), [w.at("tmpfile", NAME)]);
});

test("a symbolic link planted at the page path is replaced, not written through", async () => {
  const w = world();
  const folder = w.at("c", "Talvenbrooke", "Trivalis");
  fs.mkdirSync(folder, { recursive: true });
  const victim = w.at("victim.txt");
  fs.writeFileSync(victim, "keep me");
  fs.symlinkSync(victim, path.join(folder, NAME));
  const r = await run(w, { XDG_CACHE_HOME: w.at("c") });
  assert.equal(r.status, 0);
  assert.equal(fs.readFileSync(victim, "utf8"), "keep me");
  const page = path.join(folder, NAME);
  assert.ok(fs.lstatSync(page).isFile());
  assert.ok(fs.readFileSync(page).equals(PAGE));
});

test("a second start replaces an edited page with identical content", async () => {
  const w = world();
  const env = { XDG_CACHE_HOME: w.at("c") };
  await run(w, env);
  const page = w.at("c", "Talvenbrooke", "Trivalis", NAME);
  fs.writeFileSync(page, "edited by hand");
  fs.rmSync(w.rec);
  const r = await run(w, env);
  assert.equal(r.opened?.[1], page);
  assert.ok(fs.readFileSync(page).equals(PAGE));
});

test("an xdg-open in the current folder or a relative PATH entry never runs", async () => {
  const w = world();
  const work = w.at("work");
  fs.mkdirSync(path.join(work, "rel"), { recursive: true });
  const planted = '#!/bin/sh\necho planted > "$REC"\n';
  for (const p of [path.join(work, "xdg-open"), path.join(work, "rel", "xdg-open")]) {
    fs.writeFileSync(p, planted);
    fs.chmodSync(p, 0o755);
  }
  // Only empty and relative entries before the real one: it is found.
  let r = await run(w, { XDG_CACHE_HOME: w.at("c"), PATH: `:.:rel:${w.bin}` }, { cwd: work });
  assert.equal(r.status, 0);
  assert.equal(r.opened?.[0], path.join(w.bin, "xdg-open"));
  // No absolute entry holds it: nothing runs at all.
  fs.rmSync(w.rec);
  r = await run(w, { XDG_CACHE_HOME: w.at("c"), PATH: ":.:rel" }, { cwd: work, expectOpen: false });
  assert.equal(r.status, 0);
  assert.equal(r.out, "");
  assert.equal(r.opened, null);
});

test("a non-executable file or a folder named xdg-open earlier on PATH is passed over", async () => {
  const w = world();
  fs.mkdirSync(w.at("plain"));
  fs.writeFileSync(w.at("plain", "xdg-open"), '#!/bin/sh\necho plain > "$REC"\n', { mode: 0o644 });
  fs.mkdirSync(w.at("dir", "xdg-open"), { recursive: true });
  const r = await run(w, { XDG_CACHE_HOME: w.at("c"), PATH: `${w.at("plain")}:${w.at("dir")}:${w.bin}` });
  assert.equal(r.status, 0);
  assert.equal(r.opened?.[0], path.join(w.bin, "xdg-open"));
});
