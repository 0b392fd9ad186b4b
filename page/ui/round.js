// A Learn round: which item is asked next, and when one is learned. At most
// LEARN_ACTIVE items are learned at a time, brought in in the order given.
// Each counts its right answers (a wrong one resets the count to 0) and is
// learned at LEARNED_AT. A missed item is asked again only after GAP_WRONG
// other questions, a right one after GAP_RIGHT, unless no other item may be
// asked. Pure apart from the page's random choices; uses dom.js (rnd).
const LEARN_ACTIVE = 7;
const LEARNED_AT = 3;
const GAP_WRONG = 3;
const GAP_RIGHT = 2;

// A round over a list of records. Its items: { r, n (right answers counted),
// due (the first question it may be asked at), first (its first answer was
// right), missed (it was ever answered wrongly) }.
function learnRound(records) {
  const items = records.map((r) => ({ r, n: 0, due: 0, first: null, missed: false }));
  const wait = items.slice();
  const active = [];
  let t = 0;
  let cur = null;
  const fill = () => {
    while (active.length < LEARN_ACTIVE && wait.length) active.push(wait.shift());
  };
  fill();

  // The item to ask next, at random among those that may be asked; when none
  // may, the one whose gap ends first; null once every item is learned.
  const next = () => {
    const ready = active.filter((it) => it.due <= t);
    cur = ready.length ? rnd(ready) : active.reduce((a, b) => (b.due < a.due ? b : a), active[0]) || null;
    return cur;
  };

  // Counts the answer to the item last given by next().
  const answer = (right) => {
    const it = cur;
    if (it.first === null) it.first = right;
    it.n = right ? it.n + 1 : 0;
    it.missed ||= !right;
    it.due = t + 1 + (right ? GAP_RIGHT : GAP_WRONG);
    t++;
    if (it.n >= LEARNED_AT) {
      active.splice(active.indexOf(it), 1);
      fill();
    }
  };

  return {
    next,
    answer,
    items,
    active: () => active.map((it) => it.r),
    learned: () => items.length - active.length - wait.length,
    questions: () => t,
  };
}
