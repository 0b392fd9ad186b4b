// The Learn pane: a round (round.js) over the chosen set, each compound
// asked with four options until answered rightly once, then typed and
// marked by judge.js; and the end screen. Owns the round and the question
// shown. Uses round.js, judge.js, questions.js (others, pickedLine), the
// practice sets (sets.js) and the progress log (progress.js), which hears
// every marked answer; makes nothing before its pane is first opened.

// Each kind of question: its text, its answer as markup (as the options),
// and the quiz maker that asks the same (for naming a wrong pick).
const LEARN_ASK = {
  f: [(r) => `What is the formula of <b>${inSentence(r.c)}</b>?`, (r) => FH[r.id], 0],
  c: [(r) => `What is the common name of ${FH[r.id]}?`, (r) => r.c, 1],
  i: [(r) => `What is the chemical name of <b>${inSentence(r.c)}</b>?`, (r) => r.i, 2],
};
// How each verdict is shown: class, mark and word.
const VERDICTS = {
  right: ["okt", "✓", "Right."],
  almost: ["almt", "≈", "Almost."],
  wrong: ["badt", "✗", "Not quite."],
  shown: ["badt", "✗", "Counted as missed."],
};

function learnView(sets, progress) {
  let body = null;
  let round = null;
  let ask = "f";
  let done = false;

  const head = () => {
    const n = round.items.length;
    const k = round.learned();
    return (
      `<p class="muted" id="lnProg">Learned ${k} of ${n}</p>` +
      `<progress id="lnBar" max="${n}" value="${k}" aria-labelledby="lnProg"></progress>`
    );
  };

  const show = () => {
    const it = round.next();
    if (!it) return end();
    const r = it.r;
    const k = ask === "mix" ? rnd(isMix(r) ? ["c", "i"] : ["f", "c", "i"]) : ask;
    const [q, a, maker] = LEARN_ASK[k];
    const opts = it.n ? [] : shuf([a(r), ...others(r, a, 3)]);
    done = false;
    body.innerHTML =
      head() +
      `<h3 class="qq" id="lnQ" tabindex="-1">${q(r)}</h3>` +
      (it.n
        ? '<div class="ctl"><input type="text" id="lnAns" aria-labelledby="lnQ" maxlength="120" ' +
          'autocomplete="off" autocorrect="off" autocapitalize="off" spellcheck="false">' +
          '<button type="button" class="btn pri" id="lnCheck">Check</button>' +
          '<button type="button" class="btn" id="lnShow">Show answer</button></div>' +
          (k === "f" ? '<p class="lnprev" id="lnPrev"></p>' : "")
        : `<div class="qopts">${opts.map((o) => `<button type="button" class="qo">${o}</button>`).join("")}</div>`) +
      '<div class="qfb" id="lnFb" aria-live="polite"></div>';

    // Counts the answer and says how it was marked, with the answer itself.
    const answered = (verdict, note = "", typed = "") => {
      done = true;
      const right = verdict === "right" || verdict === "almost";
      round.answer(right);
      progress.answer(r.id, right);
      const [cls, mark, word] = VERDICTS[verdict];
      $("#lnFb", body).innerHTML =
        `<p class="${cls}"><span aria-hidden="true">${mark} </span><b>${word}</b> The answer: ${a(r)}</p>` +
        (typed && verdict !== "right" ? `<p class="muted">You typed: ${esc(typed)}</p>` : "") +
        (note ? `<p>${note}</p>` : "") +
        '<button type="button" class="btn pri" id="lnNext">Next</button>';
      $("#lnNext", body).onclick = show;
      $("#lnNext", body).focus();
    };

    if (!it.n) {
      const buttons = $$(".qo", body);
      buttons.forEach((b, m) => {
        b.onclick = () => {
          for (const [j, c] of buttons.entries()) {
            c.disabled = true;
            if (opts[j] === a(r)) c.classList.add("ok");
          }
          if (opts[m] === a(r)) return answered("right");
          b.classList.add("bad");
          answered("wrong", pickedLine(maker, opts[m]));
        };
      });
      return $("#lnQ", body).focus();
    }
    const input = $("#lnAns", body);
    const prev = $("#lnPrev", body);
    const check = (shown) => {
      if (done || !(shown || input.value.trim())) return;
      input.readOnly = true;
      $("#lnCheck", body).disabled = $("#lnShow", body).disabled = true;
      if (shown) return answered("shown");
      const { verdict, note } = judge(r.id, k, input.value);
      answered(verdict, note, input.value);
    };
    // The typed text shown as a formula, escaped before it becomes markup.
    if (prev)
      input.oninput = () => {
        const v = input.value.trim().replace(/[·•∙⋅*]/g, ".");
        prev.innerHTML = v && `<span class="muted small">Reads as </span>${fHTML(esc(v))}`;
      };
    input.onkeydown = (e) => {
      if (e.key === "Enter" && !hasModifier(e)) {
        e.preventDefault();
        check(false);
      }
    };
    $("#lnCheck", body).onclick = () => check(false);
    $("#lnShow", body).onclick = () => check(true);
    input.focus();
  };

  const end = () => {
    const its = round.items;
    const missed = its.filter((it) => it.missed);
    body.innerHTML =
      head() +
      `<h3 id="lnEnd" tabindex="-1">All ${its.length} learned</h3>` +
      `<p>${its.length} compound${its[1] ? "s" : ""} in ${round.questions()} questions; ` +
      `${its.filter((it) => it.first).length} right the first time.</p>` +
      (missed.length
        ? '<h4 id="lnMissH">Missed at least once</h4><ul class="qrev" aria-labelledby="lnMissH">' +
          missed.map(({ r }) => `<li><b>${r.c}</b> · ${FH[r.id]} · ${r.i}</li>`).join("") +
          '</ul><button type="button" class="btn" id="lnAgain">Learn these again</button> '
        : '<p class="okt">None missed. Well done!</p>') +
      '<button type="button" class="btn pri" id="lnNew">New round</button>';
    if (missed.length)
      $("#lnAgain", body).onclick = () =>
        start(
          missed.map((it) => it.r),
          ask,
        );
    $("#lnNew", body).onclick = startChosen;
    $("#lnEnd", body).focus();
  };

  // A round of the records in random order; formula questions leave out
  // mixtures, as the quiz does.
  const start = (records, how) => {
    ask = how;
    const L = how === "f" ? records.filter((r) => !isMix(r)) : records;
    round = learnRound(shuf(L));
    if (L.length) show();
    else body.innerHTML = '<p class="muted">Nothing in this set can be asked this way.</p>';
    // The checker's tables of names are made while the first question is read.
    if (how !== "f") setTimeout(nameTables);
  };
  const startChosen = () => start(sets.members($("#lnSet").value), $("#lnAsk").value);

  // Shortcuts while the pane is open: 1 to 4 pick an option, Enter checks a
  // typed answer or goes on. Returns whether the key meant something here.
  const key = (e) => {
    const opt = body && e.key.length === 1 && $$(".qo:enabled", body)["1234".indexOf(e.key)];
    const go = body && ($("#lnNext", body) || $("#lnCheck:enabled", body));
    if (opt) opt.click();
    else if (e.key === "Enter" && go) go.click();
    else return false;
    return true;
  };

  const opened = () => {
    if (body) return;
    body = $("#lnBody");
    sets.add($("#lnSet"), () => {});
    $("#lnStart").onclick = startChosen;
  };

  return { opened, key };
}
