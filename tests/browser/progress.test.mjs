// The progress file through the Download menu: quiz answers saved, loaded
// into a fresh page on a later day (boxes and the "due" set restored,
// practice updating them), bad files refused without a change, the local
// date at a month end in two time zones, and no storage used throughout.
import assert from "node:assert/strict";
import { test } from "node:test";
import { readFile } from "node:fs/promises";
import { GROUP_NAMES } from "../shared/constants.mjs";
import { PAGE_URL, pageFacts, useBrowser } from "./harness.mjs";
import { answer, catalogue, lookups } from "./quizcheck.mjs";

const b = useBrowser();

const BASE_SETS = [
  ["core", "Must-know (most asked)"],
  ["all", "All compounds"],
  ...GROUP_NAMES.map((g) => [g, g]),
];
const setOptions = (page) =>
  page.evaluate(() => [...document.getElementById("fcSet").options].map((o) => [o.value, o.textContent]));
const message = (page) => page.textContent("#pgMsg");
const dueLine = (n) =>
  n
    ? `Progress loaded: ${n} compound${n > 1 ? "s" : ""} due for review today, in the set “Due for review”.`
    : "Progress loaded: nothing is due for review today.";
const file = (date, compounds, over = {}) =>
  JSON.stringify({ format: "trivalis-progress", version: 1, date, compounds, ...over });

// Saves the progress through the menu: the suggested name, where the file
// is and its content.
const save = async (page) => {
  await page.click("#dlBtn");
  const [download] = await Promise.all([page.waitForEvent("download"), page.click("#dlSave")]);
  const path = await download.path();
  return { name: download.suggestedFilename(), path, data: JSON.parse(await readFile(path, "utf8")) };
};

// Loads a file (a path, or { name, mimeType, buffer }) through the menu's
// file chooser and waits for the line that tells how it went.
const load = async (page, files) => {
  await page.evaluate(() => document.body.click());
  assert.equal(await message(page), "", "a click clears the line");
  await page.click("#dlBtn");
  const [chooser] = await Promise.all([page.waitForEvent("filechooser"), page.click("#dlLoad")]);
  assert.equal(await page.evaluate(() => document.getElementById("dlMenu").hidden), true);
  await chooser.setFiles(files);
  await page.waitForFunction(() => document.getElementById("pgMsg").textContent !== "");
  return message(page);
};

// What the page holds in every kind of storage it could use (the browser
// context's own record of storage leaves file:// pages out).
const storage = (page) =>
  page.evaluate(async () => ({
    local: localStorage.length,
    session: sessionStorage.length,
    cookie: document.cookie,
    indexedDB: (await indexedDB.databases()).length,
    caches: await caches.keys().then(
      (k) => k.length,
      (e) => e.name,
    ),
  }));
const NO_STORAGE = { local: 0, session: 0, cookie: "", indexedDB: 0, caches: 0 };

// One day's answers applied to the entries (the tests' model of the
// schedule): the first right answer of the day moves a compound up a box
// (to 5 at most), a wrong one puts it in box 1.
const practiseDay = (entries, day, answers) => {
  const out = structuredClone(entries);
  for (const { x, beRight } of answers) {
    const e = out[x.c] ?? { asked: 0, right: 0, last: "", box: 1, missed: false };
    const box = !beRight ? 1 : e.last === day ? e.box : Math.min(e.box + 1, 5);
    out[x.c] = { asked: e.asked + 1, right: e.right + beRight, last: day, box, missed: !beRight };
  }
  return out;
};
// The entries in catalogue order.
const ordered = (CN, entries) =>
  Object.fromEntries(CN.filter((r) => entries[r.c]).map((r) => [r.c, entries[r.c]]));

// Auckland is 13 hours ahead of UTC in summer: both instants fall on the
// next day there, the second one across the end of January.
const TZ = "Pacific/Auckland";
const DAY1 = "2025-01-31";
const DAY2 = "2025-02-01";
const AT1 = new Date("2025-01-30T22:00:00Z");
const AT2 = new Date("2025-01-31T22:00:00Z");

test("saved progress, loaded after a reload on the next day, restores the boxes and the due set", async (t) => {
  // Day 1: a quiz with three wrong answers, then saved.
  const one = await b.open(t, { hash: "#quiz", acceptDownloads: true, timezoneId: TZ });
  await one.clock.setFixedTime(AT1);
  const CN = await catalogue(one);
  const L = lookups(CN);
  const { quizLength: n } = await pageFacts(one);
  const answers = [];
  for (let k = 0, score = 0; k < n; k++) {
    const beRight = ![1, 4, 8].includes(k);
    answers.push({ ...(await answer(one, L, beRight, k, score, n)), beRight });
    score += beRight;
  }
  const day1 = ordered(CN, practiseDay({}, DAY1, answers));
  const first = await save(one);
  assert.equal(first.name, `trivalis-progress-${DAY1}.json`);
  assert.deepEqual(first.data, {
    format: "trivalis-progress",
    version: 1,
    date: DAY1,
    boxDays: [1, 2, 4, 8, 16],
    compounds: day1,
  });
  assert.deepEqual(Object.keys(first.data.compounds), Object.keys(day1), "catalogue order");
  // Before a file is loaded there is no due set.
  assert.deepEqual((await setOptions(one)).at(-1), [
    "missed",
    `Missed in the quiz (${new Set(answers.filter((a) => !a.beRight).map((a) => a.x.c)).size})`,
  ]);
  assert.deepEqual(await storage(one), NO_STORAGE);

  // Day 2, a fresh page: the compounds in box 1 (wrong first, or missed)
  // are due; those in box 2 wait a day more.
  const two = await b.open(t, { hash: "#cards", acceptDownloads: true, timezoneId: TZ });
  await two.clock.setFixedTime(AT2);
  const due = CN.filter((r) => day1[r.c]?.box === 1).map((r) => r.c);
  assert.ok(due.length > 0 && due.length < Object.keys(day1).length);
  assert.equal(await load(two, first.path), dueLine(due.length));
  assert.deepEqual(await setOptions(two), [...BASE_SETS, ["due", `Due for review (${due.length})`]]);
  await two.selectOption("#fcSet", "due");
  const deck = await two.evaluate(() => {
    const names = [];
    for (let k = +document.getElementById("fcPos").textContent.split(" / ")[1].split(" ")[0]; k > 0; k--) {
      names.push(document.querySelector("#fc .fcname").textContent);
      document.getElementById("fcNext").click();
    }
    return names;
  });
  assert.deepEqual(deck, due);

  // Saved again unchanged, the file holds the same boxes under the new date.
  const second = await save(two);
  assert.equal(second.name, `trivalis-progress-${DAY2}.json`);
  assert.deepEqual(second.data, { ...first.data, date: DAY2 });

  // Practice moves the boxes: a quiz answered rightly takes its compounds
  // out of the due set, and the next save holds the new state.
  await two.click('.tab[data-tab="quiz"]');
  const more = [];
  for (let k = 0; k < n; k++) more.push({ ...(await answer(two, L, true, k, k, n)), beRight: true });
  const day2 = ordered(CN, practiseDay(day1, DAY2, more));
  const stillDue = due.filter((c) => !more.some((a) => a.x.c === c));
  assert.deepEqual(
    (await setOptions(two)).filter(([v]) => v === "due"),
    stillDue.length ? [["due", `Due for review (${stillDue.length})`]] : [],
  );
  const third = await save(two);
  assert.deepEqual(third.data.compounds, day2);
  assert.deepEqual(await storage(two), NO_STORAGE);
  assert.deepEqual([...one.errors, ...two.errors], []);
});

test("bad files are refused with their line and change nothing; names from a file never become markup", async (t) => {
  const page = await b.open(t, { hash: "#cards", acceptDownloads: true, timezoneId: TZ });
  await page.clock.setFixedTime(AT2);
  const json = (name, text) => ({ name, mimeType: "application/json", buffer: Buffer.from(text) });
  const soda = { asked: 2, right: 1, last: DAY1, box: 1, missed: true };
  const epsom = { asked: 1, right: 1, last: DAY1, box: 2, missed: false };
  const trap = "<img src=x onerror=document.title='run'>";
  const good = file(DAY1, { "Soda ash": soda, [trap]: soda, "Epsom salt": epsom });
  // A good file of exactly the largest size loads.
  const padded = good.padEnd(256 * 1024, " ");
  assert.equal(
    await load(page, json("p.json", padded)),
    `${dueLine(1)} Skipped 1 name this page does not know.`,
  );
  const loaded = await setOptions(page);
  assert.deepEqual(loaded, [...BASE_SETS, ["due", "Due for review (1)"]]);

  const NOT = "Not loaded: this is not a Trivalis progress file.";
  const BAD = "Not loaded: the progress file has malformed entries.";
  const cases = [
    [
      "one byte too large",
      json("big.json", padded + " "),
      "Not loaded: the file is over 256 KB, too large for a progress file.",
    ],
    [
      "a picture",
      { name: "a.png", mimeType: "image/png", buffer: Buffer.from([0x89, 0x50, 0x4e, 0x47, 0, 1, 2]) },
      NOT,
    ],
    ["a page", json("page.html", "<!DOCTYPE html><script>document.title='run'</script>"), NOT],
    ["another format", json("x.json", file(DAY2, {}, { format: "other" })), NOT],
    [
      "a newer version",
      json("v2.json", file(DAY2, {}, { version: 2 })),
      "Not loaded: this progress file comes from a newer version of the page.",
    ],
    ["a malformed entry", json("m.json", file(DAY2, { "Soda ash": { ...soda, box: "<b>9</b>" } })), BAD],
    [
      "a good entry beside a bad one",
      json("h.json", file(DAY2, { "Table salt": epsom, "Epsom salt": { ...epsom, right: 2 } })),
      BAD,
    ],
  ];
  for (const [what, f, line] of cases) {
    assert.equal(await load(page, f), line, what);
    assert.deepEqual(await setOptions(page), loaded, what);
  }
  // Nothing of the refused files reached the progress.
  const { data } = await save(page);
  assert.deepEqual(data.compounds, { "Soda ash": soda, "Epsom salt": epsom });
  assert.equal(await page.evaluate(() => document.querySelectorAll("img").length), 0);
  assert.notEqual(await page.title(), "run");
  assert.deepEqual(await storage(page), NO_STORAGE);
  assert.deepEqual(page.requests, [PAGE_URL], "nothing fetched");
  assert.deepEqual(page.errors, []);
});

test("due today is counted on the learner's calendar: a month end in two time zones", async (t) => {
  // Saved on 30 January: box 1 is due from the 31st, box 2 from 1 February,
  // box 3 from 3 February.
  const entry = (box) => ({ asked: 1, right: 1, last: "2025-01-30", box, missed: false });
  const text = file("2025-01-30", { "Soda ash": entry(1), "Epsom salt": entry(2), Borax: entry(3) });
  const at = new Date("2025-01-31T20:00:00Z");
  for (const [timezoneId, day, due] of [
    ["America/New_York", "2025-01-31", ["Soda ash"]],
    ["Pacific/Auckland", "2025-02-01", ["Soda ash", "Epsom salt"]],
  ]) {
    const page = await b.open(t, { hash: "#cards", acceptDownloads: true, timezoneId });
    await page.clock.setFixedTime(at);
    const f = { name: "p.json", mimeType: "application/json", buffer: Buffer.from(text) };
    assert.equal(await load(page, f), dueLine(due.length), timezoneId);
    await page.selectOption("#fcSet", "due");
    const deck = [];
    for (const _ of due) {
      deck.push(await page.textContent("#fc .fcname"));
      await page.click("#fcNext");
    }
    assert.deepEqual(deck, due, timezoneId);
    assert.equal((await save(page)).name, `trivalis-progress-${day}.json`, timezoneId);
  }
});
