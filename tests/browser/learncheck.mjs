// The Learn pane as a test sees it: the question shown read back against the
// catalogue, and answered through the page with real clicks and typing.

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

// The kind of question and the record it asks about; a common-name question
// names a formula that several records may share (any of their names is
// right), so it gives the first of them.
export const asked = (CN, q) => {
  let m = /^What is the formula of <b>(.*)<\/b>\?$/.exec(q);
  if (m) return { kind: "f", r: CN.find((r) => r.c === m[1]), answer: (r) => r.fh, typed: (r) => r.f };
  m = /^What is the chemical name of <b>(.*)<\/b>\?$/.exec(q);
  if (m) return { kind: "i", r: CN.find((r) => r.c === m[1]), answer: (r) => r.i, typed: (r) => r.i };
  m = /^What is the common name of (.*)\?$/.exec(q);
  if (m) return { kind: "c", r: CN.find((r) => r.fh === m[1]), answer: (r) => r.c, typed: (r) => r.c };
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
    const right = a.answer(a.r);
    const k = s.opts.findIndex((o) => (how === "right") === (o === right));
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
