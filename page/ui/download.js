// The Download menu and the offline copy. Owns the menu's open state. Uses
// dom.js and window.__SRC__, the page as it was when it loaded.
function downloadMenu() {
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
    const a = document.createElement("a");
    a.href = URL.createObjectURL(file);
    a.download = "ZVR_Trivalis_Offline.html";
    document.body.appendChild(a);
    a.click();
    a.remove();
  });
}
