// The page around the game (built into freecell.js ahead of the program): the queue of key, tap and
// focus events that the program drains, the canvas, the sound voice, the system message box, the
// sent-away and ended overlays, and the device folder kept in the browser's IndexedDB.
var FreecellPage = (function () {
  'use strict';

  // The event kinds and flags of WebBackend.cpp's PageEvent.
  var KEY_DOWN = 1, KEY_UP = 2, FOCUS_LOST = 3, FOCUS_GAINED = 4, TAP = 5;
  var SHORTCUT_MODIFIER = 1;
  var EVENT_TEXT_BYTES = 32;
  // Keys the page leaves to the browser: moving the focus, reloading, full screen, its tools.
  var BROWSER_KEYS = { Tab: true, F5: true, F11: true, F12: true };
  // The device folder's lock: one tab at a time owns the files.
  var DEVICE_LOCK = 'tolvane-freecell-device';

  var page = {
    queue: [],
    firstFrameAt: 0,     // performance.now() of the first frame shown
    running: false,      // the program has started
    away: false,
    hasEnded: false,
  };
  var wakeWaiter = null;
  var wakeTimer = 0;
  var closeMessageBox = null;
  var releaseDeviceLock = null;
  var audio = null;
  var voice = null;
  var pictureWidth = 176, pictureHeight = 220;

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

  function post(kind, flags, key, code) {
    if (page.hasEnded) return;
    page.queue.push({ kind: kind, flags: flags, key: key || '', code: code || '' });
    wake();
  }

  page.waitForEvent = function (milliseconds, wakeUp) {
    if (page.queue.length > 0) {
      wakeUp();
      return;
    }
    wakeWaiter = wakeUp;
    wakeTimer = setTimeout(wake, milliseconds);
  };

  page.takeEvent = function (address) {
    var event = page.queue.shift();
    if (event === undefined) return 0;
    HEAP32[address >> 2] = event.kind;
    HEAP32[(address + 4) >> 2] = event.flags;
    stringToUTF8(event.key, address + 8, EVENT_TEXT_BYTES);
    stringToUTF8(event.code, address + 8 + EVENT_TEXT_BYTES, EVENT_TEXT_BYTES);
    return 1;
  };

  // --- input ----------------------------------------------------------------------------------------

  function onKeyDown(event) {
    if (closeMessageBox !== null || page.hasEnded) return;  // the dialog takes its own keys
    startAudio();
    var shortcut = event.ctrlKey || event.altKey || event.metaKey;
    if (!shortcut && !BROWSER_KEYS[event.key]) event.preventDefault();
    post(KEY_DOWN, shortcut ? SHORTCUT_MODIFIER : 0, event.key, event.code);
  }

  function onKeyUp(event) {
    if (page.hasEnded) return;
    post(KEY_UP, 0, event.key, event.code);
  }

  function onPointerDown(event) {
    startAudio();
    if (closeMessageBox !== null || page.hasEnded) return;
    event.preventDefault();
    element('display').focus();
    post(TAP, 0);
  }

  function onFocusChange() {
    var focused = document.visibilityState === 'visible' && document.hasFocus();
    post(focused ? FOCUS_GAINED : FOCUS_LOST, 0);
  }

  // --- the picture ----------------------------------------------------------------------------------

  // The largest whole number of device pixels per picture pixel that fits the window.
  function fitCanvas() {
    var canvas = element('display');
    var ratio = window.devicePixelRatio || 1;
    var scale = Math.max(1, Math.floor(Math.min(window.innerWidth * ratio / pictureWidth,
                                                window.innerHeight * ratio / pictureHeight)));
    canvas.style.width = (pictureWidth * scale / ratio) + 'px';
    canvas.style.height = (pictureHeight * scale / ratio) + 'px';
  }

  page.present = function (rgba, width, height) {
    var canvas = element('display');
    if (canvas.width !== width || canvas.height !== height || page.firstFrameAt === 0) {
      canvas.width = pictureWidth = width;
      canvas.height = pictureHeight = height;
      fitCanvas();
    }
    var pixels = new ImageData(new Uint8ClampedArray(rgba.buffer, rgba.byteOffset, rgba.length), width, height);
    canvas.getContext('2d').putImageData(pixels, 0, 0);
    if (page.firstFrameAt === 0) {
      page.firstFrameAt = performance.now();
      setStatus('');
    }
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

  page.play = function (bytes, sampleRate, channels, bitsPerSample) {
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
    source.start();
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

  // Loads the device folder from IndexedDB before the program starts. The program's file
  // replacement syncs it back (fsync stores the whole folder in one transaction).
  function mountDevice() {
    addRunDependency('device');
    whenDeviceIsOurs(function () {
      FS.mkdir('/device');
      FS.mount(IDBFS, {}, '/device');
      FS.syncfs(true, function (error) {
        if (error) {
          page.note('This browser keeps no files for this page: settings and records last only until it is closed.');
        }
        removeRunDependency('device');
      });
    });
  }

  // --- start ----------------------------------------------------------------------------------------

  page.mountDevice = mountDevice;
  page.focusChanged = onFocusChange;

  page.state = function () {
    return JSON.parse(UTF8ToString(Module['_freecell_state']()));
  };

  page.attach = function () {
    if (location.protocol === 'file:') {
      setStatus('Open this page through a web server: browsers do not load its program from a file.');
    }
    window.addEventListener('keydown', onKeyDown, true);
    window.addEventListener('keyup', onKeyUp, true);
    window.addEventListener('focus', onFocusChange);
    window.addEventListener('blur', onFocusChange);
    window.addEventListener('resize', fitCanvas);
    document.addEventListener('visibilitychange', onFocusChange);
    element('stage').addEventListener('pointerdown', onPointerDown);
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
  // A page opened in the background starts there.
  if (document.visibilityState !== 'visible' || !document.hasFocus()) FreecellPage.focusChanged();
};
Module['onAbort'] = function (what) {
  FreecellPage.note('The game stopped: ' + what);
};
