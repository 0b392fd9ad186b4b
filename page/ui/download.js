// The Download menu: the offline copy, saving and loading progress. Owns
// the menu's open state. Uses dom.js, window.__SRC__ (the page as it was
// when it loaded) and the progress log it is given (progress.js).
function downloadMenu(progress) {
  const dlMenu = $("#dlMenu");
  const dlBtn = $("#dlBtn");
  const show = (open) => {
    dlMenu.hidden = !open;
    dlBtn.setAttribute("aria-expanded", String(open));
  };
  dlBtn.addEventListener("click", (e) => {
    e.stopPropagation();
    show(dlMenu.hidden);
  });
  // Any click that reaches the document closes the menu.
  document.addEventListener("click", () => {
    show(false);
  });
  // Saves the page as it was when it loaded, before any script changed it.
  $("#dlOffline").addEventListener("click", () => {
    const file = new Blob(["<!DOCTYPE html>\n" + window.__SRC__], { type: "text/html" });
    offerFile("ZVR_Trivalis_Offline.html", file);
  });
  $("#dlSave").addEventListener("click", progress.save);
  $("#dlLoad").addEventListener("click", progress.choose);
}
