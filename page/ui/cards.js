// The Flashcards pane: the deck of the chosen set, the card shown, its front
// and side, stepping, shuffling and swiping. Owns deck, di, front and flip.
// Uses records.js, dom.js and the practice sets it is given (sets.js).

// Swipes on the card, in CSS pixels: a mostly sideways drag at least
// SWIPE_MIN long steps to another card; a mostly upright one that moves less
// than TAP_SLOP still counts as a tap.
const SWIPE_MIN = 50;
const TAP_SLOP = 10;

// A card's fronts by direction: what it shows, what it asks. "mix" draws
// one each time a card is reached.
const FRONTS = {
  c2f: (r) => [r.c, "Formula and chemical name?"],
  f2c: (r) => [FH[r.id], "Common name?"],
  c2i: (r) => [r.c, "Chemical name?"],
};

function flashcards(sets) {
  let deck = [];
  let di = 0;
  let flip = false;
  let front;
  const fc = $("#fc");
  const fcSet = $("#fcSet");
  const fcDir = $("#fcDir");
  const fcPos = $("#fcPos");

  const show = () => {
    const r = deck[di];
    const [shown, ask] = FRONTS[front](r);
    fc.innerHTML = flip
      ? `<div class="fcname">${r.c}</div><div class="cfg">${FH[r.id]}</div><p>${r.i}</p>`
      : `<div class="fcname">${shown}</div><p class="muted small">${ask}</p>`;
    fc.classList.toggle("back", flip);
    // The card's name is its visible text; the side it shows is its description.
    fc.setAttribute("aria-description", flip ? "Back of the card" : "Front of the card");
    fcPos.textContent = `${di + 1} / ${deck.length} · tap the card to flip`;
  };

  // A card reached (step, shuffle, new deck or direction) shows its front.
  const reach = () => {
    flip = false;
    front = fcDir.value === "mix" ? rnd(Object.keys(FRONTS)) : fcDir.value;
    show();
  };
  const mkDeck = () => {
    deck = sets.members(fcSet.value);
    di = 0;
    reach();
  };

  const flipCard = () => {
    flip = !flip;
    show();
  };
  const step = (by) => {
    di = (di + by + deck.length) % deck.length;
    reach();
  };
  $("#fcNext").onclick = () => step(1);
  $("#fcPrev").onclick = () => step(-1);
  $("#fcShuffle").onclick = () => {
    deck = shuf(deck);
    di = 0;
    reach();
  };
  fcSet.onchange = mkDeck;
  fcDir.onchange = reach;

  // Swiping. Pointers on the card: a mostly horizontal drag of SWIPE_MIN or
  // more steps to the next card (leftwards) or the previous one
  // (rightwards); a mostly vertical one is left to scrolling; a tap or a
  // shorter sideways drag flips. The pointer's own lifting decides, since a
  // touch screen may send no click at all (after a drag, or a tap that ends
  // a fling) and a click whose pressed element was replaced meanwhile is not
  // sent either; a click that does follow leaves the card alone, so that
  // nothing acts twice, and goes on to the document (closing the Download
  // menu). Clicks without a pointer (detail 0: keyboard, assistive tools,
  // scripts) flip the card.
  let down = null;
  let handled = false;
  fc.addEventListener("pointerdown", (e) => {
    handled = false;
    down = e.isPrimary && e.button === 0 ? { x: e.clientX, y: e.clientY } : null;
    if (down && e.pointerType !== "touch") fc.setPointerCapture(e.pointerId);
  });
  fc.addEventListener("pointerup", (e) => {
    if (!e.isPrimary || !down) return;
    const dx = Math.abs(e.clientX - down.x);
    const dy = Math.abs(e.clientY - down.y);
    const by = e.clientX < down.x ? 1 : -1;
    down = null;
    handled = true;
    if (dx >= SWIPE_MIN && dx > dy) step(by);
    else if (dy < TAP_SLOP || dx > dy) flipCard();
  });
  fc.addEventListener("pointercancel", () => {
    down = null;
  });
  fc.onclick = (e) => {
    if (handled && e.detail !== 0) handled = false;
    else flipCard();
  };

  // Shortcuts while the pane is open: Space or Enter flips, the arrow keys
  // step. Returns whether the key meant something here.
  const key = (e) => {
    if (e.key === "Enter" || e.key === " ") flipCard();
    else if (e.key === "ArrowRight") step(1);
    else if (e.key === "ArrowLeft") step(-1);
    else return false;
    return true;
  };

  sets.add(fcSet, mkDeck);
  mkDeck();

  return { key };
}
