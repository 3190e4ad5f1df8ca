// SPDX-License-Identifier: GPL-3.0-or-later
// The page around the game (built into freecell.js ahead of the program): the queue of key, pointer,
// focus and resize events that the program drains, the canvas that shows the window picture, the
// sound voice, the system message box, the sent-away and ended overlays, and the device folder kept
// in the browser's IndexedDB.
var FreecellPage = (function () {
  'use strict';

  // The event kinds and flags of WebBackend.cpp's PageEvent.
  var KEY_DOWN = 1, KEY_UP = 2, FOCUS_LOST = 3, FOCUS_GAINED = 4, TAP = 5;
  var POINTER_DOWN = 6, POINTER_MOVE = 7, POINTER_UP = 8, POINTER_LEFT = 9, POINTER_CANCELLED = 10, WHEEL = 11;
  var VIEWPORT_CHANGED = 12, KEYS_LOST = 13, NUDGE = 14, GAMEPAD = 15;
  var SHORTCUT_MODIFIER = 1, REPEAT = 2, FINGER = 4, CTRL = 8, ALT_OR_META = 16, SHIFT = 32;
  // The desktop's shortcuts that the game takes from the browser (undo and redo).
  var GAME_SHORTCUTS = { z: true, y: true };
  var EVENT_TEXT_BYTES = 32;
  // The skins the address may ask for (?skin=phone, landscape or none), and the solver's panel
  // (?panel=on or ?panel=off), as freecell_page_viewport answers them.
  var ASKED_SKINS = { phone: 1, none: 2, landscape: 3 };
  var ASKED_PANELS = { on: 1, off: 2 };
  // How far the wheel turns for one step, by its deltaMode: pixels, lines, pages.
  var WHEEL_STEP = [100, 3, 1];
  // Keys the page leaves to the browser: moving the focus, reloading, full screen, its tools.
  var BROWSER_KEYS = { Tab: true, F5: true, F11: true, F12: true };
  // The device folder's lock: one tab at a time owns the files.
  var DEVICE_LOCK = 'tolvane-freecell-device';

  var page = {
    queue: [],
    hidden: false,       // the page is hidden or being left
    firstFrameAt: 0,     // performance.now() of the first frame shown
    running: false,      // the program has started
    away: false,
    hasEnded: false,
    resting: false,      // the game sleeps on a still board until an event (or its next change) comes
  };
  var wakeWaiter = null;
  var wakeTimer = 0;
  var closeMessageBox = null;
  var releaseDeviceLock = null;
  var audio = null;
  var voice = null;
  var pointerHeld = -1;   // the pointer that presses on the picture
  var wheelTurned = 0;    // wheel steps not yet whole

  function element(id) { return document.getElementById(id); }

  function setStatus(text) {
    var status = element('status');
    status.textContent = text;
    status.hidden = text === '';
  }

  page.note = function (text) { element('note').textContent = text; };

  // --- the queue and the program's wait -------------------------------------------------------------

  function wake() {
    if (wakeWaiter === null) return;
    var waiter = wakeWaiter;
    wakeWaiter = null;
    clearTimeout(wakeTimer);
    waiter();
  }

  function post(kind, flags, key, code, x, y, steps) {
    if (page.hasEnded) return;
    page.queue.push({ kind: kind, flags: flags, key: key || '', code: code || '', x: x || 0, y: y || 0,
                      steps: steps || 0, time: performance.now() });
    wake();
  }

  // The program's sleeps. A page being hidden or left does not sleep: what the game does on its way
  // out (its save on the focus loss) must be done before the browser may end the page.
  var sleeper = null;
  var sleepTimer = 0;

  function endSleep() {
    if (sleeper === null) return;
    var waiter = sleeper;
    sleeper = null;
    clearTimeout(sleepTimer);
    waiter();
  }

  page.sleep = function (milliseconds, wakeUp) {
    if (page.hidden) {
      wakeUp();
      return;
    }
    sleeper = wakeUp;
    sleepTimer = setTimeout(endSleep, milliseconds);
  };

  page.waitForEvent = function (milliseconds, wakeUp) {
    if (page.queue.length > 0) {
      wakeUp();
      return;
    }
    wakeWaiter = wakeUp;
    if (milliseconds >= 0) wakeTimer = setTimeout(wake, milliseconds);
  };

  // Something came beside the page's own events (the solver's verdict): the program looks at once.
  page.nudge = function () { post(NUDGE, 0); };
  // A gamepad's control changed (gamepad.js): a button pressed (1) or let go (0), the stick -1, 0, 1.
  page.gamepad = function (pad, control, value) {
    startAudio();
    post(GAMEPAD, value, '', '', pad, control);
  };

  page.takeEvent = function (address) {
    var event = page.queue.shift();
    if (event === undefined) return 0;
    HEAP32[address >> 2] = event.kind;
    HEAP32[(address + 4) >> 2] = event.flags;
    HEAP32[(address + 8) >> 2] = event.x;
    HEAP32[(address + 12) >> 2] = event.y;
    HEAP32[(address + 16) >> 2] = event.steps;
    HEAPU32[(address + 20) >> 2] = Math.floor(event.time);
    stringToUTF8(event.key, address + 24, EVENT_TEXT_BYTES);
    stringToUTF8(event.code, address + 24 + EVENT_TEXT_BYTES, EVENT_TEXT_BYTES);
    return 1;
  };

  // --- input ----------------------------------------------------------------------------------------

  function onKeyDown(event) {
    if (closeMessageBox !== null || page.hasEnded) return;  // the dialog takes its own keys
    startAudio();
    var shortcut = event.ctrlKey || event.altKey || event.metaKey;
    var gameShortcut = event.ctrlKey && !event.altKey && !event.metaKey && GAME_SHORTCUTS[event.key.toLowerCase()];
    if ((!shortcut && !BROWSER_KEYS[event.key]) || gameShortcut) event.preventDefault();
    var flags = (shortcut ? SHORTCUT_MODIFIER : 0) | (event.repeat ? REPEAT : 0) | (event.ctrlKey ? CTRL : 0) |
                (event.altKey || event.metaKey ? ALT_OR_META : 0) | (event.shiftKey ? SHIFT : 0);
    post(KEY_DOWN, flags, event.key, event.code);
  }

  function onKeyUp(event) {
    if (page.hasEnded) return;
    post(KEY_UP, 0, event.key, event.code);
  }

  // The mouse, a finger or a pen on the picture, in the picture's own pixels: the program's window
  // input makes them drawn keys pressed or the stylus on the display, as the desktop window's mouse.
  // One pointer at a time plays, as the phone had one stylus.
  function picturePoint(event) {
    var canvas = element('display');
    var box = canvas.getBoundingClientRect();
    return { x: Math.floor((event.clientX - box.left) * canvas.width / box.width),
             y: Math.floor((event.clientY - box.top) * canvas.height / box.height) };
  }

  function postPointer(kind, event, steps) {
    var at = picturePoint(event);
    // The moves between two looks at the queue count as the last of them.
    var last = page.queue[page.queue.length - 1];
    if (kind === POINTER_MOVE && last !== undefined && last.kind === POINTER_MOVE) page.queue.pop();
    post(kind, event.pointerType === 'touch' ? FINGER : 0, '', '', at.x, at.y, steps);
  }

  function onPointerDown(event) {
    startAudio();
    if (closeMessageBox !== null || page.hasEnded) return;
    event.preventDefault();
    var canvas = element('display');
    canvas.focus();
    if (event.target !== canvas) {
      post(TAP, 0);  // beside the picture: only a game sent away hears it
      return;
    }
    if (!event.isPrimary || event.button !== 0 || pointerHeld !== -1) return;
    pointerHeld = event.pointerId;
    // The stroke goes on when the pointer leaves the picture, as on the desktop.
    try { canvas.setPointerCapture(event.pointerId); } catch (error) { /* gone already */ }
    postPointer(POINTER_DOWN, event);
  }

  function onPointerMove(event) {
    if (pointerHeld !== -1 ? event.pointerId !== pointerHeld : !event.isPrimary) return;
    postPointer(POINTER_MOVE, event);
  }

  function onPointerUp(event) {
    if (event.pointerId !== pointerHeld) return;
    pointerHeld = -1;
    postPointer(POINTER_UP, event);
  }

  // The browser took the pointer for itself (a system gesture, the touch went elsewhere).
  function onPointerCancel(event) {
    if (event.pointerId !== pointerHeld) return;
    pointerHeld = -1;
    post(POINTER_CANCELLED, 0);
  }

  function onPointerLeave() {
    if (pointerHeld === -1) post(POINTER_LEFT, 0);
  }

  function onWheel(event) {
    event.preventDefault();
    if (closeMessageBox !== null || page.hasEnded) return;
    // Positive turned away from the user, as the game counts it.
    wheelTurned -= event.deltaY / (WHEEL_STEP[event.deltaMode] || WHEEL_STEP[0]);
    var steps = wheelTurned > 0 ? Math.floor(wheelTurned) : Math.ceil(wheelTurned);
    if (steps === 0) return;
    wheelTurned -= steps;
    postPointer(WHEEL, event, steps);
  }

  // Another window or the address bar took the keys: the game goes on, as a visible page should; only
  // the keys held down are let go, since their release will not reach the page.
  function onBlur() { post(KEYS_LOST, 0); }

  // Hidden, or left for another page (pagehide comes first then): the game saves at once.
  function onHidden() {
    page.hidden = true;
    endSleep();
    post(FOCUS_LOST, 0);
  }

  function onVisibilityChange() {
    if (document.visibilityState !== 'visible') {
      onHidden();
      return;
    }
    page.hidden = false;
    post(FOCUS_GAINED, 0);
  }

  function onPageShow() {
    if (document.visibilityState === 'visible') page.hidden = false;
  }

  // --- the picture ----------------------------------------------------------------------------------

  // What the program fits the picture to: the browser window in device pixels, the skin asked for, and
  // whether a finger is the pointer (the drawn keys then carry the phone's own names).
  page.viewport = function () {
    var ratio = window.devicePixelRatio || 1;
    var address = new URLSearchParams(location.search);
    var touch = window.matchMedia !== undefined && window.matchMedia('(pointer: coarse)').matches;
    return { width: Math.floor(window.innerWidth * ratio), height: Math.floor(window.innerHeight * ratio),
             asked: ASKED_SKINS[address.get('skin')] || 0, panel: ASKED_PANELS[address.get('panel')] || 0,
             touch: touch ? 1 : 0 };
  };

  function onResize() { post(VIEWPORT_CHANGED, 0); }

  // The picture's size, shown at a whole number of device pixels a pixel without smoothing.
  page.layOut = function (width, height, scale) {
    var canvas = element('display');
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
    var ratio = window.devicePixelRatio || 1;
    canvas.style.width = (width * scale / ratio) + 'px';
    canvas.style.height = (height * scale / ratio) + 'px';
    page.scale = scale;
  };

  // Paints the changed part of the picture.
  page.present = function (rgba, width, height, x, y, w, h) {
    var canvas = element('display');
    if (canvas.width !== width || canvas.height !== height) page.layOut(width, height, page.scale || 1);
    var pixels = new ImageData(new Uint8ClampedArray(rgba.buffer, rgba.byteOffset, rgba.length), width, height);
    canvas.getContext('2d').putImageData(pixels, 0, 0, x, y, w, h);
    if (page.firstFrameAt === 0) {
      page.firstFrameAt = performance.now();
      setStatus('');
    }
  };

  page.showCursor = function (hand) {
    element('display').style.cursor = hand ? 'pointer' : '';
  };

  page.showAway = function (away) {
    page.away = away;
    element('display').classList.toggle('dimmed', away);
    element('away').hidden = !away;
  };

  page.ended = function () {
    page.hasEnded = true;
    page.running = false;
    page.stop();
    element('display').classList.add('dimmed');
    element('away').hidden = true;
    setStatus('Freecell has ended. Reload the page to play again.');
    if (releaseDeviceLock !== null) releaseDeviceLock();
  };

  // --- sound: one voice, as the phone has ------------------------------------------------------------

  // Browsers start sound only from a key or a tap.
  function startAudio() {
    if (audio === null) {
      var Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return;
      audio = new Context();
    }
    if (audio.state === 'suspended') audio.resume();
  }

  page.stop = function () {
    if (voice === null) return;
    try { voice.stop(); } catch (error) { /* already over */ }
    voice = null;
  };

  // The sound starts delay milliseconds from now (a click given its moment after the key it answers).
  page.play = function (bytes, sampleRate, channels, bitsPerSample, delay) {
    if (audio === null || audio.state !== 'running' || channels < 1) return;
    page.stop();
    var sampleBytes = bitsPerSample / 8;
    var frames = Math.floor(bytes.length / (channels * sampleBytes));
    if (frames === 0 || (sampleBytes !== 1 && sampleBytes !== 2)) return;
    var buffer;
    try {
      buffer = audio.createBuffer(channels, frames, sampleRate);
    } catch (error) {
      return;  // a rate the browser cannot take: silent, as the desktop without a device
    }
    var view = new DataView(bytes.buffer, bytes.byteOffset, bytes.length);
    for (var channel = 0; channel < channels; ++channel) {
      var samples = buffer.getChannelData(channel);
      for (var i = 0; i < frames; ++i) {
        var at = (i * channels + channel) * sampleBytes;
        samples[i] = sampleBytes === 1 ? (view.getUint8(at) - 128) / 128 : view.getInt16(at, true) / 32768;
      }
    }
    var source = audio.createBufferSource();
    source.buffer = buffer;
    source.connect(audio.destination);
    source.onended = function () { if (voice === source) voice = null; };
    source.start(audio.currentTime + (delay || 0) / 1000);
    voice = source;
  };

  // --- the system message box -----------------------------------------------------------------------

  page.showMessageBox = function (caption, text, done) {
    var dialog = element('message-box');
    element('message-caption').textContent = caption;
    element('message-text').textContent = text;
    closeMessageBox = function () {
      closeMessageBox = null;
      element('display').focus();
      done();
    };
    dialog.showModal();
    element('message-ok').focus();
  };

  function onMessageBoxClosed() {
    if (closeMessageBox !== null) closeMessageBox();
  }

  // --- the device folder ----------------------------------------------------------------------------

  // Runs start once this tab owns the device folder. A second tab waits for the first to close
  // rather than let two copies overwrite each other's files.
  function whenDeviceIsOurs(start) {
    if (!navigator.locks) {
      start();
      return;
    }
    var hold = function () {
      return new Promise(function (release) {
        releaseDeviceLock = release;
        start();
      });
    };
    navigator.locks.request(DEVICE_LOCK, { ifAvailable: true }, function (lock) {
      if (lock !== null) return hold();
      setStatus('Freecell is open in another tab of this browser. It starts here when that tab is closed.');
      navigator.locks.request(DEVICE_LOCK, function () {
        setStatus('Loading\u2026');
        return hold();
      });
      return undefined;
    });
  }

  // The device folder lives in IndexedDB. IndexedDB only stores asynchronously, and a page that is
  // reloaded or closed gets no time for that: so each flush of a file (the game's atomic replacement
  // flushes the new file, then the folder after the rename) first writes the files changed since the
  // last store into a journal in localStorage, which the browser keeps at once, and answers; the
  // folder is then stored into IndexedDB (one transaction: all or nothing), and the journal dropped.
  // A start lays the journal over what IndexedDB holds. Either way the files are as at a flush, so a
  // reload in the middle of a save finds the previous complete file, or the new one.
  var DEVICE = '/device';
  var JOURNAL = 'tolvane-freecell-device-journal';
  var storeToIndexedDB = null;   // IDBFS's own store
  var storedUpTo = 0;            // files changed before this (Date.now()) are in IndexedDB
  var journalWrittenAt = -1;
  var storing = false;
  var storeAgain = false;

  function filesOf(folder, changedSince, into) {
    FS.readdir(folder).forEach(function (name) {
      if (name === '.' || name === '..') return;
      var path = folder + '/' + name;
      var info = FS.stat(path);
      if (FS.isDir(info.mode)) filesOf(path, changedSince, into);
      else if (FS.isFile(info.mode) && info.mtime.getTime() >= changedSince) into.push({ path: path, time: info.mtime.getTime() });
    });
    return into;
  }

  function toBase64(bytes) {
    var text = '';
    for (var at = 0; at < bytes.length; at += 0x8000) {
      text += String.fromCharCode.apply(null, bytes.subarray(at, at + 0x8000));
    }
    return btoa(text);
  }

  function fromBase64(text) {
    var binary = atob(text);
    var bytes = new Uint8Array(binary.length);
    for (var i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
    return bytes;
  }

  function writeJournal() {
    var files = filesOf(DEVICE, storedUpTo, []).map(function (file) {
      return { path: file.path, time: file.time, bytes: toBase64(FS.readFile(file.path)) };
    });
    try {
      localStorage.setItem(JOURNAL, JSON.stringify(files));
      journalWrittenAt = Date.now();
    } catch (error) {
      // No room, or no storage at all: IndexedDB alone keeps the files.
    }
  }

  // An entry that cannot be read is dropped and told (FreecellRepair, repair.js); the others are laid.
  function applyJournal() {
    var files;
    try {
      files = JSON.parse(localStorage.getItem(JOURNAL) || '[]');
      if (!Array.isArray(files)) throw new Error('not a list');
    } catch (error) {
      files = [];
      FreecellRepair.journalEntryDropped('');
    }
    files.forEach(function (file) {
      try {
        if (typeof file.path !== 'string' || file.path.indexOf(DEVICE + '/') !== 0) throw new Error('outside the device');
        var bytes = fromBase64(file.bytes);
        var folder = file.path.substring(0, file.path.lastIndexOf('/'));
        FS.mkdirTree(folder);
        FS.writeFile(file.path, bytes);
        FS.utime(file.path, file.time, file.time);
      } catch (error) {
        FreecellRepair.journalEntryDropped(file && typeof file.path === 'string' ? file.path : '');
      }
    });
    return files.length > 0;
  }

  var deviceMount = null;
  var whenStored = [];

  function storeDevice(mount) {
    if (storing) {
      storeAgain = true;
      return;
    }
    storing = true;
    var started = Date.now();
    storeToIndexedDB(mount, false, function (error) {
      storing = false;
      if (!storeAgain) whenStored.splice(0).forEach(function (callback) { callback(error); });
      FreecellRepair.stored(error);
      if (!error) {
        storedUpTo = started;
        if (journalWrittenAt < started) {
          try { localStorage.removeItem(JOURNAL); } catch (ignored) { /* nothing to drop */ }
        }
      }
      if (storeAgain) {
        storeAgain = false;
        storeDevice(mount);
      }
    });
  }

  // What a flush (fsync) of a file in the device folder does.
  function flushDevice(mount, populate, done) {
    if (populate) {
      storeToIndexedDB(mount, populate, done);
      return;
    }
    writeJournal();
    storeDevice(mount);
    done(null);
  }

  // Stores the device folder into IndexedDB now; the callback has the error, or null.
  page.storeDevice = function (callback) {
    whenStored.push(callback);
    storeDevice(deviceMount);
  };

  // Loads the device folder before the program starts.
  function mountDevice() {
    addRunDependency('device');
    whenDeviceIsOurs(function () {
      FS.mkdir(DEVICE);
      var mount = deviceMount = FS.mount(IDBFS, {}, DEVICE).mount;
      storeToIndexedDB = IDBFS.syncfs;
      IDBFS.syncfs = flushDevice;
      FS.syncfs(true, function (error) {
        if (error) {
          page.note('This browser keeps no files for this page: settings and records last only until it is closed.');
        }
        if (applyJournal()) storeDevice(mount);
        else storedUpTo = Date.now();
        removeRunDependency('device');
      });
    });
  }

  // --- start ----------------------------------------------------------------------------------------

  page.mountDevice = mountDevice;

  // A page opened in the background starts asleep, as a window without the focus would, and draws
  // its first frame when shown; one that is shown plays, with the keys or without.
  page.startInFocusOrNot = function () {
    if (document.visibilityState !== 'visible') post(FOCUS_LOST, 0);
  };

  page.audioState = function () { return audio === null ? 'none' : audio.state; };

  page.state = function () {
    return JSON.parse(UTF8ToString(Module['_freecell_state']()));
  };

  page.panel = function () {
    return JSON.parse(UTF8ToString(Module['_freecell_panel']()));
  };

  page.attach = function () {
    if (location.protocol === 'file:') {
      setStatus('Open this page through a web server: browsers do not load its program from a file.');
    }
    window.addEventListener('keydown', onKeyDown, true);
    window.addEventListener('keyup', onKeyUp, true);
    window.addEventListener('blur', onBlur);
    window.addEventListener('resize', onResize);
    document.addEventListener('visibilitychange', onVisibilityChange);
    window.addEventListener('pagehide', onHidden);
    window.addEventListener('pageshow', onPageShow);
    var stage = element('stage'), canvas = element('display');
    stage.addEventListener('pointerdown', onPointerDown);
    canvas.addEventListener('pointermove', onPointerMove);
    canvas.addEventListener('pointerup', onPointerUp);
    canvas.addEventListener('pointercancel', onPointerCancel);
    canvas.addEventListener('pointerleave', onPointerLeave);
    canvas.addEventListener('wheel', onWheel, { passive: false });
    // A long press is a held key or a held card, not the browser's menu.
    canvas.addEventListener('contextmenu', function (event) { event.preventDefault(); });
    var asked = new URLSearchParams(location.search).get('skin');
    if (asked !== null && !ASKED_SKINS[asked]) page.note('skin=' + asked + ' is not phone, landscape or none: the page chooses.');
    element('message-box').addEventListener('close', onMessageBoxClosed);
    element('message-box').addEventListener('cancel', function (event) {
      event.preventDefault();  // Escape answers the box as OK does
      element('message-box').close();
    });
    element('display').focus();
  };

  return page;
})();

Module['preRun'] = (Module['preRun'] || []).concat([function () {
  FreecellPage.attach();
  FreecellPage.mountDevice();
}]);
Module['onRuntimeInitialized'] = function () {
  FreecellPage.running = true;
  FreecellPage.startInFocusOrNot();
};
Module['onAbort'] = function (what) {
  FreecellPage.note('The game stopped: ' + what);
};
