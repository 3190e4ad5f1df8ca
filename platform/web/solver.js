// SPDX-License-Identifier: GPL-3.0-or-later
// The page's side of the live verdict (app/WebVerdicts.cpp): the solver's Web Worker, which runs our
// own search in a program of its own (freecell-solver.js, solver-worker.js), handed one game at a time;
// a game handed over while it searches waits, the newest alone, and each verdict that comes back wakes
// the program.
mergeInto(LibraryManager.library, {
  $FreecellSolver: {
    worker: null,
    busy: false,
    waiting: null,    // { generation, game } handed over while the worker searched
    answers: [],      // { generation, verdict } come back, not yet taken
    failed: false,

    start: function () {
      if (FreecellSolver.worker !== null || FreecellSolver.failed) return FreecellSolver.worker;
      try {
        var build = (document.querySelector('meta[name="freecell-build"]') || { content: '' }).content;
        FreecellSolver.worker = new Worker('solver-worker.js?v=' + build);
      } catch (error) {
        FreecellSolver.failed = true;
        FreecellPage.note('The solver cannot run in this browser: ' + error.message);
        return null;
      }
      FreecellSolver.worker.onmessage = function (event) {
        FreecellSolver.busy = false;
        FreecellSolver.answers.push(event.data);
        FreecellSolver.sendWaiting();
        FreecellPage.nudge();
      };
      FreecellSolver.worker.onerror = function (event) {
        FreecellSolver.failed = true;
        FreecellPage.note('The solver stopped: ' + (event.message || 'its worker failed'));
      };
      return FreecellSolver.worker;
    },

    sendWaiting: function () {
      if (FreecellSolver.busy || FreecellSolver.waiting === null) return;
      var worker = FreecellSolver.start();
      if (worker === null) return;
      FreecellSolver.busy = true;
      worker.postMessage(FreecellSolver.waiting);
      FreecellSolver.waiting = null;
    },
  },

  freecell_page_judge__deps: ['$FreecellSolver'],
  freecell_page_judge__sig: 'vii',
  freecell_page_judge: function (generation, game) {
    FreecellSolver.waiting = { generation: generation, game: UTF8ToString(game) };
    FreecellSolver.sendWaiting();
  },

  freecell_page_take_verdict__deps: ['$FreecellSolver'],
  freecell_page_take_verdict__sig: 'ii',
  freecell_page_take_verdict: function (generation) {
    var answer = FreecellSolver.answers.shift();
    if (answer === undefined) return 0;
    HEAP32[generation >> 2] = answer.generation;
    return allocateUTF8(answer.verdict);
  },
});
