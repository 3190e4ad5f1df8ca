// SPDX-License-Identifier: GPL-3.0-or-later
// Full screen from the page (built into freecell.js ahead of the program): the page's own control in
// its corner, and F11 where the browser hands that key to the page; the picture then fits the whole
// screen, as it fits a resized window.
(function () {
  'use strict';

  function isFull() { return (document.fullscreenElement || document.webkitFullscreenElement || null) !== null; }

  function toggle() {
    var root = document.documentElement;
    var request = root.requestFullscreen || root.webkitRequestFullscreen;
    var leave = document.exitFullscreen || document.webkitExitFullscreen;
    try {
      var done = isFull() ? leave.call(document) : request.call(root, { navigationUI: 'hide' });
      if (done && done.catch) done.catch(function () { /* refused: the page stays as it was */ });
    } catch (error) {
      // A browser without the API shows no control.
    }
  }

  function showState() {
    var control = document.getElementById('full-screen');
    if (control === null) return;
    var full = isFull();
    control.setAttribute('aria-pressed', full ? 'true' : 'false');
    control.title = full ? 'Leave full screen (F11)' : 'Full screen (F11)';
  }

  function attach() {
    var control = document.getElementById('full-screen');
    if (control === null) return;
    if (!(document.fullscreenEnabled || document.webkitFullscreenEnabled)) return;  // e.g. an iPhone's Safari
    control.hidden = false;
    control.addEventListener('click', function (event) {
      event.preventDefault();
      toggle();
      document.getElementById('display').focus();
    });
    showState();
  }

  // Before the page's own key handling, which would hand F11 to the program.
  window.addEventListener('keydown', function (event) {
    if (event.key !== 'F11' || event.ctrlKey || event.altKey || event.metaKey || event.shiftKey) return;
    if (!(document.fullscreenEnabled || document.webkitFullscreenEnabled)) return;  // the browser's own, then
    event.preventDefault();
    event.stopImmediatePropagation();
    if (!event.repeat) toggle();
  }, true);
  document.addEventListener('fullscreenchange', showState);
  document.addEventListener('webkitfullscreenchange', showState);
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', attach);
  else attach();
})();
