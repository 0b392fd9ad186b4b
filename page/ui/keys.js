// The page's one keyboard listener. The open dialog hears every key first
// and nothing else does while it is open. Otherwise the shortcuts go to the
// view of the pane shown, which says whether a key means something to it
// (views: { pane name: { key(e) → boolean } }); a key that does has its
// default prevented. No shortcut fires while a field or select has the
// focus, or with Ctrl, Alt or Meta; on a focused button Space and Enter
// keep their usual meaning. Uses dom.js.
function shortcuts(dialog, currentPane, views) {
  window.addEventListener("keydown", (e) => {
    if (dialog.isOpen()) {
      dialog.key(e);
      return;
    }
    if (e.defaultPrevented || hasModifier(e)) return;
    const t = e.target;
    if (t instanceof Element && t.closest("input, select, textarea, [contenteditable]")) return;
    const press = e.key === "Enter" || e.key === " ";
    if (press && t instanceof Element && t.closest("button")) return;
    const pane = currentPane();
    if (Object.hasOwn(views, pane) && views[pane].key(e)) e.preventDefault();
  });
}
