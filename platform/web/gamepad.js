// SPDX-License-Identifier: GPL-3.0-or-later
// Gamepads in the page (built into freecell.js ahead of the program): while one is connected, each
// frame of the browser looks at its buttons and left stick and tells the program what changed
// (FreecellPage.gamepad); PageGamepad.cpp plays them as the desktop's gamepad does.
(function () {
  'use strict';

  var STICK_ACROSS = 32, STICK_DOWN = 33;
  var BUTTONS = 17;   // the standard layout's
  var SLOTS = 8;
  // The stick pushed this far holds its direction, and lets go back under the lower mark, as the
  // desktop's (16000 and 12000 of 32767).
  var STICK_PRESS = 16000 / 32767, STICK_RELEASE = 12000 / 32767;

  var seen = {};      // by the pad's index: { buttons: [...], across: -1|0|1, down: -1|0|1 }
  var looking = false;

  function pads() {
    try { return navigator.getGamepads ? Array.prototype.slice.call(navigator.getGamepads()) : []; } catch (error) { return []; }
  }

  function direction(was, value) {
    if (value <= -STICK_PRESS) return -1;
    if (value >= STICK_PRESS) return 1;
    if (was < 0 && value <= -STICK_RELEASE) return -1;
    if (was > 0 && value >= STICK_RELEASE) return 1;
    return 0;
  }

  function look(pad) {
    var state = seen[pad.index] || (seen[pad.index] = { buttons: [], across: 0, down: 0 });
    for (var b = 0; b < BUTTONS && b < pad.buttons.length; ++b) {
      var pressed = pad.buttons[b].pressed ? 1 : 0;
      if (pressed !== (state.buttons[b] || 0)) {
        state.buttons[b] = pressed;
        FreecellPage.gamepad(pad.index, b, pressed);
      }
    }
    var across = direction(state.across, pad.axes[0] || 0);
    if (across !== state.across) FreecellPage.gamepad(pad.index, STICK_ACROSS, state.across = across);
    var down = direction(state.down, pad.axes[1] || 0);
    if (down !== state.down) FreecellPage.gamepad(pad.index, STICK_DOWN, state.down = down);
  }

  // What a pad pulled out still held comes up.
  function letGo(index) {
    var state = seen[index];
    if (!state) return;
    state.buttons.forEach(function (pressed, b) { if (pressed) FreecellPage.gamepad(index, b, 0); });
    if (state.across !== 0) FreecellPage.gamepad(index, STICK_ACROSS, 0);
    if (state.down !== 0) FreecellPage.gamepad(index, STICK_DOWN, 0);
    delete seen[index];
  }

  function frame() {
    var connected = pads().filter(function (pad) { return pad && pad.connected && pad.index < SLOTS; });
    connected.forEach(look);
    looking = connected.length > 0;
    // An idle page without a gamepad asks nothing of the browser's frames.
    if (looking) requestAnimationFrame(frame);
  }

  window.addEventListener('gamepadconnected', function () {
    if (!looking) {
      looking = true;
      requestAnimationFrame(frame);
    }
  });
  window.addEventListener('gamepaddisconnected', function (event) { letGo(event.gamepad.index); });
})();
