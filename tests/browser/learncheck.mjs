// The Learn pane as a test sees it: the question shown read back against the
// catalogue, and answered through the page with real clicks and typing.
import { inSentence } from "./quizcheck.mjs";

// The pane's state: progress line, question (markup), options, whether a
// typed answer is asked, the feedback's text, the end screen's heading.
export const learnState = (page) =>
  page.evaluate(() => {
    const body = document.getElementById("lnBody");
    const text = (sel) => body.querySelector(sel)?.textContent ?? null;
    return {
      progress: text("#lnProg"),
      q: body.querySelector("#lnQ")?.innerHTML ?? null,
      opts: [...body.querySelectorAll(".qo")].map((o) => o.innerHTML),
      typed: !!body.querySelector("#lnAns"),
      feedback: text("#lnFb"),
      end: text("#lnEnd"),
    };
  });

// The catalogue as the page holds it, with formula markup.
export const learnCatalogue = (page) =>
  page.evaluate(() => TVQ._t.CN.map((r) => ({ ...r, fh: TVQ._t.fHTML(r.f) })));

// The kind of question, the record it asks about (r), and the records whose
// answer is right (rs): a common-name question shows a formula that several
// records may share, and any of their names is right.
export const asked = (CN, q) => {
  const kinds = [
    ["f", /^What is the formula of <b>(.*)<\/b>\?$/, (r) => inSentence(r.c), (r) => r.fh, (r) => r.f],
    ["i", /^What is the chemical name of <b>(.*)<\/b>\?$/, (r) => inSentence(r.c), (r) => r.i, (r) => r.i],
    ["c", /^What is the common name of (.*)\?$/, (r) => r.fh, (r) => r.c, (r) => r.c],
  ];
  for (const [kind, re, shows, answer, typed] of kinds) {
    const m = re.exec(q);
    const rs = m ? CN.filter((r) => shows(r) === m[1]) : [];
    if (rs.length) return { kind, r: rs[0], rs, answer, typed };
  }
  throw new Error(`not a Learn question: ${q}`);
};

// Answers the question shown: "right" or "wrong" with options or typing;
// "almost" (the formula in lower case, or the name with its first letter
// doubled) and "shown" (Show answer) when typing. Returns what was asked and
// how it was answered, before going on.
export const learnAnswer = async (page, CN, how) => {
  const s = await learnState(page);
  const a = asked(CN, s.q);
  if (!s.typed) {
    const k = s.opts.findIndex((o) => (how === "right") === a.rs.some((r) => a.answer(r) === o));
    await page.click(`#lnBody .qo >> nth=${k}`);
    return { ...a, stage: "options", how };
  }
  if (how === "shown") await page.click("#lnShow");
  else {
    const t = a.typed(a.r);
    const text = { right: t, wrong: "no such thing", almost: a.kind === "f" ? t.toLowerCase() : t[0] + t }[
      how
    ];
    await page.fill("#lnAns", text);
    await page.press("#lnAns", "Enter");
  }
  return { ...a, stage: "typed", how };
};

export const learnNext = (page) => page.click("#lnNext");
