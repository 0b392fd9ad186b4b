// Opens the assembled study page in Debian's Chromium from a file:// URL,
// as a user opens the file the launcher wrote.
import { chromium } from "playwright-core";
import { existsSync } from "node:fs";
import { pathToFileURL } from "node:url";
import { after, before } from "node:test";
import { CHROMIUM, PAGE_FILE } from "../shared/build.mjs";

export { PAGE_FILE };
export const PAGE_URL = pathToFileURL(PAGE_FILE).href;
export { GROUP_NAMES } from "../shared/constants.mjs";

export const CHROMIUM_ARGS = [
  "--headless",
  "--no-sandbox",
  "--disable-gpu",
  "--disable-quic",
  "--no-first-run",
  "--disable-background-networking",
  "--disable-component-update",
  "--disable-sync",
];

export async function launch() {
  if (!existsSync(PAGE_FILE)) throw new Error(`${PAGE_FILE} is missing: build the page first`);
  return chromium.launch({ executablePath: CHROMIUM, args: CHROMIUM_ARGS });
}

// One browser per test file; each test gets a fresh context (no shared
// state) through open(t, …).
export function useBrowser() {
  const ctx = { browser: null };
  before(async () => {
    ctx.browser = await launch();
  });
  after(async () => {
    await ctx.browser?.close();
  });
  // Opens the page (or another file, by its url) in a new context owned by
  // the test (or subtest) t, which closes it when t ends, passed or failed:
  // a failing assertion never leaks a context, a page a test opens before
  // its subtests stays open through all of them, and subtests running at
  // the same time each keep their own pages. Optionally with a fragment, a
  // viewport size, a colour scheme ("light" or "dark"; light when not given)
  // a touch screen and a time zone (an IANA name; the machine's when not
  // given). Every request the page makes is recorded in
  // page.requests, every uncaught error in page.errors.
  ctx.open = async (
    t,
    {
      url = PAGE_URL,
      hash = "",
      width = 1400,
      height = 900,
      acceptDownloads = false,
      colorScheme = "light",
      hasTouch = false,
      timezoneId,
    } = {},
  ) => {
    if (typeof t?.after !== "function") throw new TypeError("open(t, …): t is the test that owns the page");
    const context = await ctx.browser.newContext({
      viewport: { width, height },
      acceptDownloads,
      colorScheme,
      hasTouch,
      timezoneId,
    });
    t.after(() => context.close());
    const page = await context.newPage();
    page.requests = [];
    page.errors = [];
    page.on("request", (r) => page.requests.push(r.url()));
    page.on("pageerror", (e) => page.errors.push(e));
    await page.goto(url + hash);
    return page;
  };
  return ctx;
}

// What the page itself holds, read through its hook, for tests that need
// "however many there are" rather than the defined sizes (those are in
// tests/shared/constants.mjs): the number of records, the must-know deck
// (common names in catalogue order), the records per group, the quiz pool's
// common names, the number of questions in a new quiz and of question makers.
export const pageFacts = (page) =>
  page.evaluate(() => {
    const { CN, QG, pool, QUIZ_LENGTH } = window.TVQ._t;
    const groups = {};
    for (const r of CN) groups[r.g] = (groups[r.g] ?? 0) + 1;
    return {
      records: CN.length,
      mustKnow: CN.filter((r) => r.core).map((r) => r.c),
      groups,
      pool: pool.map((r) => r.c),
      quizLength: QUIZ_LENGTH,
      makers: QG.length,
    };
  });
