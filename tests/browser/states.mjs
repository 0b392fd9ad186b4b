import { learnAnswer, learnCatalogue, learnNext, learnState } from "./learncheck.mjs";

// Drives an open page through the states worth checking as a whole: every
// pane, the Download menu, a loaded progress file's line, the details dialog
// (opened by a click, with hazard pictograms, and from the keyboard), a flipped card, quiz questions
// answered right and wrong, the score screen, and a Learn round: its
// options, a typed answer being typed, marked right, almost and wrong, and
// its end screen. `at(name)` runs in each state.
export async function walkStates(page, at) {
  await at("table pane");
  await page.click("#dlBtn");
  await at("open Download menu");
  // Closed by a click on the heading's start, which the menu does not cover
  // even at 400px.
  await page.click("#pane-table h2", { position: { x: 2, y: 2 } });
  const entry = { asked: 1, right: 0, last: "2025-01-30", box: 1, missed: true };
  const progress = {
    format: "trivalis-progress",
    version: 1,
    date: "2025-01-30",
    compounds: { Borax: entry },
  };
  await page.setInputFiles("#pgFile", {
    name: "progress.json",
    mimeType: "application/json",
    buffer: Buffer.from(JSON.stringify(progress)),
  });
  await page.waitForFunction(() => document.getElementById("pgMsg").textContent !== "");
  await at("progress file loaded");
  await page.click('#tbl tr[data-id="0"]');
  await at("dialog opened by a click");
  await page.keyboard.press("Escape");
  // A record with four hazard pictograms and a signal word.
  await page.click('#tbl tr[data-id]:has(b:text-is("Bleaching powder"))');
  await at("dialog with hazard pictograms");
  await page.keyboard.press("Escape");
  await page.focus('#tbl tr[data-id="1"]');
  await page.keyboard.press("Enter");
  await at("dialog opened from the keyboard");
  await page.keyboard.press("Escape");
  for (const tab of ["tips", "cards"]) {
    await page.click(`.tab[data-tab="${tab}"]`);
    await at(`${tab} pane`);
  }
  await page.click("#fc");
  await at("flipped card");
  await page.click('.tab[data-tab="quiz"]');
  await at("quiz question");
  // The first option is right about one time in four: answer it until both
  // outcomes have been seen, starting new quizzes as needed.
  const seen = new Set();
  for (let n = 0; seen.size < 2; n++) {
    if (n === 300) throw new Error("never saw both a right and a wrong answer");
    if (await page.$("#qAgain")) await page.click("#qAgain");
    await page.click("#quizBody .qo");
    const outcome = (await page.$eval("#quizBody .qo", (o) => o.classList.contains("ok")))
      ? "right"
      : "wrong";
    if (!seen.has(outcome)) {
      seen.add(outcome);
      await at(`question answered ${outcome}`);
    }
    await page.click("#quizBody .qfb button");
  }
  while (!(await page.$("#qAgain"))) {
    await page.click("#quizBody .qo");
    await page.click("#quizBody .qfb button");
  }
  await at("score screen");

  await page.click('.tab[data-tab="learn"]');
  await at("learn pane");
  const CN = await learnCatalogue(page);
  await page.selectOption("#lnSet", "Building");
  await page.click("#lnStart");
  await at("learn question with options");
  // The first option answered wrongly, the others rightly; the first typed
  // answers almost, wrong and right, the rest right.
  const typed = ["almost", "wrong", "right"];
  let options = 0;
  for (let s = await learnState(page); !s.end; s = await learnState(page)) {
    let how = "right";
    let state = null;
    if (!s.typed && options++ === 0) [how, state] = ["wrong", "learn option answered wrong"];
    else if (s.typed && typed.length) {
      if (typed.length === 3) {
        await page.type("#lnAns", "Ca(OH)2*");
        await at("learn typed question with its preview");
      }
      how = typed.shift();
      state = `learn typed answer ${how}`;
    }
    await learnAnswer(page, CN, how);
    if (state) await at(state);
    await learnNext(page);
  }
  await at("learn end screen");
}
