// The Table pane: the filter controls, the running count and the table of
// records. Owns the filter state st. Uses search.js for the rows, and the
// details dialog it is given to open a row.
function tableView(dialog) {
  const st = { q: "", g: "all", core: false, sort: "group" };
  const tbl = $("#tbl");
  const count = $("#count");

  const HEAD =
    "<tr><th>Common name</th><th>Formula</th><th>Chemical (IUPAC) name</th>" +
    '<th class="hide-s">Where you meet it</th></tr>';

  const render = () => {
    const L = tableRows(st);
    count.textContent = `${L.length} of ${CN.length} compounds`;
    const byGroup = st.sort !== "name";
    let h = HEAD;
    let prev = null;
    for (const r of L) {
      if (byGroup && r.g !== prev) h += `<tr class="grp"><td colspan="4">${r.g}</td></tr>`;
      prev = r.g;
      const mark = r.core ? '<span class="mk" title="Must know">● </span>' : "";
      h +=
        `<tr data-id="${r.id}" tabindex="0"><td>${mark}<b>${r.c}</b></td><td class="f">${FH[r.id]}</td>` +
        `<td>${r.i}</td><td class="hide-s muted">${r.u}</td></tr>`;
    }
    if (!L.length)
      h +=
        '<tr><td class="muted" colspan="4">No match. Try a shorter word or a formula without ' +
        "subscripts, e.g. NaHCO3.</td></tr>";
    tbl.innerHTML = h;
    for (const tr of tbl.querySelectorAll("tr[data-id]")) {
      const id = +tr.dataset.id;
      tr.onclick = () => dialog.open(id);
      // Rows are reachable with Tab; Enter or Space opens them like a click,
      // and the dialog then takes the focus (see detailsDialog).
      tr.onkeydown = (e) => {
        if ((e.key === "Enter" || e.key === " ") && !hasModifier(e)) {
          e.preventDefault();
          dialog.open(id, tr);
        }
      };
    }
  };

  $("#f_g").innerHTML = '<option value="all">All groups</option>' + groupOptions();
  const bind = (sel, type, take) =>
    $(sel).addEventListener(type, (e) => {
      take(e.target);
      render();
    });
  bind("#f_q", "input", (el) => (st.q = el.value));
  bind("#f_g", "change", (el) => (st.g = el.value));
  bind("#f_core", "change", (el) => (st.core = el.checked));
  bind("#f_sort", "change", (el) => (st.sort = el.value));

  return { render };
}
