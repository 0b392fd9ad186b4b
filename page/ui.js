window.__SRC__ = document.documentElement.outerHTML;
(function () {
  "use strict";

  // ---- Element lookups --------------------------------------------------
  const $ = (sel, root = document) => root.querySelector(sel);
  const $$ = (sel, root = document) => Array.from(root.querySelectorAll(sel));

  // ---- Formula notation -------------------------------------------------
  // Formula text uses plain digits, "." for the hydrate dot and " + "
  // between the components of a mixture.

  // Splits one component at its hydrate dots. A "." right after a part's
  // leading digits is a decimal point ("0.5H2O") and stays in the part.
  const splitDots = (comp) => {
    const parts = [];
    let buf = "";
    for (const ch of comp) {
      if (ch !== ".") buf += ch;
      else if (buf !== "" && /^[0-9]+$/.test(buf)) buf += ch;
      else {
        parts.push(buf);
        buf = "";
      }
    }
    parts.push(buf);
    return parts;
  };

  // A part: an optional coefficient (a number, or a lower-case x) kept on
  // the baseline, then the body whose digit runs are counts (subscripts).
  const part = (p) => {
    const m = /^(?:[0-9]*\.?[0-9]+|x)/.exec(p);
    const coef = m ? m[0] : "";
    return coef + p.slice(coef.length).replace(/[0-9]+/g, "<sub>$&</sub>");
  };

  const fHTML = (f) =>
    f
      .split(" + ")
      .map((comp) => splitDots(comp).map(part).join("\u00b7"))
      .join(" + ");

  // The plain key: white space and the notation's punctuation removed, then
  // lower-cased (toLowerCase is the locale-independent default mapping).
  const DROP = /[\t\n\v\f\r \u00a0\u1680\u2000-\u200a\u2028\u2029\u202f\u205f\u3000\ufeff\u00b7.+()[\]]/g;
  const plain = (s) => String(s).replace(DROP, "").toLowerCase();

  CN.forEach((r, k) => {
    r.id = k;
  });
  // Per-record values the views look up again and again, made once.
  const KEY = CN.map((r) => plain(r.f));
  const FH = CN.map((r) => fHTML(r.f));
  const LOW = CN.map((r) => [r.c.toLowerCase(), r.i.toLowerCase(), r.u.toLowerCase()]);
  const isMix = (r) => r.f.includes(" + ");
  // Key presses with Ctrl, Alt or Meta belong to the browser.
  const hasModifier = (e) => e.ctrlKey || e.altKey || e.metaKey;

  // Returns a shuffled copy of a list, leaving the list itself unchanged.
  const shuf = (list) => {
    const a = list.slice();
    for (let k = a.length - 1; k > 0; k--) {
      const j = Math.floor(Math.random() * (k + 1));
      [a[k], a[j]] = [a[j], a[k]];
    }
    return a;
  };

  const groupOptions = () => GROUPS.map((g) => `<option value="${g}">${g}</option>`).join("");

  // ---- Compound table ---------------------------------------------------
  const st = { q: "", g: "all", core: false, sort: "group" };
  const tbl = $("#tbl");
  const count = $("#count");

  const rows = () => {
    let L = CN.filter((r) => (st.g === "all" || r.g === st.g) && (!st.core || r.core));
    const q = st.q.trim().toLowerCase();
    if (q) {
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

  const HEAD =
    "<tr><th>Common name</th><th>Formula</th><th>Chemical (IUPAC) name</th>" +
    '<th class="hide-s">Where you meet it</th></tr>';

  const render = () => {
    const L = rows();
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
      tr.onclick = () => openDlg(id);
      // Rows are reachable with Tab; Enter or Space opens them like a click,
      // and the dialog then takes the focus (see openDlg).
      tr.onkeydown = (e) => {
        if ((e.key === "Enter" || e.key === " ") && !hasModifier(e)) {
          e.preventDefault();
          openDlg(id, tr);
        }
      };
    }
  };

  $("#f_g").innerHTML = '<option value="all">All groups</option>' + groupOptions();
  $("#f_q").addEventListener("input", (e) => {
    st.q = e.target.value;
    render();
  });
  $("#f_g").addEventListener("change", (e) => {
    st.g = e.target.value;
    render();
  });
  $("#f_core").addEventListener("change", (e) => {
    st.core = e.target.checked;
    render();
  });
  $("#f_sort").addEventListener("change", (e) => {
    st.sort = e.target.value;
    render();
  });

  // ---- Details dialog ---------------------------------------------------
  const dlg = $("#dlg");
  const dlgBody = $("#dlgBody");
  const dlgCard = $(".dlgc", dlg);
  const dlgClose = $("#dlgClose");
  // The row that opened the dialog from the keyboard: while it is set the
  // dialog holds the focus (modal), and closing hands the focus back to it.
  // Opened by a click, the dialog leaves the focus where it is and so does
  // not claim to be modal.
  let dlgFrom = null;

  const openDlg = (id, from = null) => {
    const r = CN[id];
    const same = CN.filter((o) => o.id !== id && KEY[o.id] === KEY[id]);
    const mark = r.core ? ' · <span class="mk">● Must know</span>' : "";
    dlgBody.innerHTML =
      `<p class="muted small">${r.g}${mark}</p><h2 id="dlgTitle">${r.c}</h2><div class="big">${FH[id]}</div>` +
      `<p><b>Chemical name:</b> ${r.i}</p><p><b>Where you meet it:</b> ${r.u}</p>` +
      (same.length
        ? `<p class="note2">Same formula as: ${same.map((o) => `<b>${o.c}</b>`).join(", ")}.</p>`
        : "");
    dlg.hidden = false;
    dlgFrom = from;
    if (from) {
      dlgCard.setAttribute("aria-modal", "true");
      dlgClose.focus();
    } else dlgCard.removeAttribute("aria-modal");
  };
  const closeDlg = () => {
    dlg.hidden = true;
    const from = dlgFrom;
    dlgFrom = null;
    if (from && from.isConnected) from.focus();
  };
  dlgClose.onclick = closeDlg;
  dlg.addEventListener("click", (e) => {
    if (e.target === dlg) closeDlg();
  });
  // Escape closes the dialog; Tab and Shift+Tab cycle through the modal
  // dialog's own controls.
  window.addEventListener("keydown", (e) => {
    if (e.key === "Escape") closeDlg();
    if (e.key !== "Tab" || !dlgFrom || dlg.hidden) return;
    const f = $$("button, [href], input, select, textarea, [tabindex]:not([tabindex='-1'])", dlgCard);
    const k = f.indexOf(document.activeElement);
    const wrap = e.shiftKey ? k <= 0 : k < 0 || k === f.length - 1;
    if (wrap) {
      e.preventDefault();
      f.at(e.shiftKey ? -1 : 0).focus();
    }
  });

  // ---- Flashcards -------------------------------------------------------
  let deck = [];
  let di = 0;
  let flip = false;
  const fc = $("#fc");
  const fcSet = $("#fcSet");
  const fcDir = $("#fcDir");
  const fcPos = $("#fcPos");

  // Compounds of the last finished quiz's missed questions: the set "missed".
  let missedIds = new Set();

  const showFc = () => {
    const r = deck[di];
    if (flip)
      fc.innerHTML = `<div class="fcname">${r.c}</div><div class="cfg">${FH[r.id]}</div><p>${r.i}</p>`;
    else if (fcDir.value === "f2c")
      fc.innerHTML = `<div class="fcname">${FH[r.id]}</div><p class="muted small">Common name?</p>`;
    else
      fc.innerHTML = `<div class="fcname">${r.c}</div><p class="muted small">Formula and chemical name?</p>`;
    fc.classList.toggle("back", flip);
    // The card's name is its visible text; the side it shows is its description.
    fc.setAttribute("aria-description", flip ? "Back of the card" : "Front of the card");
    fcPos.textContent = `${di + 1} / ${deck.length} · tap the card to flip`;
  };

  const mkDeck = () => {
    const set = fcSet.value;
    deck = CN.filter((r) =>
      set === "missed" ? missedIds.has(r.id) : set === "core" ? r.core : set === "all" || r.g === set,
    );
    di = 0;
    flip = false;
    showFc();
  };

  const flipFc = () => {
    flip = !flip;
    showFc();
  };
  const stepFc = (by) => {
    di = (di + by + deck.length) % deck.length;
    flip = false;
    showFc();
  };
  fc.onclick = flipFc;
  $("#fcNext").onclick = () => stepFc(1);
  $("#fcPrev").onclick = () => stepFc(-1);
  $("#fcShuffle").onclick = () => {
    deck = shuf(deck);
    di = 0;
    flip = false;
    showFc();
  };
  fcSet.onchange = mkDeck;
  fcDir.onchange = () => {
    flip = false;
    showFc();
  };

  // Pointers on the card: a mostly horizontal drag of 50px or more steps to
  // the next card (leftwards) or the previous one (rightwards); a mostly
  // vertical one is left to scrolling; a tap or a shorter sideways drag
  // flips. The pointer's own lifting decides, since a touch screen may send
  // no click at all (after a drag, or a tap that ends a fling) and a click
  // whose pressed element was replaced meanwhile is not sent either; a click
  // that does follow is swallowed so that nothing acts twice. Clicks that
  // come without a pointer (detail 0: keyboard, assistive tools, scripts)
  // still flip through the card's click handler.
  let down = null;
  let handled = false;
  fc.addEventListener("pointerdown", (e) => {
    handled = false;
    down = e.isPrimary && e.button === 0 ? { x: e.clientX, y: e.clientY } : null;
    if (down && e.pointerType !== "touch") fc.setPointerCapture(e.pointerId);
  });
  fc.addEventListener("pointerup", (e) => {
    if (!e.isPrimary || !down) return;
    const dx = Math.abs(e.clientX - down.x);
    const dy = Math.abs(e.clientY - down.y);
    const by = e.clientX < down.x ? 1 : -1;
    down = null;
    handled = true;
    if (dx >= 50 && dx > dy) stepFc(by);
    else if (dy < 10 || dx > dy) flipFc();
  });
  fc.addEventListener("pointercancel", () => {
    down = null;
  });
  fc.addEventListener(
    "click",
    (e) => {
      if (!handled || e.detail === 0) return;
      handled = false;
      e.stopImmediatePropagation();
    },
    true,
  );

  // Puts the set "missed" at the end of the set list while it has cards,
  // and keeps the deck in step when that set is the chosen one.
  const setMissed = (ids) => {
    missedIds = ids;
    const chosen = fcSet.value === "missed";
    let opt = $('option[value="missed"]', fcSet);
    if (!ids.size) {
      opt?.remove();
      if (chosen) {
        fcSet.value = "core";
        mkDeck();
      }
      return;
    }
    if (!opt) {
      opt = document.createElement("option");
      opt.value = "missed";
      fcSet.append(opt);
    }
    opt.textContent = `Missed in the quiz (${ids.size})`;
    if (chosen) mkDeck();
  };
  fcSet.innerHTML =
    '<option value="core">Must-know (most asked)</option><option value="all">All compounds</option>' +
    groupOptions();
  mkDeck();

  // ---- Quiz -------------------------------------------------------------
  // Questions in a new quiz; the makers take turns, in the order of QG.
  const QUIZ_LENGTH = 10;
  let QZ = [];
  let qi = 0;
  let sc = 0;
  // The maker and compound of each question of QZ, and the questions of the
  // current quiz answered wrongly (with the option picked), in asked order.
  let QX = [];
  let miss = [];
  const quizBody = $("#quizBody");
  const pool = CN.filter((r) => r.core && !isMix(r));
  const rnd = (list) => list[Math.floor(Math.random() * list.length)];

  // For each record, the formula keys of the records that are the same
  // substance under another formula.
  const idByName = new Map(CN.map((r) => [r.c, r.id]));
  const SAME_KEYS = CN.map((r) =>
    (Object.hasOwn(SAME_SUBSTANCE, r.c) ? SAME_SUBSTANCE[r.c] : []).map((c) => KEY[idByName.get(c)]),
  );

  // Up to n wrong options for x: no two share a formula, none shares x's,
  // no mixture, and none whose formula key starts or is the start of x's.
  // The formulas of records that are the same substance as x or as a chosen
  // option count as seen, so no two options name one substance.
  // Records of x's group stand in the candidates twice, so they come up more.
  const others = (x, key, n) => {
    const px = KEY[x.id];
    const seen = new Set([px, ...SAME_KEYS[x.id]]);
    const out = [];
    for (const y of shuf(CN.filter((r) => r.g === x.g).concat(CN))) {
      const py = KEY[y.id];
      if (seen.has(py) || isMix(y) || py.startsWith(px) || px.startsWith(py)) continue;
      seen.add(py);
      for (const k of SAME_KEYS[y.id]) seen.add(k);
      out.push(key(y));
      if (out.length === n) break;
    }
    return out;
  };

  const question = (q, a, wrong, why) => ({ q, o: shuf([a, ...wrong]), a, why });
  const QG = [
    (x = rnd(pool)) =>
      question(
        `What is the formula of <b>${x.c.toLowerCase()}</b>?`,
        FH[x.id],
        others(x, (y) => FH[y.id], 3),
        `${x.c} is ${x.i}, ${FH[x.id]}. ${x.u}`,
      ),
    (x = rnd(pool)) =>
      question(
        `What is the common name of ${FH[x.id]}?`,
        x.c,
        others(x, (y) => y.c, 3),
        `${FH[x.id]} (${x.i}) is called ${x.c.toLowerCase()}. ${x.u}`,
      ),
    (x = rnd(pool)) =>
      question(
        `What is the chemical name of <b>${x.c.toLowerCase()}</b>?`,
        x.i,
        others(x, (y) => y.i, 3),
        `${x.c} = ${FH[x.id]}. ${x.u}`,
      ),
  ];

  // The missed questions in asked order: the question, the option picked,
  // the right one and the explanation, as the feedback showed them.
  const review = () =>
    '<h4 id="qRevH">Review</h4><ol class="qrev" aria-labelledby="qRevH">' +
    miss
      .map(
        ({ Q, pick }) =>
          `<li><p class="qrq">${Q.q}</p>` +
          `<p class="badt"><span aria-hidden="true">✗ </span><b>Your answer:</b> ${pick}</p>` +
          `<p class="okt"><span aria-hidden="true">✓ </span><b>Right answer:</b> ${Q.a}</p>` +
          `<p class="qrw">${Q.why}</p></li>`,
      )
      .join("") +
    `</ol><button type="button" class="btn" id="qRetry">Retry the ${miss.length} missed</button>`;

  const showQ = () => {
    if (qi >= QZ.length) {
      quizBody.innerHTML =
        `<h3>Score: ${sc} / ${QZ.length}</h3>` +
        '<button type="button" class="btn pri" id="qAgain">New quiz</button>' +
        (miss.length ? review() : '<p class="okt">All answers right. Well done!</p>');
      $("#qAgain").onclick = newQuiz;
      if (miss.length) $("#qRetry").onclick = retry;
      setMissed(new Set(miss.map((w) => w.x.id)));
      return;
    }
    const Q = QZ[qi];
    quizBody.innerHTML =
      `<p class="muted">Question ${qi + 1} of ${QZ.length} · Score ${sc}</p>` +
      `<h3 class="qq">${Q.q}</h3><div class="qopts">` +
      Q.o.map((o) => `<button type="button" class="qo">${o}</button>`).join("") +
      '</div><div class="qfb" aria-live="polite"></div>';
    const buttons = $$(".qo", quizBody);
    const fb = $(".qfb", quizBody);
    buttons.forEach((b, k) => {
      b.onclick = () => {
        const right = Q.o[k] === Q.a;
        if (right) sc++;
        else miss.push({ ...QX[qi], Q, pick: Q.o[k] });
        buttons.forEach((c, m) => {
          c.disabled = true;
          if (Q.o[m] === Q.a) c.classList.add("ok");
        });
        if (!right) b.classList.add("bad");
        const label = qi + 1 < QZ.length ? "Next question →" : "See score";
        fb.innerHTML =
          `<p class="${right ? "okt" : "badt"}"><b>${right ? "Correct." : "Not quite."}</b> ${Q.why}</p>` +
          `<button type="button" class="btn pri">${label}</button>`;
        $("button", fb).onclick = () => {
          qi++;
          showQ();
        };
      };
    });
  };

  // Starts a quiz of the given [maker, compound] pairs in shuffled order.
  const start = (asks) => {
    const made = shuf(asks.map(([m, x]) => ({ m, x, Q: QG[m](x) })));
    QZ = made.map((e) => e.Q);
    QX = made.map(({ m, x }) => ({ m, x }));
    miss = [];
    qi = 0;
    sc = 0;
    showQ();
  };
  const newQuiz = () => {
    const asks = [];
    for (let k = 0; k < QUIZ_LENGTH; k++) asks.push([k % QG.length, rnd(pool)]);
    start(asks);
  };
  // The missed compounds again, each with its maker, fresh options and order.
  const retry = () => start(miss.map(({ m, x }) => [m, x]));
  $("#quizNew").addEventListener("click", newQuiz);

  // ---- Navigation -------------------------------------------------------
  const tabs = $$(".tab");
  // The panes are named by their tabs in the markup.
  const PANES = tabs.map((t) => t.dataset.tab);
  const panes = $$(".pane");

  const openTab = (name) => {
    for (const t of tabs) {
      const on = t.dataset.tab === name;
      t.classList.toggle("on", on);
      if (on) t.setAttribute("aria-current", "page");
      else t.removeAttribute("aria-current");
    }
    for (const p of panes) p.hidden = p.id !== "pane-" + name;
    if (name === "quiz" && !QZ.length) newQuiz();
  };

  for (const t of tabs)
    t.addEventListener("click", () => {
      const name = t.dataset.tab;
      openTab(name);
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
    if (PANES.includes(name)) openTab(name);
  };
  window.addEventListener("hashchange", fromHash);
  fromHash();

  // ---- Keyboard shortcuts ----------------------------------------------
  // Flashcards: Space or Enter flips, the arrow keys step. Quiz: 1 to 4 pick
  // an option, Enter goes on once answered, R on the score screen retries the
  // missed questions. None fires while the dialog is open, while a field or
  // select has the focus, or with Ctrl, Alt or Meta; on a focused button
  // Space and Enter keep their usual meaning.
  window.addEventListener("keydown", (e) => {
    if (e.defaultPrevented || hasModifier(e) || !dlg.hidden) return;
    const t = e.target;
    if (t instanceof Element && t.closest("input, select, textarea, [contenteditable]")) return;
    const press = e.key === "Enter" || e.key === " ";
    if (press && t instanceof Element && t.closest("button")) return;
    let done = true;
    if (!$("#pane-cards").hidden) {
      if (press) flipFc();
      else if (e.key === "ArrowRight") stepFc(1);
      else if (e.key === "ArrowLeft") stepFc(-1);
      else done = false;
    } else if (!$("#pane-quiz").hidden) {
      const opts = $$(".qo", quizBody);
      const next = $(".qfb button", quizBody);
      const n = "1234".indexOf(e.key);
      if (n >= 0 && opts[n] && !opts[n].disabled) opts[n].click();
      else if (e.key === "Enter" && next) next.click();
      else if (e.key.toLowerCase() === "r" && $("#qRetry", quizBody)) $("#qRetry", quizBody).click();
      else done = false;
    } else done = false;
    if (done) e.preventDefault();
  });

  // ---- Download menu ----------------------------------------------------
  const dlMenu = $("#dlMenu");
  const dlBtn = $("#dlBtn");
  const showMenu = (open) => {
    dlMenu.hidden = !open;
    dlBtn.setAttribute("aria-expanded", String(open));
  };
  dlBtn.addEventListener("click", (e) => {
    e.stopPropagation();
    showMenu(dlMenu.hidden);
  });
  document.addEventListener("click", () => {
    showMenu(false);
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

  render();

  window.TVQ = { _t: { fHTML, QG, CN, plain, pool, SAME_SUBSTANCE, QUIZ_LENGTH }, open: openTab };
})();
