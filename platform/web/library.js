// SPDX-License-Identifier: GPL-3.0-or-later
// The browser backend's calls into the page (WebBackend.cpp): each hands over to FreecellPage in
// page.js. The three that suspend the program are listed in the build's ASYNCIFY_IMPORTS.
mergeInto(LibraryManager.library, {
  freecell_page_wait__sig: 'vii',
  freecell_page_wait: function (milliseconds, resting) {
    return Asyncify.handleSleep(function (wakeUp) {
      // Resting, the game sleeps on a still board until an event comes (or, with a time, its next
      // change: a held key's repeat, the blinking cursor); with no time no timer is set.
      FreecellPage.resting = resting !== 0;
      FreecellPage.waitForEvent(milliseconds, function () {
        FreecellPage.resting = false;
        wakeUp();
      });
    });
  },

  freecell_page_sleep__sig: 'vi',
  freecell_page_sleep: function (milliseconds) {
    return Asyncify.handleSleep(function (wakeUp) {
      FreecellPage.sleep(milliseconds, wakeUp);
    });
  },

  freecell_page_take_event__sig: 'ii',
  freecell_page_take_event: function (event) {
    return FreecellPage.takeEvent(event);
  },

  freecell_page_viewport__sig: 'vi',
  freecell_page_viewport: function (viewport) {
    var measured = FreecellPage.viewport();
    HEAP32[viewport >> 2] = measured.width;
    HEAP32[(viewport + 4) >> 2] = measured.height;
    HEAP32[(viewport + 8) >> 2] = measured.asked;
    HEAP32[(viewport + 12) >> 2] = measured.panel;
    HEAP32[(viewport + 16) >> 2] = measured.touch;
  },

  freecell_page_layout__sig: 'viii',
  freecell_page_layout: function (width, height, scale) {
    FreecellPage.layOut(width, height, scale);
  },

  freecell_page_present__sig: 'viiiiiii',
  freecell_page_present: function (rgba, width, height, x, y, w, h) {
    FreecellPage.present(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height, x, y, w, h);
  },

  freecell_page_cursor__sig: 'vi',
  freecell_page_cursor: function (hand) {
    FreecellPage.showCursor(hand !== 0);
  },

  freecell_page_message_box__sig: 'iii',
  freecell_page_message_box: function (caption, text) {
    var captionText = UTF8ToString(caption);
    var bodyText = UTF8ToString(text);
    return Asyncify.handleSleep(function (wakeUp) {
      FreecellPage.showMessageBox(captionText, bodyText, function () { wakeUp(1); });
    });
  },

  freecell_page_play__sig: 'viiiiii',
  freecell_page_play: function (samples, bytes, sampleRate, channels, bitsPerSample, delay) {
    FreecellPage.play(HEAPU8.subarray(samples, samples + bytes), sampleRate, channels, bitsPerSample, delay);
  },

  freecell_page_stop__sig: 'v',
  freecell_page_stop: function () {
    FreecellPage.stop();
  },

  freecell_page_away__sig: 'vi',
  freecell_page_away: function (away) {
    FreecellPage.showAway(away !== 0);
  },

  freecell_page_ended__sig: 'vi',
  freecell_page_ended: function (code) {
    FreecellPage.ended(code);
  },
});
