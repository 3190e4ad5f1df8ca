// SPDX-License-Identifier: GPL-3.0-or-later
// What the page does about its stored files beside the game (built into freecell.js after page.js):
// the Repair button it offers where the desktop would name `freecell --reinstall`, the repair asked
// for across the reload that runs it, and what it tells of the storage: a journal entry that could
// not be read and was dropped, and storage too full to keep the latest changes.
var FreecellRepair = (function () {
  'use strict';

  // Survives the reload that runs the repair, and only that tab's.
  var ASKED = 'tolvane-freecell-repair-asked';
  var FULL = 'The browser\u2019s storage for this page is full: the latest changes could not be stored, and what ' +
             'was stored before is kept. Free some space for this site to keep them.';

  var repair = {};
  var panel = null;
  var fullShown = false;

  function element(id) { return document.getElementById(id); }

  function note(text) {
    var where = element('note');
    if (where !== null) where.textContent = text;
  }

  repair.offer = function () {
    if (panel !== null) return;
    panel = document.createElement('div');
    panel.id = 'repair';
    panel.setAttribute('role', 'alert');
    panel.style.cssText = 'position:absolute;left:0;right:0;top:0;padding:10px;text-align:center;' +
                          'background:rgba(40,40,40,0.92);font-size:15px;z-index:2';
    var text = document.createElement('span');
    text.textContent = 'The game\u2019s files kept in this browser need repair. Repair puts them back and keeps ' +
                       'every setting and record that can still be read. ';
    var button = document.createElement('button');
    button.id = 'repair-button';
    button.textContent = 'Repair';
    button.style.cssText = 'font:inherit;padding:3px 14px;margin-left:6px';
    button.addEventListener('click', function () {
      try { sessionStorage.setItem(ASKED, '1'); } catch (error) { /* a page without storage repairs nothing */ }
      location.reload();
    });
    panel.appendChild(text);
    panel.appendChild(button);
    document.body.appendChild(panel);
  };

  repair.asked = function () {
    var asked = false;
    try {
      asked = sessionStorage.getItem(ASKED) === '1';
      sessionStorage.removeItem(ASKED);
    } catch (error) { /* nothing was asked */ }
    return asked;
  };

  repair.report = function (text) { note(text.trim().replace(/\n\s*/g, ' ')); };

  // A journal entry that could not be laid over the stored files; the rest of the journal is.
  repair.journalEntryDropped = function (path) {
    note('A change kept while the page last closed could not be read and was dropped' +
         (path ? ' (' + path.replace(/^\/device\//, '') + ')' : '') + '; everything else was kept.');
  };

  // What a store into IndexedDB answered. A file gone between the listing and its copy (a save's
  // temporary file) only means the store that follows takes the folder as it now is; no room is told.
  repair.stored = function (error) {
    if (error && error.name === 'QuotaExceededError') {
      fullShown = true;
      note(FULL);
    } else if (!error && fullShown) {
      fullShown = false;
      if (element('note') !== null && element('note').textContent === FULL) note('');
    }
  };

  return repair;
})();
