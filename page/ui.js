// The page's behaviour: one strict-mode function run at load, after the
// catalogue script. The assembler puts the module of each name below, from
// page/ui/, in place of its marker, in this order: each module uses only
// what the modules above it define. The first statement takes the page as
// loaded, for the offline copy, before any script changes it.
window.__SRC__ = document.documentElement.outerHTML;
(function () {
  "use strict";
  /*{dom}*/
  /*{notation}*/
  /*{records}*/
  /*{search}*/
  /*{questions}*/
  /*{hazards}*/
  /*{progress}*/
  /*{judge}*/
  /*{round}*/
  /*{table}*/
  /*{dialog}*/
  /*{sets}*/
  /*{cards}*/
  /*{quiz}*/
  /*{learn}*/
  /*{nav}*/
  /*{keys}*/
  /*{download}*/
  /*{main}*/
})();
