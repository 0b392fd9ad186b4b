// Shared helpers of every module: element lookups, the rule for keys that
// belong to the browser, the page's random choices and downloads. Owns no
// state; uses only the browser (and nothing of it until a helper is called,
// so node can load this file).

const $ = (sel, root = document) => root.querySelector(sel);
const $$ = (sel, root = document) => Array.from(root.querySelectorAll(sel));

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

// One entry of a list, picked at random.
const rnd = (list) => list[Math.floor(Math.random() * list.length)];

// Offers a file (a Blob) for download under the given name.
const offerFile = (name, file) => {
  const a = document.createElement("a");
  a.href = URL.createObjectURL(file);
  a.download = name;
  document.body.appendChild(a);
  a.click();
  a.remove();
};
