// The hazard block of the details dialog: a record's GHS pictograms, drawn
// here as inline SVG in their standard form (a red-bordered diamond on
// white with a black symbol), each with its short name under it, and the
// signal word. Pure; uses the catalogue's GHS table.

// Each pictogram's short name and its symbol, drawn on a 100 × 100 grid
// inside the diamond.
const PICTOGRAMS = {
  GHS01: [
    "Explosive",
    '<circle cx="50" cy="58" r="11"/><path d="M50 27v12M35 32l6 10M65 32l-6 10M27 47l11 4M73 47l-11 4" stroke="#000" stroke-width="4"/><path d="M30 73h40v4H30z"/>',
  ],
  GHS02: [
    "Flammable",
    '<path d="M51 22c3 11 15 16 15 31a16 16 0 0 1-32 0c0-8 5-12 6-19 3 4 4 8 7 10 3-7 1-15 4-22z"/><path d="M30 73h40v4H30z"/>',
  ],
  GHS03: [
    "Oxidiser",
    '<circle cx="50" cy="58" r="10" fill="none" stroke="#000" stroke-width="5"/><path d="M51 21c2 7 10 10 10 20a11 11 0 0 1-22 0c0-5 3-8 4-12 2 3 3 5 5 6 2-5 1-9 3-14z"/><path d="M30 73h40v4H30z"/>',
  ],
  GHS04: ["Gas under pressure", '<path d="M30 44h34a9 9 0 0 1 0 18H30a9 9 0 0 1 0-18zM73 49h5v8h-5z"/>'],
  GHS05: [
    "Corrosive",
    '<path d="M29 29l14 7-3 6-14-7zM71 29l-14 7 3 6 14-7z"/><circle cx="40" cy="47" r="2.2"/><circle cx="60" cy="47" r="2.2"/><path d="M29 54h7l3 3 3-3h7v7H29zM53 54h4l3 3 3-3h8v8a6 6 0 0 1-6 6h-6a6 6 0 0 1-6-6z"/>',
  ],
  GHS06: [
    "Toxic",
    '<path d="M50 23a14 13 0 0 0-14 13c0 5 3 8 5 10v6h18v-6c2-2 5-5 5-10a14 13 0 0 0-14-13z"/><circle cx="44" cy="37" r="3.5" fill="#fff"/><circle cx="56" cy="37" r="3.5" fill="#fff"/><path d="M32 57l36 16M68 57L32 73" stroke="#000" stroke-width="5" stroke-linecap="round"/>',
  ],
  GHS07: ["Harmful or irritant", '<path d="M45 25h10l-2 35h-6z"/><circle cx="50" cy="69" r="5"/>'],
  GHS08: [
    "Health hazard",
    '<circle cx="50" cy="31" r="8"/><path d="M32 76c0-15 5-25 18-27 13 2 18 12 18 27z"/><path d="M50 54l2.5 6.5H59l-5 4 2 6.5-6-4-6 4 2-6.5-5-4h6.5z" fill="#fff"/>',
  ],
  GHS09: [
    "Hazardous to the environment",
    '<path d="M35 74V38M35 50l-7-7M35 46l8-9M35 58l7-6M24 74h26" stroke="#000" stroke-width="3" fill="none"/><path d="M49 64c7-7 16-7 22 0-6 7-15 7-22 0zM71 64l7-5v10z"/>',
  ],
};

// The dialog's hazard block for the record with common name c.
const hazardBlock = (c) => {
  const [codes, signal] = GHS[c];
  if (!codes) return '<p class="haz muted">Carries no GHS hazard pictogram.</p>';
  const items = codes.split(" ").map((code) => {
    const [name, art] = PICTOGRAMS[code];
    return (
      `<div class="ghs" data-ghs="${code}" role="img" aria-label="${name}">` +
      '<svg viewBox="0 0 100 100" aria-hidden="true"><path d="M50 4l46 46-46 46L4 50z" fill="#fff" ' +
      `stroke="#e60000" stroke-width="7" stroke-linejoin="round"/><g transform="matrix(1.3 0 0 1.3 -15 -15)">${art}</g></svg><span>${name}</span></div>`
    );
  });
  return `<div class="haz">${signal ? `<p><b>${signal}</b></p>` : ""}<div class="ghsrow">${items.join("")}</div></div>`;
};
