// Facts about the study page that the tests hold it to. Each is stated here by
// hand on purpose: the page's own copy is what is under test, so the tests
// must not read it back from the page. Everything else the tests read from
// the page itself (its hook TVQ, its markup).

// The catalogue's groups, in the order the page lists them.
export const GROUP_NAMES = [
  "Household",
  "Building",
  "Minerals",
  "Laboratory",
  "Industrial",
  "Gases",
  "Acids & bases",
  "Organic",
];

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
