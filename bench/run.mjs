// Benchmarks of the launcher and the study page, each next to its floor,
// printed as one table. Run after building both presets:
//   node bench/run.mjs
// Needs hyperfine and /usr/bin/time (Debian packages hyperfine, time; installed
// by tests/setup.sh --bench) and Chromium. Finds the build and the browser as
// the tests do (tests/shared/build.mjs: TRIVALIS_BUILD_DIR, CHROMIUM).
import { execFileSync, spawnSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { pathToFileURL } from "node:url";
import { launch } from "../tests/browser/harness.mjs";
import { EXE, PAGE_FILE as PAGE, WIN_EXE } from "../tests/shared/build.mjs";
import { LAUNCHER_PAGE_NAME } from "../tests/shared/constants.mjs";
import { judgeCases } from "../tests/shared/judge-cases.mjs";
import { loadPageCode } from "../tests/shared/page-code.mjs";

const RUNS = Number(process.env.BENCH_RUNS ?? 30);

const rows = [];
const row = (what, value, unit, floor, target) =>
  rows.push({ what, value, unit, floor, ratio: floor ? value / floor : null, target });

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  const m = s.length >> 1;
  return s.length % 2 ? s[m] : (s[m - 1] + s[m]) / 2;
};
const pct = (xs, p) => [...xs].sort((a, b) => a - b)[Math.min(xs.length - 1, Math.floor(p * xs.length))];

// ---- 1. Launcher wall time and peak memory --------------------------------
function launcher() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "trivalis-bench-"));
  const bin = path.join(dir, "bin");
  fs.mkdirSync(bin);
  fs.writeFileSync(path.join(bin, "xdg-open"), "#!/bin/sh\nexit 0\n", { mode: 0o755 });
  const dest = path.join(dir, "cache", "Talvenbrooke", "Trivalis");
  fs.mkdirSync(dest, { recursive: true });
  const env = { ...process.env, XDG_CACHE_HOME: path.join(dir, "cache"), PATH: `${bin}:/usr/bin:/bin` };
  const json = path.join(dir, "hf.json");
  execFileSync(
    "hyperfine",
    [
      "-N",
      "--warmup",
      "3",
      "--runs",
      String(RUNS),
      "--export-json",
      json,
      EXE,
      `cp ${PAGE} ${path.join(dest, LAUNCHER_PAGE_NAME)}`,
    ],
    { env, stdio: "ignore" },
  );
  const [exe, cp] = JSON.parse(fs.readFileSync(json, "utf8")).results;
  row("launcher wall time (median)", exe.median * 1e3, "ms", cp.median * 1e3, "≤ 1.5× floor");
  const rss = (cmd, args) => {
    const kb = [];
    for (let i = 0; i < 10; i++) {
      const r = spawnSync("/usr/bin/time", ["-f", "%M", cmd, ...args], { env, encoding: "utf8" });
      kb.push(Number(r.stderr.trim().split("\n").pop()));
    }
    return median(kb) / 1024;
  };
  row(
    "launcher peak resident memory",
    rss(EXE, []),
    "MB",
    rss("cp", [PAGE, path.join(dest, "copy.html")]),
    "≤ 4 MB",
  );
  fs.rmSync(dir, { recursive: true, force: true });
}

// ---- 2. Sizes ---------------------------------------------------------------
function sizes() {
  const page = fs.statSync(PAGE).size;
  row("page document", page / 1024, "KB", null, "≤ 110 KB");
  for (const [name, exe] of [
    ["trivalis", EXE],
    ["trivalis.exe", WIN_EXE],
  ]) {
    if (!fs.existsSync(exe)) {
      row(`${name}: not built`, NaN, "", null, "");
      continue;
    }
    const size = fs.statSync(exe).size;
    row(`${name} size`, size / 1024, "KB", null, "");
    row(
      `${name} overhead beyond the page`,
      (size - page) / 1024,
      "KB",
      null,
      name.endsWith(".exe") ? "≤ 300 KB" : "",
    );
  }
}

// ---- 3. and 4. The page in Chromium -----------------------------------------
async function browser() {
  const b = await launch();
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "trivalis-bench-"));
  // Start-up ends when the UI script has run (its last act is the first
  // table rendering). A statement added at the very end of that script
  // records the moment (a separate script would let the browser lay out and
  // paint first); the floor is the same document without the two scripts,
  // with the statement in a script of its own.
  const html = fs.readFileSync(PAGE, "utf8");
  const STAMP = ";window.__ready = performance.now()";
  const last = html.lastIndexOf("</script>");
  const full = path.join(dir, "page.html");
  const bare = path.join(dir, "bare.html");
  fs.writeFileSync(full, html.slice(0, last) + STAMP + html.slice(last));
  fs.writeFileSync(
    bare,
    html.replace(/<script>[\s\S]*?<\/script>/g, "").replace("</body>", `<script>${STAMP}</script></body>`),
  );
  const startup = async (file) => {
    const times = [];
    for (let i = 0; i < RUNS; i++) {
      const ctx = await b.newContext();
      const page = await ctx.newPage();
      await page.goto(pathToFileURL(file).href);
      times.push(await page.evaluate(() => window.__ready));
      await ctx.close();
    }
    return median(times);
  };
  await startup(full); // warm the browser's caches once
  row("page start-up (median)", await startup(full), "ms", await startup(bare), "≤ 2× floor");

  const ctx = await b.newContext();
  const page = await ctx.newPage();
  await page.goto(pathToFileURL(PAGE).href);
  const cdp = await ctx.newCDPSession(page);
  await cdp.send("HeapProfiler.collectGarbage");
  const heap = await cdp.send("Runtime.getHeapUsage");
  row("JS heap in use after start-up", heap.usedSize / 2 ** 20, "MB", null, "≤ 4 MB");

  // Typing latency: from the input event to the rebuilt table laid out. The
  // floor puts the very markup the page produced for each query straight
  // into the table and lays it out: what the browser alone needs for it.
  const queries = ["a", "s", "h2o", "NaHCO3", "vitriol", "zzzz no such compound at all zzzz", ""];
  const lat = await page.evaluate((qs) => {
    const input = document.getElementById("f_q");
    const tbl = document.getElementById("tbl");
    const ours = [];
    const floor = [];
    const markup = {};
    for (let rep = 0; rep < 100; rep++)
      for (const q of qs) {
        const t0 = performance.now();
        input.value = q;
        input.dispatchEvent(new Event("input", { bubbles: true }));
        void tbl.offsetHeight; // forces style and layout of the new table
        ours.push(performance.now() - t0);
        markup[q] = tbl.innerHTML;
        const t1 = performance.now();
        tbl.innerHTML = markup[q];
        void tbl.offsetHeight;
        floor.push(performance.now() - t1);
      }
    return { ours, floor };
  }, queries);
  row("typing latency (median)", median(lat.ours), "ms", median(lat.floor), "≤ 2 ms");
  row("typing latency (95th percentile)", pct(lat.ours, 0.95), "ms", pct(lat.floor, 0.95), "≤ 5 ms");

  // Opening the details dialog: from a row's click to the filled dialog laid
  // out, over every record (with and without hazard pictograms). The floor
  // puts the very markup the dialog got straight into it and lays it out.
  const dlgTimes = await page.evaluate(() => {
    const dlg = document.getElementById("dlg");
    const body = document.getElementById("dlgBody");
    const close = document.getElementById("dlgClose");
    const ours = [];
    const floor = [];
    for (let rep = 0; rep < 5; rep++)
      for (const tr of document.querySelectorAll("#tbl tr[data-id]")) {
        const t0 = performance.now();
        tr.click();
        void dlg.offsetHeight;
        ours.push(performance.now() - t0);
        const markup = body.innerHTML;
        close.click();
        void dlg.offsetHeight;
        const t1 = performance.now();
        body.innerHTML = markup;
        dlg.hidden = false;
        void dlg.offsetHeight;
        floor.push(performance.now() - t1);
        close.click();
      }
    return { ours, floor };
  });
  row(
    "details dialog open (median)",
    median(dlgTimes.ours),
    "ms",
    median(dlgTimes.floor),
    "as before hazards",
  );
  // The Learn pane's answer checker over the whole table of cases of its
  // tests. Its first formula and first name call make its tables and are
  // counted apart; then the calls are timed in batches of 500, the page's
  // clock being too coarse for one call, and the median of the batches'
  // means is one call's time.
  const cases = judgeCases(loadPageCode()).map((c) => [c.id, c.field, c.typed]);
  const judged = await page.evaluate((cs) => {
    const time = (c) => {
      const t = performance.now();
      TVQ._t.judge(...c);
      return performance.now() - t;
    };
    const first = [cs.find((c) => c[1] === "f"), cs.find((c) => c[1] !== "f")].map(time);
    const means = [];
    for (let k = 0; k < cs.length; k += 500) {
      const batch = cs.slice(k, k + 500);
      const t = performance.now();
      for (const c of batch) TVQ._t.judge(...c);
      means.push((performance.now() - t) / batch.length);
    }
    return { first, means };
  }, cases);
  row(
    `answer checker, one call (median, ${cases.length} cases)`,
    median(judged.means) * 1000,
    "µs",
    null,
    "≤ 100 µs",
  );
  row("answer checker, first formula call (makes its tables)", judged.first[0], "ms", null, "");
  row("answer checker, first name call (makes its tables)", judged.first[1], "ms", null, "");
  await b.close();
  fs.rmSync(dir, { recursive: true, force: true });
}

launcher();
sizes();
await browser();

const fmt = (x) => (x === null || x === undefined ? "" : Number.isNaN(x) ? "–" : x.toFixed(2));
console.log("| measure | value | unit | floor | ratio | target |");
console.log("|---|---:|---|---:|---:|---|");
for (const r of rows)
  console.log(
    `| ${r.what} | ${fmt(r.value)} | ${r.unit} | ${fmt(r.floor)} | ${fmt(r.ratio)} | ${r.target} |`,
  );
