// SPDX-License-Identifier: GPL-3.0-or-later
// The game in headless Chromium, through the page as a player has it: scripted keys, clicks and taps
// whose canvas frames equal the native headless window pictures (also for a click after the game
// slept on a still board), settings and records kept across a reload and a browser restart, one tab
// at a time on the device folder, focus and visibility as the game's focus messages, sending the game
// away, the system message box as a page dialog, and sound after the first key.
// Run by CTest (tests/CMakeLists.txt); exits with 77, counted as skipped, only when Chromium cannot
// start on this machine.
'use strict';

const assert = require('assert');
const fs = require('fs');
const path = require('path');
const { test, before, after } = require('node:test');

const web = require('./support');

let site;
let browser;

before(async () => ({ site, browser } = await web.startSiteAndBrowser()));
after(() => web.stopSiteAndBrowser(site, browser));

// A fresh profile (an empty device folder) in its own browser context; the game alone, without the
// solver's panel (tests/web/kept.test.js tries the panel).
async function freshGame() {
  const context = await browser.createBrowserContext();
  const page = await web.openGame(context, `${site.url}?panel=off`);
  return { context, page };
}

// --- a scripted play, compared with the native program's frames -------------------------------------

// Display points of the table: anywhere on a column, and a free cell.
const column = (n) => ({ x: 5 + 21 * n + 10, y: 120 });
const freeCell = (n) => ({ x: 2 + 21 * n + 10, y: 38 });

// What the player does, step by step: keys, the mouse and a finger on the picture (at display points,
// or on a drawn key), waits, moments to compare, and moments when the page must have reached a state
// (the native run waits long enough instead).
const steps = [
  { shot: 'splash' },
  { until: 'the first deal has been played', test: (s) => s.screenState === 4, nativeWait: 5000 },
  { key: 'soft2' }, { shot: 'menu' },
  // Select Game: the number 1234, then OK twice (the warning, then the deal).
  { key: 'down' }, { key: 'down' }, { key: 'action' },
  ...Array(7).fill({ key: 'back' }),
  { key: '1' }, { key: '2' }, { key: '3' }, { key: '4' }, { wait: 300 },
  { key: 'soft1' }, { shot: 'warning' },
  { key: 'soft1' },
  { until: 'game 1234 has been dealt', inPlay: true, test: (s) => s.gameNumber === 1234, nativeWait: 5000 },
  { shot: 'dealt' },
  // A card to a free cell, a selection moved onto a column, and an undo.
  { key: 'right' }, { key: 'right' }, { key: '1' }, { shot: 'free-cell' },
  { key: 'left' }, { key: 'action' }, { key: 'right' }, { key: 'right' }, { key: 'right' }, { key: 'action' },
  { shot: 'moved' },
  // Ctrl+Z undoes, as key 7 does.
  { key: '7', browserKey: 'z', modifier: 'Control' }, { shot: 'undone' },
  // A double-click on the first column sends its ace home.
  { doubleClick: column(0) }, { shot: 'ace-home' },
  // A finger takes the three of diamonds to the second free cell; the drawn 7 undoes it.
  { tap: column(1) }, { tap: freeCell(1) }, { shot: 'tapped' },
  { drawnKey: '7' }, { shot: 'drawn-undo' },
  // The mouse carries the three of clubs, the last of the six cards of its column, over the table and
  // lets it go on the free cells.
  { press: { x: column(7).x, y: 56 + 13 * 5 + 8 } }, { move: { x: 120, y: 100 } }, { move: { x: 60, y: 70 } }, { shot: 'carried' },
  { move: freeCell(2) }, { release: freeCell(2) }, { shot: 'carried-to-cell' },
  // The options screen, a theme changed, and back to the table in that theme.
  { key: 'soft2' }, ...Array(4).fill({ key: 'down' }), { key: 'action' }, { shot: 'options' },
  { key: 'down' }, { key: 'down' }, { key: 'right' }, { shot: 'theme' }, { key: 'soft1' }, { shot: 'new-theme' },
];

function nativeScript(layout) {
  const window = (at) => web.displayPoint(layout, at);
  const lines = [];
  for (const step of steps) {
    if (step.key) lines.push(`key ${step.key}`);
    if (step.wait) lines.push(`wait ${step.wait}`);
    if (step.until) lines.push(`wait ${step.nativeWait}`);
    if (step.shot) lines.push('wait 1500', `shot-window ${step.shot}.png`);
    if (step.tap) lines.push(`touch ${window(step.tap).x} ${window(step.tap).y}`);
    if (step.doubleClick) lines.push(...Array(2).fill(`click ${window(step.doubleClick).x} ${window(step.doubleClick).y}`));
    if (step.drawnKey) lines.push(`click ${web.keyPoint(layout, step.drawnKey).x} ${web.keyPoint(layout, step.drawnKey).y}`);
    // The mouse comes to the card before its button goes down.
    if (step.press) lines.push(`pointer move ${step.press.x} ${step.press.y}`, `pointer down ${step.press.x} ${step.press.y}`);
    if (step.move) lines.push(`pointer move ${step.move.x} ${step.move.y}`);
    if (step.release) lines.push(`pointer up ${step.release.x} ${step.release.y}`);
  }
  return lines.join('\n') + '\n';
}

async function playStep(page, layout, step) {
  const onPage = (at) => web.pagePoint(page, web.displayPoint(layout, at));
  if (step.key) await web.pressKey(page, step.key, step.modifier, step.browserKey);
  if (step.wait) await web.sleep(step.wait);
  if (step.until) await (step.inPlay ? web.waitForPlay : web.waitForState)(page, step.test, step.until);
  if (step.tap) {
    const at = await onPage(step.tap);
    await web.twoFramesAfter(page, 'a tap', () => page.touchscreen.tap(at.x, at.y));
  }
  if (step.doubleClick) {
    const at = await onPage(step.doubleClick);
    await web.twoFramesAfter(page, 'a double-click', () => web.doubleClick(page, at));
  }
  if (step.drawnKey) {
    const at = await web.pagePoint(page, web.keyPoint(layout, step.drawnKey));
    await web.twoFramesAfter(page, `a click on the drawn ${step.drawnKey}`, () => web.clickAtOnce(page, at));
  }
  if (step.press) {
    const at = await onPage(step.press);
    await page.mouse.move(at.x, at.y);
    await page.mouse.down();
  }
  if (step.move) {
    const at = await onPage(step.move);
    await page.mouse.move(at.x, at.y);
  }
  if (step.release) await page.mouse.up();
}

test('a scripted play through the page shows the native program\'s window pictures, pixel for pixel', async () => {
  const layout = web.pictureLayout();
  const native = web.runNative(nativeScript(layout));
  const { context, page } = await freshGame();
  try {
    for (const step of steps) {
      await playStep(page, layout, step);
      if (step.shot) {
        const expected = web.readPng(path.join(native, `${step.shot}.png`));
        assert.strictEqual(expected.width, layout.width);
        const differing = await web.waitForFrame(page, expected);
        assert.strictEqual(differing, 0, `the canvas at "${step.shot}" differs from the native picture in ${differing} pixels`);
      }
    }
    const state = await web.state(page);
    assert.strictEqual(state.homeCells[0].length + state.homeCells[1].length + state.homeCells[2].length +
                       state.homeCells[3].length, 1, 'the ace went home');
    assert.strictEqual(state.freeCells.filter((card) => card !== null).length, 2, 'the carried card is on a free cell');
    const canvas = await page.$eval('#display', (element) => ({
      rendering: getComputedStyle(element).imageRendering,
      scale: parseFloat(getComputedStyle(element).width) * devicePixelRatio / element.width,
    }));
    assert.strictEqual(canvas.rendering, 'pixelated');
    assert.strictEqual(canvas.scale, 2, 'the phone at two pixels a pixel fills 800 x 900 best');
    assert.deepStrictEqual(page.problems, []);
  } finally {
    await context.close();
    fs.rmSync(native, { recursive: true, force: true });
  }
});

// --- a still board ----------------------------------------------------------------------------------

test('a still board sleeps with no timer set, and a click after the sleep shows the native picture', async () => {
  const layout = web.pictureLayout();
  const card = web.displayPoint(layout, { x: 15, y: 150 });  // the first column's bottom card
  // Game 1234 chosen on Select Game, as the scripted play does.
  const keys = ['soft2', 'down', 'down', 'action', ...Array(7).fill('back'), '1', '2', '3', '4'];
  const native = web.runNative(['wait 5000', ...keys.map((key) => `key ${key}`), 'wait 300', 'key soft1', 'key soft1',
                                'wait 5000', 'shot-window dealt.png', `click ${card.x} ${card.y}`, 'wait 1000',
                                'shot-window picked.png'].join('\n') + '\n');
  const { context, page } = await freshGame();
  try {
    await web.waitForPlay(page, () => true, 'the first deal');
    for (const key of keys) await web.pressKey(page, key);
    await web.sleep(300);
    await web.pressKey(page, 'soft1');
    await web.pressKey(page, 'soft1');
    await web.waitForPlay(page, (s) => s.gameNumber === 1234, 'game 1234 dealt');
    assert.strictEqual(await web.waitForFrame(page, web.readPng(path.join(native, 'dealt.png'))), 0, 'the dealt board');
    await web.waitForRest(page, 'on the dealt board');
    const asleep = await web.state(page);
    await web.sleep(2000);
    assert.strictEqual((await web.state(page)).frames, asleep.frames, 'no frame runs while the board is still');
    assert.strictEqual(await web.resting(page), true);
    const at = await web.pagePoint(page, card);
    await web.twoFramesAfter(page, 'a click after the sleep', () => page.mouse.click(at.x, at.y));
    assert.strictEqual(await web.waitForFrame(page, web.readPng(path.join(native, 'picked.png'))), 0, 'the card picked up');
    assert.deepStrictEqual((await web.state(page)).selection, { row: 1, column: 0 });
    await web.waitForRest(page, 'again after the click');
    assert.deepStrictEqual(page.problems, []);
  } finally {
    await context.close();
    fs.rmSync(native, { recursive: true, force: true });
  }
});

// --- the drawn phone and touch ------------------------------------------------------------------------

// The canvas's pixels in a window rectangle, as RGB.
async function areaOf(page, box) {
  const frame = await web.canvasFrame(page);
  const rgb = Buffer.alloc(box.width * box.height * 3);
  for (let y = 0; y < box.height; ++y) {
    frame.rgb.copy(rgb, y * box.width * 3, ((box.y + y) * frame.width + box.x) * 3, ((box.y + y) * frame.width + box.x + box.width) * 3);
  }
  return rgb;
}

test('a drawn key held repeats and lights, the cursor is a hand over it, L hides the legends, the wheel turns pages; skin=none is the bare display', async () => {
  const layout = web.pictureLayout();
  const { context, page } = await freshGame();
  try {
    const before = await web.waitForState(page, (s) => s.screenState === 4 && s.cursor.row === 1, 'the first deal');
    const right = layout.keys.right;
    const unlit = await areaOf(page, right);
    const at = await web.pagePoint(page, web.keyPoint(layout, 'right'));
    await page.mouse.move(at.x, at.y);
    assert.strictEqual(await page.$eval('#display', (element) => element.style.cursor), 'pointer');
    await page.mouse.down();
    // The press, then repeats from 400 ms on, every 80 ms (the cursor goes round the eight columns).
    const moved = (s) => (s.cursor.column - before.cursor.column + 8) % 8;
    await web.waitForState(page, (s) => moved(s) >= 2, 'the held key repeating');
    assert.ok(!unlit.equals(await areaOf(page, right)), 'the held key is lit');
    await web.framesAfter(page, 'the held key let go', () => page.mouse.up());
    const stopped = await web.state(page);
    await web.sleep(500);
    assert.deepStrictEqual((await web.state(page)).cursor, stopped.cursor, 'let go, the key repeats no more');
    assert.ok(unlit.equals(await areaOf(page, right)), 'let go, the key is dark again');

    // L hides the legends on the keys and shows them again; the display stays as it was.
    const whole = await web.canvasFrame(page);
    await page.keyboard.press('l');
    assert.ok(await web.waitForChange(page, whole) > 0, 'the legends are gone');
    await page.keyboard.press('l');
    assert.strictEqual(await web.waitForFrame(page, whole), 0, 'the legends are back');

    // The wheel over the display turns the rules' pages: towards the user the next one, away the one before.
    for (const key of ['soft2', 'down', 'down', 'down', 'down', 'down', 'action']) await web.pressKey(page, key);
    const rules = await web.waitForState(page, (s) => s.rulesPage === 0 && s.screenState !== 4, 'the rules');
    const middle = await web.pagePoint(page, web.displayPoint(layout, { x: 88, y: 110 }));
    await page.mouse.move(middle.x, middle.y);
    await page.mouse.wheel({ deltaY: 100 });
    await web.waitForState(page, (s) => s.rulesPage === 1, 'the next page of the rules');
    await page.mouse.wheel({ deltaY: -100 });
    await web.waitForState(page, (s) => s.rulesPage === 0, 'the first page again');
    assert.strictEqual((await web.state(page)).screenState, rules.screenState);
  } finally {
    await context.close();
  }

  // The address asks for the bare display: the canvas is the native program's at --skin none.
  const native = web.runNative('wait 1500\nshot-window splash.png\n', ['--skin', 'none']);
  const bare = await browser.createBrowserContext();
  try {
    const page = await web.openGame(bare, `${site.url}?skin=none&panel=off`);
    const expected = web.readPng(path.join(native, 'splash.png'));
    assert.strictEqual(expected.width, 176);
    assert.strictEqual(await web.waitForFrame(page, expected), 0, 'the bare splash');
    assert.deepStrictEqual(page.problems, []);
  } finally {
    await bare.close();
    fs.rmSync(native, { recursive: true, force: true });
  }
});

test('on a phone\'s touch screen the drawn phone fills it at a whole scale, fingers alone play, touch neither scrolls nor zooms', async () => {
  const layout = web.pictureLayout();
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    const problems = [];
    page.on('pageerror', (error) => problems.push(error.message));
    await page.setViewport({ width: 360, height: 740, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    await page.goto(`${site.url}?panel=off`, { waitUntil: 'load' });
    await web.waitForFirstFrame(page);
    const shown = await page.$eval('#display', (canvas) => ({
      width: canvas.width,
      cssWidth: parseFloat(getComputedStyle(canvas).width),
      stage: getComputedStyle(document.getElementById('stage')).touchAction,
      body: getComputedStyle(document.body).touchAction,
    }));
    assert.strictEqual(shown.width, 216, 'the drawn phone');
    assert.strictEqual(shown.cssWidth * 3 / shown.width, 5, 'five device pixels a pixel: 1080 device pixels wide');
    assert.strictEqual(shown.stage, 'none');
    assert.strictEqual(shown.body, 'none');
    await web.waitForState(page, (s) => s.screenState === 4, 'the first deal');

    // Fingers alone choose game 1234 on the drawn keys, as the scripted play does with keys.
    const tapKey = async (key) => {
      const at = await web.pagePoint(page, web.keyPoint(layout, key));
      await web.twoFramesAfter(page, `a tap on the drawn ${key}`, () => web.tapAtOnce(page, at));
    };
    for (const key of ['soft2', 'down', 'down', 'action', ...Array(7).fill('back'), '1', '2', '3', '4']) await tapKey(key);
    await web.sleep(300);
    await tapKey('soft1');
    await tapKey('soft1');
    await web.waitForPlay(page, (s) => s.gameNumber === 1234, 'game 1234 dealt');

    // A double tap sends the first column's ace home, though the finger landed a little off the first time.
    const ace = await web.pagePoint(page, web.displayPoint(layout, column(0)));
    const beside = await web.pagePoint(page, web.displayPoint(layout, { x: column(0).x + 4, y: column(0).y + 3 }));
    await web.doubleTap(page, beside, ace);
    await web.waitForState(page, (s) => s.homeCells.some((cards) => cards.length === 1), 'the ace sent home by a double tap');

    // A finger carries a card down the display and up to a free cell: the browser leaves the touch to
    // the game (it would take a pan for itself), and the page stays put.
    const dealt = await web.state(page);
    // On the column's exposed card: a press lifts the card pressed and those over it.
    const exposed = { x: column(1).x, y: 56 + 13 * (dealt.columns[1].length - 1) + 10 };
    const from = await web.pagePoint(page, web.displayPoint(layout, exposed));
    const low = await web.pagePoint(page, web.displayPoint(layout, { x: 100, y: 210 }));
    const to = await web.pagePoint(page, web.displayPoint(layout, freeCell(2)));
    const touch = await page.touchscreen.touchStart(from.x, from.y);
    for (const [a, b] of [[from, low], [low, to]]) {
      for (let step = 1; step <= 5; ++step) await touch.move(a.x + (b.x - a.x) * step / 5, a.y + (b.y - a.y) * step / 5);
    }
    await touch.end();
    await web.waitForState(page, (s) => s.columns[1].length === dealt.columns[1].length - 1, 'the card carried off its column');
    const view = await page.evaluate(() => ({ x: scrollX, y: scrollY, zoom: visualViewport.scale }));
    assert.deepStrictEqual(view, { x: 0, y: 0, zoom: 1 });
    assert.deepStrictEqual(problems, []);
  } finally {
    await context.close();
  }
});

// --- the device folder in IndexedDB ---------------------------------------------------------------

test('settings and records are kept across a reload and a browser restart; a second tab waits', async () => {
  const profile = web.scratchFolder('profile');
  let second = await web.launchBrowser(profile);
  assert.ok(second.browser, second.reason);
  try {
    let page = await web.openGame(second.browser, site.url);
    const first = await web.waitForState(page, (s) => s.screenState === 4, 'the first deal');
    // Sounds off in the options, then a new game from the menu: the first counts as lost.
    for (const key of ['soft2', 'down', 'down', 'down', 'down', 'action', 'right', 'soft1']) {
      await web.pressKey(page, key);
    }
    for (const key of ['soft2', 'action']) await web.pressKey(page, key);
    const changed = await web.waitForState(page, (s) => s.gamesPlayed === 1 && !s.soundsOn, 'sounds off and a lost game');
    assert.deepStrictEqual(changed.lostGames, [first.gameNumber]);

    // A reload saves on the way out (the page is hidden) and finds it all again.
    await page.reload({ waitUntil: 'load' });
    await web.waitForFirstFrame(page);
    let kept = await web.state(page);
    assert.strictEqual(kept.soundsOn, false);
    assert.strictEqual(kept.gamesPlayed, 1);
    assert.deepStrictEqual(kept.lostGames, [first.gameNumber]);
    assert.strictEqual(kept.savedGameNumber, 0);

    // A second tab does not start while this one has the device folder, and starts once it is closed.
    const other = await second.browser.newPage();
    await other.goto(site.url, { waitUntil: 'load' });
    await web.sleep(1500);
    assert.strictEqual(await other.evaluate(() => FreecellPage.running), false);
    assert.match(await other.$eval('#status', (element) => element.textContent), /open in another tab/);
    await page.close();
    await web.waitForFirstFrame(other);
    kept = await web.state(other);
    assert.deepStrictEqual(kept.lostGames, [first.gameNumber]);

    // Closing the browser and starting it again on the same profile.
    await second.browser.close();
    second = await web.launchBrowser(profile);
    assert.ok(second.browser, second.reason);
    page = await web.openGame(second.browser, site.url);
    kept = await web.state(page);
    assert.strictEqual(kept.soundsOn, false);
    assert.deepStrictEqual(kept.lostGames, [first.gameNumber]);
  } finally {
    if (second.browser) await second.browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
});

test('a page that dies in the middle of a save leaves the previous complete file', async () => {
  const fresh = await freshGame();
  const context = fresh.context;
  let page = fresh.page;
  try {
    const first = await web.waitForState(page, (s) => s.screenState === 4, 'the first deal');
    const hive = () => page.evaluate(() => FS.readFile('/device/registry.reg', { encoding: 'utf8' }));
    const before = await hive();
    // The page dies once the new hive's temporary file has been flushed, before its rename is.
    await page.evaluate(() => {
      const flush = IDBFS.syncfs;
      let temporaryFlushed = false;
      IDBFS.syncfs = (mount, populate, done) => {
        if (!populate && temporaryFlushed) for (;;) { /* stopped dead until the crash */ }
        if (FS.analyzePath('/device/registry.reg.tmp').exists) temporaryFlushed = true;
        flush(mount, populate, done);
      };
    });
    // A new game: the old one counts as lost, which is saved at once, and the page stops dead in that
    // save (so nothing waits for its frames here); the focus loss would save it too.
    await page.keyboard.press(web.browserKeys.soft1);
    const session = await page.createCDPSession();
    page.evaluate(() => {
      Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    }).catch(() => {});
    await web.sleep(1000);
    const crashed = new Promise((resolve) => page.once('error', resolve));
    session.send('Page.crash').catch(() => {});  // answered by no one: the page is gone
    await Promise.race([crashed, web.sleep(20000)]);
    page = await web.openGame(context, site.url);
    const after = await web.waitForState(page, (s) => s.screenState >= 1, 'the start');
    assert.strictEqual(await hive(), before, 'the hive is the one before the save');
    assert.deepStrictEqual(page.problems, []);
    assert.strictEqual(after.gamesPlayed, 0);
    assert.strictEqual(after.gameNumber, first.gameNumber);
    assert.deepStrictEqual(after.systemBoxes, []);
    assert.deepStrictEqual(after.messages, [], 'no configuration error');
  } finally {
    await context.close();
  }
});

// --- focus, visibility and the background -------------------------------------------------------------

test('visibility is the game\'s focus: hidden it saves and sleeps, shown it wakes; sent away, a key brings it back', async () => {
  const { context, page } = await freshGame();
  try {
    await web.waitForState(page, (s) => s.screenState === 4, 'the first deal');
    // The tab hidden: the game sleeps and saves; it shows its last frame as it was. Shown again, it wakes.
    await page.evaluate(() => {
      Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    let now = await web.waitForState(page, (s) => s.suspended, 'sleep while hidden');
    assert.strictEqual(await page.$eval('#away', (element) => element.hidden), true);
    await page.evaluate(() => {
      Object.defineProperty(document, 'visibilityState', { value: 'visible', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    // Shown again within the frame that took its hiding, the game wakes in that frame and, its board
    // still, may begin no frame more.
    now = await web.waitForState(page, (s) => !s.suspended, 'waking when shown');

    // Back sends the game away: the last frame dimmed, with how to return; focus alone does not.
    await page.keyboard.press('Escape');
    await web.waitForState(page, (s) => s.suspended, 'sent away');
    assert.strictEqual(await page.$eval('#away', (element) => element.hidden), false);
    assert.strictEqual(await page.$eval('#away', (element) => element.textContent), 'press a key or tap to return');
    assert.strictEqual(await page.$eval('#display', (element) => element.classList.contains('dimmed')), true);
    await page.evaluate(() => window.dispatchEvent(new Event('focus')));
    await web.sleep(300);
    assert.strictEqual((await web.state(page)).suspended, true);
    const away = await web.state(page);
    // A key returns and is not played; a tap would do the same.
    await page.keyboard.press('ArrowRight');
    now = await web.waitForState(page, (s) => !s.suspended, 'back from away');
    assert.deepStrictEqual(now.cursor, away.cursor, 'the key that brings it back is not played');
    assert.strictEqual(await page.$eval('#away', (element) => element.hidden), true);
    await page.keyboard.press('Escape');
    await web.waitForState(page, (s) => s.suspended, 'sent away again');
    await page.mouse.click(400, 450);
    await web.waitForState(page, (s) => !s.suspended, 'back from away by a tap');
  } finally {
    await context.close();
  }
});

// --- the system message box and sound ---------------------------------------------------------------

test('a system message box is a dialog in the page, answered by OK; sound starts with the first key', async () => {
  const { context, page } = await freshGame();
  try {
    assert.strictEqual(await page.evaluate(() => FreecellPage.audioState()), 'none', 'no sound before a gesture');
    await page.keyboard.press('ArrowLeft');
    assert.strictEqual(await page.evaluate(() => FreecellPage.audioState()), 'running');

    // The card pictures gone from the device: the game reports it at start and goes on.
    await page.evaluate(() => new Promise((resolve, reject) => {
      FS.unlink('/device/IPSM/Program Files/Vantrel Works/Tolvane/Freecell_Images.bmp');
      FreecellPage.storeDevice((error) => (error ? reject(error) : resolve()));
    }));
    await page.reload({ waitUntil: 'load' });
    await page.waitForSelector('#message-box[open]', { timeout: 30000 });
    assert.strictEqual(await page.$eval('#message-caption', (element) => element.textContent), 'ERROR!');
    assert.strictEqual(await page.$eval('#message-text', (element) => element.textContent),
                       'Files missing - Reinstall application');
    await page.keyboard.press('Enter');
    await page.waitForSelector('#message-box:not([open])');
    await web.waitForFirstFrame(page);
    const now = await web.waitForState(page, (s) => s.screenState === 4, 'the game going on');
    assert.strictEqual(now.systemBoxes.length, 1);
  } finally {
    await context.close();
  }
});
