// The details dialog of one record. Owns the dialog's content and whether
// it holds the focus. Uses records.js and hazards.js. Its keys (Escape, and Tab while it
// holds the focus) reach it through keys.js, which asks it first.
function detailsDialog() {
  const dlg = $("#dlg");
  const dlgBody = $("#dlgBody");
  const dlgCard = $(".dlgc", dlg);
  const dlgClose = $("#dlgClose");
  // The row that opened the dialog from the keyboard: while it is set the
  // dialog holds the focus (modal), and closing hands the focus back to it.
  // Opened by a click, the dialog leaves the focus where it is and so does
  // not claim to be modal.
  let from = null;

  const open = (id, opener = null) => {
    const r = CN[id];
    const same = CN.filter((o) => o.id !== id && KEY[o.id] === KEY[id]);
    const mark = r.core ? ' · <span class="mk">● Must know</span>' : "";
    dlgBody.innerHTML =
      `<p class="muted small">${r.g}${mark}</p><h2 id="dlgTitle">${r.c}</h2><div class="big">${FH[id]}</div>` +
      `<p><b>Chemical name:</b> ${r.i}</p><p><b>Where you meet it:</b> ${r.u}</p>` +
      hazardBlock(r.c) +
      (same.length
        ? `<p class="note2">Same formula as: ${same.map((o) => `<b>${o.c}</b>`).join(", ")}.</p>`
        : "");
    dlg.hidden = false;
    from = opener;
    if (opener) {
      dlgCard.setAttribute("aria-modal", "true");
      dlgClose.focus();
    } else dlgCard.removeAttribute("aria-modal");
  };
  const close = () => {
    dlg.hidden = true;
    const back = from;
    from = null;
    if (back && back.isConnected) back.focus();
  };
  dlgClose.onclick = close;
  dlg.addEventListener("click", (e) => {
    if (e.target === dlg) close();
  });

  // Escape closes the dialog; Tab and Shift+Tab cycle through the modal
  // dialog's own controls.
  const key = (e) => {
    if (e.key === "Escape") close();
    if (e.key !== "Tab" || !from || dlg.hidden) return;
    const f = $$("button, [href], input, select, textarea, [tabindex]:not([tabindex='-1'])", dlgCard);
    const k = f.indexOf(document.activeElement);
    const wrap = e.shiftKey ? k <= 0 : k < 0 || k === f.length - 1;
    if (wrap) {
      e.preventDefault();
      f.at(e.shiftKey ? -1 : 0).focus();
    }
  };

  return { open, close, key, isOpen: () => !dlg.hidden };
}
