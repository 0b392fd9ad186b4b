// The table's search: which records a filter state shows, in which order.
// A pure function of the state; uses records.js.
//
// The state: q, the query as typed; g, "all" or a group; core, must-know
// records only; sort, "group" (groups in order, catalogue order inside each)
// or "name" (A–Z by common name).
const tableRows = (st) => {
  let L = CN.filter((r) => (st.g === "all" || r.g === st.g) && (!st.core || r.core));
  const q = st.q.trim().toLowerCase();
  if (q) {
    // The query's words are looked for in the texts; its plain key in the
    // formula's, so that NaHCO3, nahco3 and "na hco3" all find baking soda.
    const qk = plain(q);
    L = L.filter((r) => {
      const low = LOW[r.id];
      return low[0].includes(q) || low[1].includes(q) || KEY[r.id].includes(qk) || low[2].includes(q);
    });
  }
  return st.sort === "name"
    ? L.slice().sort((a, b) => a.c.localeCompare(b.c))
    : L.slice().sort((a, b) => GROUPS.indexOf(a.g) - GROUPS.indexOf(b.g) || a.id - b.id);
};
