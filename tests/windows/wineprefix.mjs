// A private Wine prefix for one test file, in a temporary folder that close()
// removes, and a way to run programs in it. Shared by the Wine suites (the
// launcher's end-to-end test and the installer test).
//
//   const wine = await openPrefix();
//   const { code, stdout } = await wine.run("wine", [...], { timeoutMs });
//   wine.winPath(path.join(wine.driveC, "x"))   // "C:\\x"
//   await wine.close();
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import fs from "node:fs/promises";
import os from "node:os";
import path from "node:path";

// Runs a command to its end or until the timeout, never longer. Its output
// goes through files (log.out, log.err), not pipes: Wine leaves service
// processes behind that would hold pipes open long after the command itself
// has ended.
async function runLogged(log, cmd, args, { env, timeoutMs }) {
  const [out, err] = await Promise.all([fs.open(`${log}.out`, "w"), fs.open(`${log}.err`, "w")]);
  try {
    const { code, signal } = await new Promise((resolve, reject) => {
      const child = spawn(cmd, args, { env, stdio: ["ignore", out.fd, err.fd] });
      const timer = setTimeout(() => {
        child.kill("SIGKILL");
        reject(new Error(`${cmd} ${args.join(" ")} took longer than ${timeoutMs} ms`));
      }, timeoutMs);
      child.on("error", (e) => {
        clearTimeout(timer);
        reject(e);
      });
      child.on("exit", (code, signal) => {
        clearTimeout(timer);
        resolve({ code, signal });
      });
    });
    const [stdout, stderr] = await Promise.all([
      fs.readFile(`${log}.out`, "utf8"),
      fs.readFile(`${log}.err`, "utf8"),
    ]);
    return { code, signal, stdout, stderr };
  } finally {
    await Promise.all([out.close(), err.close()]);
  }
}

export async function openPrefix() {
  const root = await fs.mkdtemp(path.join(os.tmpdir(), "trivalis-wine-"));
  const env = {
    ...process.env,
    WINEPREFIX: path.join(root, "prefix"),
    WINEDEBUG: "-all",
    // No Mono or Gecko installer can come up and wait for an answer, and no
    // menu entries or file associations are written into the user's home.
    WINEDLLOVERRIDES: "mscoree,mshtml=;winemenubuilder.exe=d",
    // Wine turns the Unix arguments into Windows text by the Unix locale.
    LC_ALL: "C.UTF-8",
  };
  // The programs run open no window; runs stay headless wherever they happen.
  delete env.DISPLAY;
  delete env.WAYLAND_DISPLAY;
  const driveC = path.join(env.WINEPREFIX, "drive_c");
  let count = 0;
  const wine = {
    root,
    env,
    driveC,
    run: (cmd, args, { timeoutMs }) =>
      runLogged(path.join(root, `run-${++count}`), cmd, args, { env, timeoutMs }),
    // A Unix path below drive C, as Windows sees it.
    winPath: (unixPath) => "C:\\" + path.relative(driveC, unixPath).split(path.sep).join("\\"),
    async close() {
      await wine.run("wineserver", ["-k"], { timeoutMs: 30_000 }).catch(() => {});
      await fs.rm(root, { recursive: true, force: true });
    },
  };
  try {
    const boot = await wine.run("wine", ["wineboot", "-u"], { timeoutMs: 150_000 });
    assert.equal(boot.code, 0, `wineboot failed:\n${boot.stderr}`);
    // wineboot returns before the server has written the new prefix out.
    await wine.run("wineserver", ["-w"], { timeoutMs: 60_000 });
    // A server that stays up spares each run Wine's start-up of several
    // seconds; close() stops it.
    await wine.run("wineserver", ["-p"], { timeoutMs: 30_000 });
  } catch (e) {
    await wine.close();
    throw e;
  }
  return wine;
}
