// The Quiz pane: a quiz of QUIZ_LENGTH questions, the feedback on each
// answer (a wrong pick named), the score screen with the review of the
// missed questions, and retrying them. Owns QZ, qi, sc and the missed
// questions. Uses questions.js, makes the compounds missed in each finished
// quiz the practice set "missed" (sets.js), and gives every answer to the
// progress log (progress.js).
function quizView(sets, progress) {
  let QZ = [];
  let qi = 0;
  let sc = 0;
  // The maker and compound of each question of QZ, and the questions of the
  // current quiz answered wrongly (with the option picked), in asked order.
  let QX = [];
  let miss = [];
  const quizBody = $("#quizBody");

  const named = (m, pick) => `<p class="qpk">${pickedLine(m, pick)}</p>`;

  // The missed questions in asked order: the question, the option picked
  // and what it is, the right one and the explanation, as the feedback
  // showed them.
  const review = () =>
    '<h4 id="qRevH">Review</h4><ol class="qrev" aria-labelledby="qRevH">' +
    miss
      .map(
        ({ m, Q, pick }) =>
          `<li><p class="qrq">${Q.q}</p>` +
          `<p class="badt"><span aria-hidden="true">✗ </span><b>Your answer:</b> ${pick}</p>` +
          named(m, pick) +
          `<p class="okt"><span aria-hidden="true">✓ </span><b>Right answer:</b> ${Q.a}</p>` +
          `<p class="qrw">${Q.why}</p></li>`,
      )
      .join("") +
    `</ol><button type="button" class="btn" id="qRetry">Retry the ${miss.length} missed</button>`;

  const show = () => {
    if (qi >= QZ.length) {
      quizBody.innerHTML =
        `<h3>Score: ${sc} / ${QZ.length}</h3>` +
        '<button type="button" class="btn pri" id="qAgain">New quiz</button>' +
        (miss.length ? review() : '<p class="okt">All answers right. Well done!</p>');
      $("#qAgain").onclick = newQuiz;
      if (miss.length) $("#qRetry").onclick = retry;
      sets.gather("missed", (n) => `Missed in the quiz (${n})`, new Set(miss.map((w) => w.x.id)));
      return;
    }
    const Q = QZ[qi];
    quizBody.innerHTML =
      `<p class="muted">Question ${qi + 1} of ${QZ.length} · Score ${sc}</p>` +
      `<h3 class="qq">${Q.q}</h3><div class="qopts">` +
      Q.o.map((o) => `<button type="button" class="qo">${o}</button>`).join("") +
      '</div><div class="qfb" aria-live="polite"></div>';
    const buttons = $$(".qo", quizBody);
    const fb = $(".qfb", quizBody);
    buttons.forEach((b, k) => {
      b.onclick = () => {
        const right = Q.o[k] === Q.a;
        if (right) sc++;
        else miss.push({ ...QX[qi], Q, pick: Q.o[k] });
        progress.answer(QX[qi].x.id, right);
        buttons.forEach((c, m) => {
          c.disabled = true;
          if (Q.o[m] === Q.a) c.classList.add("ok");
        });
        if (!right) b.classList.add("bad");
        const label = qi + 1 < QZ.length ? "Next question →" : "See score";
        fb.innerHTML =
          `<p class="${right ? "okt" : "badt"}"><b>${right ? "Correct." : "Not quite."}</b> ${Q.why}</p>` +
          (right ? "" : named(QX[qi].m, Q.o[k])) +
          `<button type="button" class="btn pri">${label}</button>`;
        $("button", fb).onclick = () => {
          qi++;
          show();
        };
      };
    });
  };

  // Starts a quiz of the given [maker, compound] pairs in shuffled order.
  const start = (asks) => {
    const made = shuf(asks.map(([m, x]) => ({ m, x, Q: QG[m](x) })));
    QZ = made.map((e) => e.Q);
    QX = made.map(({ m, x }) => ({ m, x }));
    miss = [];
    qi = 0;
    sc = 0;
    show();
  };
  const newQuiz = () => {
    const asks = [];
    for (let k = 0; k < QUIZ_LENGTH; k++) asks.push([k % QG.length, rnd(pool)]);
    start(asks);
  };
  // The missed compounds again, each with its maker, fresh options and order.
  const retry = () => start(miss.map(({ m, x }) => [m, x]));
  $("#quizNew").addEventListener("click", newQuiz);

  // Shortcuts while the pane is open: 1 to 4 pick an option, Enter goes on
  // once answered, R on the score screen retries the missed questions.
  // Returns whether the key meant something here.
  const key = (e) => {
    const opts = $$(".qo", quizBody);
    const next = $(".qfb button", quizBody);
    const again = $("#qRetry", quizBody);
    const n = "1234".indexOf(e.key);
    if (n >= 0 && opts[n] && !opts[n].disabled) opts[n].click();
    else if (e.key === "Enter" && next) next.click();
    else if (e.key.toLowerCase() === "r" && again) again.click();
    else return false;
    return true;
  };

  // The quiz is made when its pane is first opened.
  const opened = () => {
    if (!QZ.length) newQuiz();
  };

  return { opened, key };
}
