// Navigation between the panes: the tab row and the URL fragment. Owns
// which pane is shown (the panes' hidden attributes). Uses dom.js; tells
// the view of a pane when it is opened through the opened map
// ({ pane name: function }).
function navigation(opened) {
  const tabs = $$(".tab");
  // The panes are named by their tabs in the markup.
  const PANES = tabs.map((t) => t.dataset.tab);
  const panes = $$(".pane");

  const open = (name) => {
    for (const t of tabs) {
      const on = t.dataset.tab === name;
      t.classList.toggle("on", on);
      if (on) t.setAttribute("aria-current", "page");
      else t.removeAttribute("aria-current");
    }
    for (const p of panes) p.hidden = p.id !== "pane-" + name;
    if (Object.hasOwn(opened, name)) opened[name]();
  };

  // The name of the pane shown.
  const current = () => panes.find((p) => !p.hidden)?.id.slice("pane-".length);

  for (const t of tabs)
    t.addEventListener("click", () => {
      const name = t.dataset.tab;
      open(name);
      history.replaceState(null, "", "#" + name);
      window.scrollTo(0, 0);
    });

  // The fragment selects a pane; one that cannot be decoded or names no
  // pane changes nothing.
  const fromHash = () => {
    let name;
    try {
      name = decodeURIComponent(location.hash.slice(1));
    } catch (e) {
      return;
    }
    if (PANES.includes(name)) open(name);
  };
  window.addEventListener("hashchange", fromHash);
  fromHash();

  return { open, current };
}
