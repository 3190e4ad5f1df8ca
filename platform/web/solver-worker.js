// SPDX-License-Identifier: GPL-3.0-or-later
// The solver's Web Worker: it loads the solver's own program (freecell-solver.js, of the same build as
// this script's address says) and answers each game it is handed with its verdict, in turn.
'use strict';

var build = self.location.search;  // ?v=BUILD, as the service worker keeps the files
var ready = false;
var waiting = [];

function judge(message) {
  var verdict = Module.ccall('freecell_judge', 'string', ['string'], [message.game]);
  self.postMessage({ generation: message.generation, verdict: verdict });
}

self.Module = {
  locateFile: function (name) { return name + build; },
  onRuntimeInitialized: function () {
    ready = true;
    waiting.splice(0).forEach(judge);
  },
};

self.onmessage = function (event) {
  if (ready) judge(event.data);
  else waiting.push(event.data);
};

importScripts('freecell-solver.js' + build);
