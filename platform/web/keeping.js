// SPDX-License-Identifier: GPL-3.0-or-later
// The page's side of PageKeeping.cpp: texts kept in local storage beside the device folder, the deal
// the address asks for, and the address following the deal in play.
mergeInto(LibraryManager.library, {
  $FreecellKeeping: {
    PREFIX: 'tolvane-freecell-',
    // The storage said no (full, or none at all): told once on the page, the game plays on.
    refused: false,
    storage: function () {
      try { return window.localStorage; } catch (error) { return null; }
    },
  },

  freecell_page_kept_text__deps: ['$FreecellKeeping'],
  freecell_page_kept_text__sig: 'ii',
  freecell_page_kept_text: function (name) {
    var storage = FreecellKeeping.storage();
    var text = null;
    try { text = storage === null ? null : storage.getItem(FreecellKeeping.PREFIX + UTF8ToString(name)); } catch (error) { text = null; }
    return text === null ? 0 : allocateUTF8(text);
  },

  freecell_page_keep_text__deps: ['$FreecellKeeping'],
  freecell_page_keep_text__sig: 'iii',
  freecell_page_keep_text: function (name, text) {
    var storage = FreecellKeeping.storage();
    var key = FreecellKeeping.PREFIX + UTF8ToString(name);
    try {
      if (storage === null) throw new Error('no storage');
      if (text === 0) storage.removeItem(key);
      else storage.setItem(key, UTF8ToString(text));
      return 1;
    } catch (error) {
      if (!FreecellKeeping.refused) {
        FreecellKeeping.refused = true;
        FreecellPage.note('This browser keeps nothing more for this page now: the game in progress will not be resumed after a reload.');
      }
      return 0;
    }
  },

  freecell_page_asked_deal__sig: 'i',
  freecell_page_asked_deal: function () {
    var asked = new URLSearchParams(location.search).get('game');
    if (asked === null) return -1;
    if (/^[0-9]{1,6}$/.test(asked)) return parseInt(asked, 10);
    FreecellPage.note('game=' + asked.substring(0, 40) + ' is not a game number from 0 to 999999: the game goes on with its own deal.');
    return -1;
  },

  freecell_page_show_deal__sig: 'vi',
  freecell_page_show_deal: function (number) {
    try {
      var address = new URL(location.href);
      if (address.searchParams.get('game') === String(number)) return;
      address.searchParams.set('game', String(number));
      history.replaceState(history.state, '', address.href);
    } catch (error) {
      // An address the page cannot rewrite (a sandboxed frame): it stays as it is.
    }
  },
});
