// End-to-end test of the Windows launcher, run for real under Wine.
//
//   cmake --preset windows && cmake --build --preset windows
//   node --test tests/windows/wine.test.mjs
//
// The build folder is found as tests/shared/build.mjs says. Each run makes a
// private Wine prefix in a temporary folder and removes it at the end.
// Every launch goes through run_with_env.exe, which sets the Windows-side
// environment (Wine fills LOCALAPPDATA, TEMP and PATH from its own registry)
// and waits until the launcher and everything it started have ended. A
// stand-in rundll32.exe, first on PATH, records how it was started.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { existsSync } from "node:fs";
import fs from "node:fs/promises";
import path from "node:path";
import { WIN_PAGE_FILE as PAGE, WINDOWS as BUILD, WIN_EXE as EXE } from "../shared/build.mjs";
import { LAUNCHER_PAGE_NAME as PAGE_NAME } from "../shared/constants.mjs";
import { openPrefix } from "./wineprefix.mjs";

const FAKE_RUNDLL32 = path.join(BUILD, "tests", "windows", "rundll32.exe");
const RUNNER = path.join(BUILD, "tests", "windows", "run_with_env.exe");

const OPENER_ARG = "url.dll,FileProtocolHandler";

function requireBuild() {
  const missing = [EXE, PAGE, FAKE_RUNDLL32, RUNNER].filter((f) => !existsSync(f));
  if (missing.length) {
    throw new Error(
      `missing build output: ${missing.join(", ")}\n` +
        "build first: cmake --preset windows && cmake --build --preset windows",
    );
  }
}

// --- One launch in a fresh folder ------------------------------------------------

// This file's Wine prefix (wineprefix.mjs), made before the cases.
let wine;
const winPath = (unixPath) => wine.winPath(unixPath);

let caseCount = 0;

// A folder on drive C for one launch, laid out as
//   bin\rundll32.exe   the stand-in, first on PATH
//   cwd\               the launcher's current directory
//   App Data\Local\    LocalAppData (or the given folders)
//   Temp Dir\          TMP and TEMP
async function newCase(local = ["App Data", "Local"]) {
  const root = path.join(wine.driveC, "cases", String(++caseCount));
  const dirs = {
    root,
    bin: path.join(root, "bin"),
    cwd: path.join(root, "cwd"),
    local: path.join(root, ...local),
    temp: path.join(root, "Temp Dir"),
  };
  for (const dir of [dirs.bin, dirs.cwd, dirs.local, dirs.temp]) {
    await fs.mkdir(dir, { recursive: true });
  }
  await fs.copyFile(FAKE_RUNDLL32, path.join(dirs.bin, "rundll32.exe"));
  return dirs;
}

const parseRecord = (text) =>
  Object.fromEntries(
    text
      .split("\n")
      .filter(Boolean)
      .map((line) => [line.slice(0, line.indexOf("=")), line.slice(line.indexOf("=") + 1)]),
  );

// Waits a bounded time for the stand-in's record. The runner has already
// waited for every process the launcher started, so when no start is expected
// one look settles it; the wait only guards against a slow file system.
async function readRecord(file, timeoutMs) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    try {
      return parseRecord(await fs.readFile(file, "utf8"));
    } catch (e) {
      if (e.code !== "ENOENT" || Date.now() >= deadline) return null;
    }
    await new Promise((r) => setTimeout(r, 100));
  }
}

// Starts trivalis.exe in the case's folders. env adds or overrides variables;
// a null value removes one. opens says whether rundll32 should be started.
async function launch(dirs, env = {}, { opens = true } = {}) {
  const vars = {
    LocalAppData: winPath(dirs.local),
    TMP: winPath(dirs.temp),
    TEMP: winPath(dirs.temp),
    PATH: `${winPath(dirs.bin)};C:\\windows\\system32;C:\\windows`,
    NoDefaultCurrentDirectoryInExePath: null,
    TRIVALIS_RECORD: winPath(path.join(dirs.root, "record.txt")),
    ...env,
  };
  const output = path.join(dirs.root, "output.txt");
  const args = ["--cwd", winPath(dirs.cwd), "--output", winPath(output)];
  for (const [name, value] of Object.entries(vars)) {
    args.push(...(value === null ? ["--unset", name] : ["--set", `${name}=${value}`]));
  }
  args.push("--", "Z:" + EXE.split(path.sep).join("\\"));
  const res = await wine.run("wine", [RUNNER, ...args], { timeoutMs: 60_000 });
  assert.match(res.stdout, /^exit=\d+/m, `the runner failed:\n${res.stdout}${res.stderr}`);
  return {
    status: res.code,
    output: await fs.readFile(output, "utf8"),
    record: await readRecord(path.join(dirs.root, "record.txt"), opens ? 10_000 : 0),
  };
}

async function assertPageAt(file) {
  const [got, want] = await Promise.all([fs.readFile(file), fs.readFile(PAGE)]);
  assert.ok(got.equals(want), `${file} differs from the built page`);
  // Nothing is left beside it: the temporary file of the write is gone.
  assert.deepEqual(await fs.readdir(path.dirname(file)), [PAGE_NAME]);
}

// The launch ended well and the stand-in on PATH was asked to open pagePath.
function assertOpened(result, dirs, pagePath) {
  assert.equal(result.status, 0, "exit status");
  assert.equal(result.output, "", "the launcher printed something");
  assert.ok(result.record, "rundll32 was not started");
  assert.equal(result.record.command_line, `rundll32 ${OPENER_ARG} "${winPath(pagePath)}"`);
  assert.equal(result.record.module, winPath(path.join(dirs.bin, "rundll32.exe")));
}

// --- The cases -------------------------------------------------------------------

describe("trivalis.exe under Wine", { timeout: 280_000 }, () => {
  before(async () => {
    requireBuild();
    wine = await openPrefix();
  });
  after(() => wine?.close());

  test("writes the page under LocalAppData and opens it hidden through rundll32", async (t) => {
    for (const local of [
      ["App Data", "Local"],
      ["Zoë Ünïcode", "AppData", "Local"],
    ]) {
      await t.test(local.join("\\"), async () => {
        const dirs = await newCase(local);
        const result = await launch(dirs);
        const page = path.join(dirs.local, "Talvenbrooke", "Trivalis", PAGE_NAME);
        await assertPageAt(page);
        assertOpened(result, dirs, page);
        assert.equal(result.record.show_window, "0", "SW_HIDE");
        for (const h of ["stdin", "stdout", "stderr"]) {
          assert.equal(result.record[h], "char", `${h} is the null device`);
        }
      });
    }
  });

  test("falls back to the temporary folder", async (t) => {
    const folders = ["Talvenbrooke", "Trivalis"];
    const cases = [
      { name: "LocalAppData empty", env: { LocalAppData: "" }, page: folders },
      { name: "LocalAppData missing", env: { LocalAppData: null }, page: folders },
      {
        name: "a file named Trivalis in the way",
        setup: async (dirs) => {
          await fs.mkdir(path.join(dirs.local, "Talvenbrooke"));
          await fs.writeFile(path.join(dirs.local, "Talvenbrooke", "Trivalis"), "not a folder");
        },
        page: [],
      },
    ];
    for (const c of cases) {
      await t.test(c.name, async () => {
        const dirs = await newCase();
        await c.setup?.(dirs);
        const result = await launch(dirs, c.env);
        const page = path.join(dirs.temp, ...c.page, PAGE_NAME);
        await assertPageAt(page);
        assertOpened(result, dirs, page);
      });
    }
  });

  test("replaces what is at the page path, never writing through a link", async (t) => {
    const cases = [
      { name: "an older page", setup: (file) => fs.writeFile(file, "an older page") },
      {
        // Wine shows a Unix symbolic link to Windows programs as a link.
        name: "a symbolic link to another file",
        setup: async (file, dirs) => {
          await fs.writeFile(path.join(dirs.root, "other.txt"), "untouched");
          await fs.symlink(path.join(dirs.root, "other.txt"), file);
        },
        check: async (dirs) =>
          assert.equal(await fs.readFile(path.join(dirs.root, "other.txt"), "utf8"), "untouched"),
      },
    ];
    for (const c of cases) {
      await t.test(c.name, async () => {
        const dirs = await newCase();
        const folder = path.join(dirs.local, "Talvenbrooke", "Trivalis");
        const page = path.join(folder, PAGE_NAME);
        await fs.mkdir(folder, { recursive: true });
        await c.setup(page, dirs);
        const result = await launch(dirs);
        assert.ok((await fs.lstat(page)).isFile(), "the page is a plain file");
        await assertPageAt(page);
        assertOpened(result, dirs, page);
        await c.check?.(dirs);
      });
    }
  });

  test("a rundll32 in the current directory is never started", async (t) => {
    const cases = [
      { name: "the launch fails silently", noDefault: null, opensFromPath: false },
      {
        name: "NoDefaultCurrentDirectoryInExePath set, even empty: the one on PATH",
        noDefault: "",
        opensFromPath: true,
      },
    ];
    for (const c of cases) {
      await t.test(c.name, async () => {
        const dirs = await newCase();
        await fs.copyFile(FAKE_RUNDLL32, path.join(dirs.cwd, "rundll32.exe"));
        const result = await launch(
          dirs,
          { NoDefaultCurrentDirectoryInExePath: c.noDefault },
          { opens: c.opensFromPath },
        );
        const page = path.join(dirs.local, "Talvenbrooke", "Trivalis", PAGE_NAME);
        await assertPageAt(page);
        if (c.opensFromPath) {
          assertOpened(result, dirs, page);
        } else {
          assert.equal(result.status, 0, "exit status");
          assert.equal(result.output, "", "the launcher printed something");
          assert.equal(result.record, null, `started: ${result.record?.module}`);
        }
      });
    }
  });

  test("a folder named rundll32.exe is no program", async (t) => {
    const cases = [
      { name: "earlier on PATH", folder: (dirs) => path.join(dirs.root, "early", "rundll32.exe") },
      { name: "in the current directory", folder: (dirs) => path.join(dirs.cwd, "rundll32.exe") },
    ];
    for (const c of cases) {
      await t.test(c.name, async () => {
        const dirs = await newCase();
        await fs.mkdir(c.folder(dirs), { recursive: true });
        const result = await launch(dirs, {
          PATH: `${winPath(path.join(dirs.root, "early"))};${winPath(dirs.bin)};C:\\windows\\system32`,
        });
        assertOpened(result, dirs, path.join(dirs.local, "Talvenbrooke", "Trivalis", PAGE_NAME));
      });
    }
  });
});

// --- The executable file itself ----------------------------------------------------

// The parts of a PE image that decide whether it starts on a bare Windows.
function readPe(buf) {
  assert.equal(buf.toString("latin1", 0, 2), "MZ");
  const pe = buf.readUInt32LE(0x3c);
  assert.equal(buf.toString("latin1", pe, pe + 4), "PE\0\0");
  const sectionCount = buf.readUInt16LE(pe + 6);
  const optSize = buf.readUInt16LE(pe + 20);
  const opt = pe + 24;
  assert.equal(buf.readUInt16LE(opt), 0x20b, "PE32+ (64-bit) image");
  const sections = [];
  for (let i = 0; i < sectionCount; i++) {
    const s = opt + optSize + 40 * i;
    sections.push({
      va: buf.readUInt32LE(s + 12),
      size: Math.max(buf.readUInt32LE(s + 8), buf.readUInt32LE(s + 16)),
      raw: buf.readUInt32LE(s + 20),
    });
  }
  const offset = (rva) => {
    const s = sections.find((x) => rva >= x.va && rva < x.va + x.size);
    assert.ok(s, `RVA ${rva} lies in no section`);
    return rva - s.va + s.raw;
  };
  // The RVA of the i-th data directory (1 imports, 2 resources, 13 delay-load imports).
  const directory = (i) => buf.readUInt32LE(opt + 112 + 8 * i);
  const cstr = (at) => buf.toString("latin1", at, buf.indexOf(0, at));

  const dlls = [];
  // Ordinary imports (entries of 20 bytes) and delay-load imports (32 bytes).
  for (const [index, entrySize, nameAt] of [
    [1, 20, 12],
    [13, 32, 4],
  ]) {
    const rva = directory(index);
    if (!rva) continue;
    for (let at = offset(rva); buf.readUInt32LE(at + nameAt) !== 0; at += entrySize) {
      dlls.push(cstr(offset(buf.readUInt32LE(at + nameAt))));
    }
  }

  const resources = [];
  const rsrc = directory(2);
  if (rsrc) {
    const base = offset(rsrc);
    const walk = (at, ids) => {
      const count = buf.readUInt16LE(at + 12) + buf.readUInt16LE(at + 14);
      for (let k = 0; k < count; k++) {
        const id = buf.readUInt32LE(at + 16 + 8 * k);
        const target = buf.readUInt32LE(at + 20 + 8 * k);
        if (target & 0x80000000) walk(base + (target & 0x7fffffff), [...ids, id]);
        else resources.push({ type: ids[0], name: ids[1], lang: id });
      }
    };
    walk(base, []);
  }
  return { subsystem: buf.readUInt16LE(opt + 68), dlls, resources };
}

test("trivalis.exe is a GUI program needing only system DLLs, with its resources", async () => {
  requireBuild();
  const { subsystem, dlls, resources } = readPe(await fs.readFile(EXE));
  assert.equal(subsystem, 2, "IMAGE_SUBSYSTEM_WINDOWS_GUI");
  const system = /^(kernel32|user32|advapi32|shell32|msvcrt|ucrtbase|api-ms-win-crt-[a-z0-9-]+)\.dll$/i;
  assert.ok(dlls.length > 0, "no imports found");
  assert.deepEqual(
    dlls.filter((d) => !system.test(d)),
    [],
    `imports: ${dlls.join(", ")}`,
  );
  const RT = { ICON: 3, GROUP_ICON: 14, VERSION: 16, MANIFEST: 24 };
  const ofType = (type) => resources.filter((r) => r.type === type);
  // Exactly one manifest, under the id the loader reads for an executable.
  assert.deepEqual(
    ofType(RT.MANIFEST).map((r) => r.name),
    [1],
  );
  assert.equal(ofType(RT.VERSION).length, 1, "version information");
  assert.equal(ofType(RT.GROUP_ICON).length, 1, "application icon");
  assert.equal(ofType(RT.ICON).length, 4, "icon images at 16, 32, 48 and 256 px");
});
