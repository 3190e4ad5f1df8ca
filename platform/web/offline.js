// SPDX-License-Identifier: GPL-3.0-or-later
// The page kept for offline visits (built into freecell.js ahead of the program): it registers the
// service worker, which keeps every file of this build, and says once that a new build has come.
(function () {
  'use strict';

  var BUILD_KEPT = 'tolvane-freecell-build';

  function thisBuild() {
    var meta = document.querySelector('meta[name="freecell-build"]');
    return meta === null ? '' : meta.getAttribute('content');
  }

  // The first start of a new build, and only that one, says so.
  function noteANewBuild() {
    var build = thisBuild();
    var kept = null;
    try {
      kept = localStorage.getItem(BUILD_KEPT);
      if (kept !== build) localStorage.setItem(BUILD_KEPT, build);
    } catch (error) {
      return;  // no storage: no way to tell a new build from an old one
    }
    if (kept !== null && kept !== build) FreecellOffline.updated = true;
  }

  function register() {
    if (!('serviceWorker' in navigator) || !/^https?:$/.test(location.protocol)) return;
    // The worker's script is always asked of the server, so that a new build is found at once.
    navigator.serviceWorker.register('service-worker.js', { updateViaCache: 'none' }).catch(function (error) {
      FreecellOffline.problem = String(error && error.message || error);
    });
  }

  window.FreecellOffline = { build: thisBuild(), updated: false, problem: '' };
  noteANewBuild();
  register();
  // Said once the whole script has run (the page's part of it may come later in it).
  if (FreecellOffline.updated) {
    setTimeout(function () {
      FreecellPage.note('Freecell has been brought up to date (build ' + FreecellOffline.build + ').');
    }, 0);
  }
})();
