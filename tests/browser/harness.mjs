// Opens the assembled study page in Debian's Chromium from a file:// URL,
// as a user opens the file the launcher wrote.
import { chromium } from "playwright-core";
import { existsSync } from "node:fs";
import { pathToFileURL } from "node:url";
import { after, afterEach, before, beforeEach } from "node:test";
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
// state) through open().
export function useBrowser() {
  const ctx = { browser: null };
  before(async () => {
    ctx.browser = await launch();
  });
  after(async () => {
    await ctx.browser?.close();
  });
  // Every context belongs to the test (or subtest) running when it was
  // opened and is closed when that test ends, passed or failed, so a failing
  // assertion never leaks a browser context, and a page a test opens before
  // its subtests stays open through all of them. The hooks run for subtests
  // too: running holds the tests begun and not yet ended, innermost last.
  const running = [];
  const owned = new Map();
  beforeEach((t) => {
    running.push(t);
  });
  afterEach(async (t) => {
    running.splice(running.lastIndexOf(t), 1);
    const mine = owned.get(t) ?? [];
    owned.delete(t);
    await Promise.all(mine.map((c) => c.close()));
  });
  // Opens the page (or another file, by its url), optionally with a
  // fragment, a viewport size, a colour scheme ("light" or "dark"; light
  // when not given), a touch screen and a time zone (an IANA name; the
  // machine's when not given). Every request the page makes is
  // recorded in page.requests, every uncaught error in page.errors.
  ctx.open = async ({
    url = PAGE_URL,
    hash = "",
    width = 1400,
    height = 900,
    acceptDownloads = false,
    colorScheme = "light",
    hasTouch = false,
    timezoneId,
  } = {}) => {
    const context = await ctx.browser.newContext({
      viewport: { width, height },
      acceptDownloads,
      colorScheme,
      hasTouch,
      timezoneId,
    });
    const owner = running.at(-1);
    owned.set(owner, [...(owned.get(owner) ?? []), context]);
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
