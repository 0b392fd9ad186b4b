// The Download menu and the offline copy: the page saves its own document
// as it was at load, and the copy works from any folder and saves itself.
import assert from "node:assert/strict";
import { test } from "node:test";
import { copyFile, mkdtemp, readFile, rm, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import path from "node:path";
import { pathToFileURL } from "node:url";
import { OFFLINE_PAGE_NAME as NAME } from "../shared/constants.mjs";
import { pageFacts, useBrowser } from "./harness.mjs";

const b = useBrowser();

const menuHidden = (page) => page.evaluate(() => document.getElementById("dlMenu").hidden);

// Records every object handed to URL.createObjectURL with its address, so
// the test can see the file object the page made for the download.
const watchBlobs = (page) =>
  page.evaluate(() => {
    const made = (window.__made = []);
    const orig = URL.createObjectURL;
    URL.createObjectURL = (o) => {
      const url = orig.call(URL, o);
      made.push({ o, url });
      return url;
    };
  });

// Opens the menu, clicks its entry and returns the saved bytes and the
// suggested name.
async function save(page) {
  await page.click("#dlBtn");
  assert.equal(await menuHidden(page), false);
  const [download] = await Promise.all([page.waitForEvent("download"), page.click("#dlOffline")]);
  const bytes = await readFile(await download.path());
  return { name: download.suggestedFilename(), bytes };
}

test("Download ▾ toggles the menu; other clicks close it; Escape leaves it", async (t) => {
  const page = await b.open(t, { width: 900 });
  assert.equal(await menuHidden(page), true);
  await page.click("#dlBtn");
  assert.equal(await menuHidden(page), false);
  await page.click("#dlBtn");
  assert.equal(await menuHidden(page), true);

  // Each of these clicks reaches the document and closes an open menu.
  for (const sel of ["#pane-table h2", '.tab[data-tab="tips"]', "footer", "#dlMenu"]) {
    await page.click("#dlBtn");
    assert.equal(await menuHidden(page), false, sel);
    await page.click(sel, { position: { x: 2, y: 2 } });
    assert.equal(await menuHidden(page), true, sel);
  }

  // Escape changes neither an open nor a closed menu.
  await page.keyboard.press("Escape");
  assert.equal(await menuHidden(page), true);
  await page.click("#dlBtn");
  await page.keyboard.press("Escape");
  assert.equal(await menuHidden(page), false);
  assert.deepEqual(page.errors, []);
});

test("the offline copy is the untouched page, whatever the user did before saving", async (t) => {
  const page = await b.open(t, { hash: "#quiz", acceptDownloads: true });
  // Use every view first, so that a copy of the live document would differ.
  await page.click('.tab[data-tab="cards"]');
  await page.click("#fc");
  await page.click('.tab[data-tab="quiz"]');
  await page.click("#quizBody .qo");
  await page.click('.tab[data-tab="table"]');
  await page.fill("#f_q", "soda");
  const { records } = await pageFacts(page);
  assert.notEqual(await page.textContent("#count"), `${records} of ${records} compounds`);
  await watchBlobs(page);

  const { name, bytes } = await save(page);
  const src = await page.evaluate(() => window.__SRC__);
  const text = new TextDecoder("utf-8", { fatal: true }).decode(bytes);
  await t.test("the saved file is the document as it loaded, under its name", async () => {
    assert.equal(name, NAME);
    assert.equal(await menuHidden(page), true, "the entry's click closes the menu");
    assert.ok(bytes.equals(Buffer.from("<!DOCTYPE html>\n" + src, "utf8")));
    assert.ok(text.startsWith('<!DOCTYPE html>\n<html lang="en"'));
  });

  await t.test("one HTML file object, its address still valid after the save", async () => {
    const made = await page.evaluate(async () => {
      const m = window.__made;
      return {
        n: m.length,
        type: m[0].o.type,
        // The address stays valid after the save.
        fetched: await (await fetch(m[0].url)).text(),
        links: document.querySelectorAll("a[download]").length,
      };
    });
    assert.deepEqual(
      { ...made, fetched: made.fetched === text },
      { n: 1, type: "text/html", fetched: true, links: 0 },
    );
  });

  // Nothing of the state above, nor the fragment in use, went into the copy.
  await t.test("a fresh load without a fragment keeps the same document", async (t) => {
    const fresh = await b.open(t);
    assert.equal(await fresh.evaluate(() => window.__SRC__), src);
  });

  await t.test(
    "read as a document, every view is empty, every pane as authored, both scripts whole",
    async () => {
      const live = await page.evaluate(() => [...document.scripts].map((s) => s.text));
      const copy = await page.evaluate((t) => {
        const d = new DOMParser().parseFromString(t, "text/html");
        const q = (s) => d.querySelector(s);
        return {
          options: ["#f_g", "#fcSet"].map((s) => q(s).options.length),
          empty: ["#tbl", "#count", "#fc", "#fcPos", "#quizBody", "#dlgBody"].map((s) => q(s).innerHTML),
          shown: [...d.querySelectorAll(".pane")].filter((p) => !p.hidden).map((p) => p.id),
          tabOn: [...d.querySelectorAll(".tab.on")].map((t) => t.dataset.tab),
          hidden: ["#dlMenu", "#dlg"].map((s) => q(s).hidden),
          query: q("#f_q").getAttribute("value"),
          scripts: [...d.scripts].map((s) => s.text),
          lastTwo: [...d.body.children].slice(-2).map((e) => e.tagName),
        };
      }, text);
      const { scripts, ...views } = copy;
      assert.deepEqual(views, {
        options: [0, 0],
        empty: ["", "", "", "", "", ""],
        shown: ["pane-table"],
        tabOn: ["table"],
        hidden: [true, true],
        query: null,
        lastTwo: ["SCRIPT", "SCRIPT"],
      });
      assert.equal(scripts.length, 2);
      assert.ok(scripts[0] === live[0] && scripts[1] === live[1], "both scripts complete");
      assert.ok(!text.includes("file:"), "no address of the page in the copy");
    },
  );
  assert.deepEqual(page.errors, []);
});

test("the copy opened from another folder is the same page and saves an equal copy", async (t) => {
  const dirs = [await mkdtemp(path.join(tmpdir(), "tvq-a-")), await mkdtemp(path.join(tmpdir(), "tvq-b-"))];
  try {
    const page = await b.open(t, { hash: "#cards", acceptDownloads: true });
    await page.click("#fc");
    const first = await save(page);

    // Copy the saved file into a folder of its own and open it from there.
    const saved = path.join(dirs[0], NAME);
    const moved = path.join(dirs[1], NAME);
    await writeFile(saved, first.bytes);
    await copyFile(saved, moved);
    const url = pathToFileURL(moved).href;
    const copy = await b.open(t, { url, acceptDownloads: true });
    const { records } = await pageFacts(page);
    assert.equal(await copy.textContent("#count"), `${records} of ${records} compounds`);
    assert.deepEqual(
      await copy.evaluate(() =>
        [...document.querySelectorAll(".pane")].filter((p) => !p.hidden).map((p) => p.id),
      ),
      ["pane-table"],
    );
    assert.equal(await copy.evaluate(() => document.compatMode), "CSS1Compat");

    const second = await save(copy);
    assert.equal(second.name, NAME);
    assert.ok(second.bytes.equals(first.bytes), "the copy's copy equals the first");
    assert.deepEqual(copy.requests, [url]);
    assert.deepEqual(copy.errors, []);
  } finally {
    for (const d of dirs) await rm(d, { recursive: true, force: true });
  }
});
