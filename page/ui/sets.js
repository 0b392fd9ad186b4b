// The practice sets that the practice views offer in their set selectors:
// "Must-know (most asked)", "All compounds", each group, and sets the page
// gathers while it is open (such as "missed", the compounds missed in the
// last finished quiz), which stand at the end of the list while they have
// members. Owns the gathered sets' members. Uses records.js.
function practiceSets() {
  const gathered = new Map(); // value → { label, ids }
  const selects = []; // [select, called when its chosen set's members change]

  const members = (set) =>
    CN.filter((r) =>
      gathered.has(set)
        ? gathered.get(set).ids.has(r.id)
        : set === "core"
          ? r.core
          : set === "all" || r.g === set,
    );

  // The entry of a gathered set in a selector.
  const entry = (value) => {
    const opt = document.createElement("option");
    opt.value = value;
    return opt;
  };

  // Lists the sets in a selector; changed() is called when the members of
  // its chosen set change, or its chosen set goes away (then "core" is
  // chosen in its place).
  const add = (select, changed) => {
    select.innerHTML =
      '<option value="core">Must-know (most asked)</option><option value="all">All compounds</option>' +
      groupOptions();
    for (const [value, { label, ids }] of gathered) {
      const opt = entry(value);
      opt.textContent = label(ids.size);
      select.append(opt);
    }
    selects.push([select, changed]);
  };

  // Sets a gathered set's members (a Set of ids) and its label, a function
  // of the member count; with no members the set leaves every list.
  const gather = (value, label, ids) => {
    if (ids.size) gathered.set(value, { label, ids });
    else gathered.delete(value);
    for (const [select, changed] of selects) {
      const chosen = select.value === value;
      let opt = $(`option[value="${value}"]`, select);
      if (!ids.size) {
        opt?.remove();
        if (chosen) {
          select.value = "core";
          changed();
        }
        continue;
      }
      if (!opt) select.append((opt = entry(value)));
      opt.textContent = label(ids.size);
      if (chosen) changed();
    }
  };

  return { members, add, gather };
}
