// Facts that the product's definition fixes and that the tests hold the
// product to. Each is stated here by hand, once, on purpose: the page's (or
// the launcher's) own copy is what is under test, so a test that checks one
// of these facts must not read it back from the product.
//
// Everything else the tests read from the page itself (its hook TVQ._t, its
// markup): a test that only needs "however many there are" (a position text
// "1 / N", a quiz of N questions played to its end) takes N from the page,
// so that it keeps passing when a definition changes, and only the tests
// that check the definition fail.

// The catalogue: 137 records, 59 of them must-know; its groups in the order
// the page lists them, each with its records and the must-know among them.
export const CATALOGUE_SIZE = 137;
export const MUST_KNOW = 59;
export const GROUP_SIZES = {
  Household: { records: 23, mustKnow: 16 },
  Building: { records: 5, mustKnow: 4 },
  Minerals: { records: 29, mustKnow: 11 },
  Laboratory: { records: 19, mustKnow: 9 },
  Industrial: { records: 18, mustKnow: 6 },
  Gases: { records: 13, mustKnow: 6 },
  "Acids & bases": { records: 15, mustKnow: 4 },
  Organic: { records: 15, mustKnow: 3 },
};
export const GROUP_NAMES = Object.keys(GROUP_SIZES);

// A new quiz: ten questions, made by three makers (formula, common name,
// chemical name) taking turns.
export const QUIZ_LENGTH = 10;
export const QUIZ_MAKERS = 3;

// The panes, in tab order; "#" and a pane name selects that pane.
export const PANES = ["table", "tips", "cards", "quiz", "learn"];

// Window widths at which the layout changes.
export const BREAKPOINTS = {
  // From this width up the header row never wraps and the tabs follow the heading.
  wideHeader: 1000,
  // At this width and below the table's use column (class hide-s) is hidden.
  hideColumn: 700,
  // At this width and below the header is compact and the tabs get a line of their own.
  narrow: 600,
};

// The file names a user meets: the launcher writes the page into its folder
// under LAUNCHER_PAGE_NAME (launcher/main_flow.hpp holds the launcher's own
// copy), and the page's Download menu saves the offline copy under
// OFFLINE_PAGE_NAME. The file the build assembles is named in build.mjs.
export const LAUNCHER_PAGE_NAME = "ZVR_Trivalis.html";
export const OFFLINE_PAGE_NAME = "ZVR_Trivalis_Offline.html";
