// Start-up: makes the views, each given the others it talks to, renders the
// table and publishes the hook object. Uses every module above.
const dialog = detailsDialog();
const table = tableView(dialog);
const sets = practiceSets();
const progress = progressLog(sets);
const cards = flashcards(sets);
const quiz = quizView(sets, progress);
const learn = learnView(sets, progress);
const nav = navigation({ quiz: quiz.opened, learn: learn.opened });
shortcuts(dialog, nav.current, { cards, quiz, learn });
downloadMenu(progress);
table.render();

// The hook object. open(name) shows a pane, as its tab does. _t is for the
// tests only, which read the page's own data and code through it:
//   CN              the numbered records (most browser tests)
//   fHTML, plain    the notation (notation, reference, dialog, flashcards, quizcheck)
//   QG, pool        the question makers and the asked compounds (quiz; quiz tests
//                   narrow pool to one compound)
//   KEPT_APART      records never offered together (quizcheck)
//   QUIZ_LENGTH     questions in a quiz (quiz and review tests)
//   SWIPE_MIN, TAP_SLOP  the card's swipe and tap thresholds (swipe tests)
//   judge           the Learn pane's answer checker (learn tests, against
//                   the same code loaded in node)
window.TVQ = {
  _t: { fHTML, QG, CN, plain, pool, KEPT_APART, QUIZ_LENGTH, SWIPE_MIN, TAP_SLOP, judge },
  open: nav.open,
};
