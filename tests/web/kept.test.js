// SPDX-License-Identifier: GPL-3.0-or-later
// The page a player keeps, in headless Chromium: a link to a deal (?game=N) and the address following
// the deal in play; the game in progress resumed after a reload and a browser restart, with undo back
// to the deal; a page opened in a background tab drawing its first frame when brought forward, and a
// page that only lost the keys playing on; the solver's panel against the native program, and its
// Winnable deals only kept across a reload.
// Run by CTest (tests/CMakeLists.txt); exits with 77, counted as skipped, only when Chromium cannot
// start on this machine.
'use strict';

const assert = require('assert');
const fs = require('fs');
const { test, before, after } = require('node:test');

const web = require('./support');

let site;
let browser;

before(async () => ({ site, browser } = await web.startSiteAndBrowser()));
after(() => web.stopSiteAndBrowser(site, browser));

const dealOf = (s) => ({ columns: s.columns, freeCells: s.freeCells, homeCells: s.homeCells });
const gameOf = (s) => ({ gameNumber: s.gameNumber, ...dealOf(s), historyPosition: s.historyPosition,
                         historyLength: s.historyLength, historySize: s.historySize });
const recordsOf = (s) => ({ gamesPlayed: s.gamesPlayed, gamesWon: s.gamesWon, lostGames: s.lostGames.slice().sort(),
                            wonGames: s.wonGames });

// Eleven moves of deal 1234 (an ace sent home by the automatic play among them), the last one undone.
const elevenMoves = [
  '3',
  'down', 'left', 'left', 'action', 'right', 'action',
  'right', 'right', 'right', 'right', 'action', 'left', 'left', 'left', 'left', 'action',
  'left', '1',
  'down', 'right', 'right', '1',
  'down', 'right', '1',
  'down', '1',
  'left', 'left', 'action', 'down', 'right', 'action',
  'right', 'right', 'right', 'action', 'right', 'action',
  'left', 'left', 'left', 'left', 'action', 'right', 'right', 'right', 'action',
  '7',
];

const addressOf = (page) => page.evaluate(() => location.search);

// Presses the phone key and waits until the main loop has begun three more frames (or has taken it and
// sleeps again on the still board). A key that reaches the page just after a frame's last look at its
// events is taken a frame later: two frames may then catch it in the middle of the move it makes, and
// the next key would share its frame (where the fixed poll order, not the order pressed, decides).
async function press(page, name) {
  await web.framesAfter(page, `the key ${name}`, () => page.keyboard.press(web.browserKeys[name]), 3);
}

// The same tab goes to another address of the game (the one before saves on its way out, as for a
// reload), and shows its first frame.
async function visit(page, url) {
  await page.goto(url, { waitUntil: 'load' });
  await web.waitForFirstFrame(page);
}

test('?game=N deals game N as Select Game would, the address follows the deal in play, a bad value is noted and ignored', async () => {
  const context = await browser.createBrowserContext();
  try {
    const page = await web.openGame(context, `${site.url}?game=617`);
    let now = await web.waitForPlay(page, (s) => s.gameNumber === 617, 'game 617 dealt');
    assert.strictEqual(now.gamesPlayed, 0, 'nothing was in progress: nothing is counted');
    assert.strictEqual(await addressOf(page), '?game=617');

    // A new game: the address follows it, and the phone counts the game abandoned.
    await press(page, 'soft1');
    now = await web.waitForPlay(page, (s) => s.gameNumber !== 617, 'a new deal');
    const next = now.gameNumber;
    await page.waitForFunction((n) => location.search === `?game=${n}`, { timeout: 60000 }, next);
    assert.deepStrictEqual(recordsOf(now), { gamesPlayed: 1, gamesWon: 0, lostGames: [617], wonGames: [] });

    // A value that is no game number: noted, and the game in progress goes on.
    await visit(page, `${site.url}?game=12x`);
    now = await web.waitForPlay(page, (s) => true, 'the game in progress');
    assert.strictEqual(now.gameNumber, next);
    assert.match(await page.$eval('#note', (element) => element.textContent), /game=12x is not a game number from 0 to 999999/);
    await page.waitForFunction((n) => location.search === `?game=${n}`, { timeout: 60000 }, next);
    for (const bad of ['1000000', '-5', '']) {
      await visit(page, `${site.url}?game=${bad}`);
      now = await web.waitForPlay(page, (s) => true, `the game in progress after game=${bad}`);
      assert.strictEqual(now.gameNumber, next, `game=${bad}`);
    }

    // Another deal asked for while a game is in progress: abandoned there, it counts as lost.
    await visit(page, `${site.url}?game=0&skin=none`);
    now = await web.waitForPlay(page, (s) => s.gameNumber === 0, 'game 0 dealt');
    assert.deepStrictEqual(recordsOf(now), { gamesPlayed: 2, gamesWon: 0, lostGames: [617, next].sort(), wonGames: [] });
    assert.strictEqual(await addressOf(page), '?game=0&skin=none', 'the rest of the address is kept');
    assert.deepStrictEqual(page.problems, []);
  } finally {
    await context.close();
  }
});

test('the game in progress is resumed after a reload and a browser restart, and undoes back to the deal', async () => {
  const profile = web.scratchFolder('profile');
  let launched = await web.launchBrowser(profile);
  assert.ok(launched.browser, launched.reason);
  try {
    let page = await web.openGame(launched.browser, `${site.url}?game=1234`);
    const dealt = await web.waitForPlay(page, (s) => s.gameNumber === 1234, 'game 1234 dealt');
    for (const key of elevenMoves) await press(page, key);
    const left = await web.state(page);
    assert.strictEqual(left.historySize, 11, JSON.stringify(left));
    assert.strictEqual(left.historyPosition, 9);

    // A reload: the same deal with every move, not a fresh deal.
    await page.reload({ waitUntil: 'load' });
    await web.waitForFirstFrame(page);
    let resumed = await web.waitForPlay(page, (s) => s.historySize > 0, 'the game resumed after the reload');
    assert.deepStrictEqual(gameOf(resumed), gameOf(left));
    assert.deepStrictEqual(recordsOf(resumed), recordsOf(dealt));

    // The browser closed and started again, on the bare address.
    await launched.browser.close();
    launched = await web.launchBrowser(profile);
    assert.ok(launched.browser, launched.reason);
    page = await web.openGame(launched.browser, site.url);
    resumed = await web.waitForPlay(page, (s) => s.historySize > 0, 'the game resumed after the restart');
    assert.deepStrictEqual(gameOf(resumed), gameOf(left));
    assert.strictEqual(await addressOf(page), '?game=1234');
    for (let i = 0; i < 12; ++i) await press(page, '7');
    const undone = await web.state(page);
    assert.strictEqual(undone.historyPosition, -1);
    assert.deepStrictEqual(dealOf(undone), dealOf(dealt), 'undone back to the deal');
    await press(page, '9');
    assert.strictEqual((await web.state(page)).historyPosition, 0, 'and redone from there');
    assert.deepStrictEqual(page.problems, []);
  } finally {
    if (launched.browser) await launched.browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
});

test('a page opened in a background tab draws its first frame when brought forward; one that lost the keys plays on', async () => {
  const context = await browser.createBrowserContext();
  try {
    const front = await context.newPage();
    await front.goto('about:blank');
    const page = await context.newPage();
    const problems = [];
    page.on('pageerror', (error) => problems.push(error.message));
    await page.setViewport({ width: 800, height: 900 });
    await front.bringToFront();
    await page.goto(site.url, { waitUntil: 'load' });
    assert.strictEqual(await page.evaluate(() => document.visibilityState), 'hidden');
    await page.waitForFunction(() => window.FreecellPage && FreecellPage.running, { timeout: 60000, polling: 100 });
    await web.waitForState(page, (s) => s.suspended, 'asleep in the background');
    assert.strictEqual(await page.evaluate(() => FreecellPage.firstFrameAt), 0, 'nothing drawn while hidden');

    await page.bringToFront();
    await web.waitForFirstFrame(page);
    const shown = await web.waitForState(page, (s) => !s.suspended, 'awake when shown');
    assert.strictEqual(await page.$eval('#status', (element) => element.hidden), true, 'no "Loading..." left');

    // Another window takes the keys: the page, still shown, plays on without a focus loss (on the
    // still board it sleeps, not sent to the background).
    await page.evaluate(() => window.dispatchEvent(new Event('blur')));
    for (const until = Date.now() + 20000; Date.now() < until; await web.sleep(40)) {
      if ((await web.state(page)).frames > shown.frames + 20 || await web.resting(page)) break;
    }
    assert.strictEqual((await web.state(page)).suspended, false);
    assert.deepStrictEqual(problems, []);
  } finally {
    await context.close();
  }
});

// --- offline and installable ---------------------------------------------------------------------

// Waits until the service worker controls the page: its files are all kept by then.
async function whenKeptOffline(page) {
  await page.waitForFunction(() => navigator.serviceWorker && navigator.serviceWorker.controller !== null,
                             { timeout: 60000, polling: 100 });
  return page.evaluate(() => navigator.serviceWorker.ready.then((registration) => registration.active.state));
}

// Cuts the network of the page and of its service worker through the DevTools protocol.
async function cutTheNetwork(context, page) {
  const offline = { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 };
  await page.setOfflineMode(true);
  const worker = await context.waitForTarget((target) => target.type() === 'service_worker', { timeout: 30000 });
  const session = await worker.createCDPSession();
  await session.send('Network.enable');
  await session.send('Network.emulateNetworkConditions', offline);
}

test('the page is installable, and a second visit starts and resumes its game with the network cut', async () => {
  const own = await web.serveSite();
  // A profile of its own: Chromium installs no app from an incognito context.
  const profile = web.scratchFolder('profile');
  const launched = await web.launchBrowser(profile);
  assert.ok(launched.browser, launched.reason);
  const context = launched.browser.defaultBrowserContext();
  try {
    const page = await web.openGame(context, own.url);
    assert.strictEqual(await whenKeptOffline(page), 'activated');

    // Chromium's own installability check, and the manifest as it reads it.
    const session = await page.createCDPSession();
    const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
    assert.deepStrictEqual(installabilityErrors, []);
    const manifest = await session.send('Page.getAppManifest');
    assert.deepStrictEqual(manifest.errors, []);
    const parsed = JSON.parse(manifest.data);
    assert.strictEqual(parsed.display, 'standalone');
    assert.deepStrictEqual(parsed.icons.map((icon) => `${icon.sizes} ${icon.purpose}`),
                           ['192x192 any', '512x512 any', '512x512 maskable']);

    const before = await web.waitForPlay(page, () => true, 'the first deal');
    await press(page, '1');
    const moved = await web.waitForState(page, (s) => s.historySize >= 1, 'a card to a free cell');

    await cutTheNetwork(context, page);
    own.close();
    await page.reload({ waitUntil: 'load' });
    await web.waitForFirstFrame(page);
    const resumed = await web.waitForPlay(page, (s) => s.historySize === moved.historySize, 'the game resumed offline');
    assert.strictEqual(resumed.gameNumber, before.gameNumber);
    assert.deepStrictEqual(dealOf(resumed), dealOf(moved));
    assert.deepStrictEqual(page.problems.filter((problem) => !/ERR_INTERNET_DISCONNECTED/.test(problem)), []);
  } finally {
    await launched.browser.close();
    own.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
});

test('a new build is taken at the next load, and the page says so once', async () => {
  const folder = web.scratchFolder('site');
  fs.cpSync(web.siteDir, folder, { recursive: true });
  const own = await web.serveSite(folder);
  const context = await browser.createBrowserContext();
  try {
    const page = await web.openGame(context, own.url);
    await whenKeptOffline(page);
    const first = await page.evaluate(() => FreecellOffline.build);
    assert.match(first, /^[0-9a-f]{16}$/);
    assert.strictEqual(await page.$eval('#note', (element) => element.textContent), '');

    // Another build on the server: its page names another build, and so does its service worker.
    const next = 'feedfacefeedface';
    for (const name of ['index.html', 'service-worker.js']) {
      const file = `${folder}/${name}`;
      fs.writeFileSync(file, fs.readFileSync(file, 'utf8').split(first).join(next));
    }
    await page.reload({ waitUntil: 'load' });
    await web.waitForFirstFrame(page);
    assert.strictEqual(await page.evaluate(() => FreecellOffline.build), next);
    assert.match(await page.$eval('#note', (element) => element.textContent), /brought up to date \(build feedfacefeedface\)/);
    // The new worker keeps the new build alone.
    await page.waitForFunction((build) => caches.keys().then((names) => names.join() === `tolvane-freecell-${build}`),
                               { timeout: 30000, polling: 200 }, next);

    await page.reload({ waitUntil: 'load' });
    await web.waitForFirstFrame(page);
    assert.strictEqual(await page.evaluate(() => FreecellOffline.build), next);
    assert.strictEqual(await page.$eval('#note', (element) => element.textContent), '', 'said once only');
    assert.deepStrictEqual(page.problems, []);
  } finally {
    await context.close();
    own.close();
    fs.rmSync(folder, { recursive: true, force: true });
  }
});

// --- the solver's panel ----------------------------------------------------------------------------

const childProcess = require('child_process');
const path = require('path');

function nativeLayoutWithPanel() {
  const run = childProcess.spawnSync(web.nativeProgram, ['--print-layout', '--panel', 'on'], { encoding: 'utf8' });
  if (run.status !== 0) throw new Error(`--print-layout ended with ${run.status}: ${run.stderr}`);
  return JSON.parse(run.stdout);
}

// The native program headless with the panel on the deal: the keys, a click on the Hint button, then
// its window picture and the assist command's answer. Answers the folder.
function nativeHint(gameNumber, keys, hintAt) {
  const folder = web.scratchFolder('native');
  const run = (script) => {
    fs.writeFileSync(path.join(folder, 'script.txt'), script);
    const ran = childProcess.spawnSync(web.nativeProgram, ['--headless', '--script', 'script.txt', '--root', 'device', '--panel', 'on'],
                                       { cwd: folder, encoding: 'utf8' });
    if (ran.status !== 0) throw new Error(`the native program ended with ${ran.status}: ${ran.stderr}`);
  };
  run('wait 100\n');
  const hive = path.join(folder, 'device/registry.reg');
  const number = gameNumber.toString(16).padStart(8, '0');
  fs.writeFileSync(hive, fs.readFileSync(hive, 'utf8').replace(/"GameNum"=dword:[0-9a-f]{8}/, `"GameNum"=dword:${number}`));
  run(['wait 12000', ...keys.map((key) => `key ${key}`), 'assist assist.json', `click ${hintAt.x} ${hintAt.y}`,
       'shot-window hint.png', ''].join('\n'));
  return folder;
}

const shownVerdicts = { winnable: 'Winnable', unknown: 'Too hard to tell' };

test('the solver\'s panel beside the display gives the native assist\'s verdict and hint for three positions, drawn as the desktop draws it', async () => {
  const layout = nativeLayoutWithPanel();
  const hintButton = { x: layout.panel.x + 40, y: layout.panel.y + 100 };
  const positions = [
    { game: 617, keys: [] },
    { game: 617, keys: ['1', 'right', 'right', '1', 'down', '3'] },
    // Three moves into deal 1234. (Some positions only Freecell Solver finds a line from, which the
    // desktop asks after our own search and the page, which has only our own search, does not; eight
    // moves later in this game is one: the page says "Too hard to tell" there.)
    { game: 1234, keys: elevenMoves.slice(0, 17) },
  ];
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  page.problems = [];
  page.on('pageerror', (error) => page.problems.push(error.message));
  await page.setViewport({ width: 800, height: 900 });
  try {
    for (const position of positions) {
      const native = nativeHint(position.game, position.keys, hintButton);
      try {
        const assist = JSON.parse(fs.readFileSync(path.join(native, 'assist.json'), 'utf8'));
        await visit(page, `${site.url}?game=${position.game}`);
        await web.waitForPlay(page, (s) => s.gameNumber === position.game && s.historySize === 0, `game ${position.game} dealt`);
        for (const key of position.keys) await press(page, key);
        assert.strictEqual(await page.$eval('#display', (canvas) => canvas.width), layout.width, 'the panel beside');
        const judged = await page.waitForFunction(() => FreecellPage.panel().shown && FreecellPage.panel().verdict !== 'Thinking...',
                                                  { timeout: 60000, polling: 50 });
        await judged.dispose();
        assert.strictEqual((await page.evaluate(() => FreecellPage.panel())).verdict, shownVerdicts[assist.verdict]);
        const at = await web.pagePoint(page, hintButton);
        await web.twoFramesAfter(page, 'a click on Hint', () => page.mouse.click(at.x, at.y));
        const panel = await page.evaluate(() => FreecellPage.panel());
        assert.deepStrictEqual(panel.hint, assist.hint, `the hint of game ${position.game} after ${position.keys.length} keys`);
        const expected = web.readPng(path.join(native, 'hint.png'));
        assert.strictEqual(await web.waitForFrame(page, expected), 0, 'the page\'s picture is the desktop window\'s');
      } finally {
        fs.rmSync(native, { recursive: true, force: true });
      }
    }
    assert.deepStrictEqual(page.problems, []);
  } finally {
    await context.close();
  }
});

test('on a phone the panel lies under the display, and its keys and buttons work there', async () => {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    await page.goto(`${site.url}?game=617`, { waitUntil: 'load' });
    await web.waitForFirstFrame(page);
    await web.waitForPlay(page, (s) => s.gameNumber === 617, 'game 617 dealt');
    const shown = await page.$eval('#display', (canvas) => ({ width: canvas.width, height: canvas.height }));
    assert.deepStrictEqual(shown, { width: 216, height: 400 + 4 + 60 + 4 }, 'the drawn phone, the panel\'s bar under it');
    await page.waitForFunction(() => FreecellPage.panel().verdict === 'Winnable', { timeout: 60000, polling: 50 });
    // A tap on Hint (the bar's first button, the bar in the middle under the phone).
    const at = await web.pagePoint(page, { x: (216 - 176) / 2 + 30, y: 404 + 30 });
    await web.twoFramesAfter(page, 'a tap on Hint', () => page.touchscreen.tap(at.x, at.y));
    assert.notStrictEqual((await page.evaluate(() => FreecellPage.panel())).hint, null);
    // S plays the winning line through the game's own keys, and S again stops it.
    await page.keyboard.press('s');
    await web.waitForState(page, (s) => s.historySize >= 3, 'Solve playing its line');
    const stopped = await web.framesAfter(page, 'S again', () => page.keyboard.press('s'), 3);
    await web.sleep(1500);
    assert.ok((await web.state(page)).historySize <= stopped.historySize + 1, 'Solve stopped');
  } finally {
    await context.close();
  }
});

test('Winnable deals only, set on the page, is kept for the next visit, as the desktop keeps it', async () => {
  const context = await browser.createBrowserContext();
  try {
    const page = await web.openGame(context, `${site.url}?game=617`);
    await web.waitForPlay(page, (s) => s.gameNumber === 617, 'game 617 dealt');
    const choice = () => page.evaluate(() => FreecellPage.panel().winnableOnly);
    const kept = () => page.evaluate(() => localStorage.getItem('tolvane-freecell-desktop.conf'));
    assert.strictEqual(await choice(), false, 'off at first');
    for (const on of [true, false]) {
      await page.keyboard.press('w');
      await page.waitForFunction((wanted) => FreecellPage.panel().winnableOnly === wanted, { timeout: 20000, polling: 50 }, on);
      assert.match(await kept(), new RegExp(`^winnable-deals-only=${on}$`, 'm'));
      await page.reload({ waitUntil: 'load' });
      await web.waitForFirstFrame(page);
      await web.waitForPlay(page, (s) => true, 'the game after the reload');
      await page.waitForFunction(() => FreecellPage.panel().shown, { timeout: 20000, polling: 50 });
      assert.strictEqual(await choice(), on, `${on ? 'on' : 'off'} again after the reload`);
    }
    assert.deepStrictEqual(page.problems, []);
  } finally {
    await context.close();
  }
});

// --- full screen and gamepads ------------------------------------------------------------------------

test('the page\'s control and F11 take it to full screen and back; a gamepad plays the desktop\'s keys', async () => {
  const context = await browser.createBrowserContext();
  try {
    const page = await web.openGame(context, `${site.url}?game=1234&panel=off`);
    await web.waitForPlay(page, (s) => s.gameNumber === 1234, 'game 1234 dealt');
    const control = await page.$('#full-screen');
    assert.strictEqual(await control.evaluate((element) => element.hidden), false);
    await control.click();
    await page.waitForFunction(() => document.fullscreenElement !== null &&
                               document.getElementById('full-screen').getAttribute('aria-pressed') === 'true',
                               { timeout: 60000 });
    await page.keyboard.press('F11');
    await page.waitForFunction(() => document.fullscreenElement === null, { timeout: 60000 });
    await page.keyboard.press('F11');
    await page.waitForFunction(() => document.fullscreenElement !== null, { timeout: 60000 });
    await page.keyboard.press('F11');
    await page.waitForFunction(() => document.fullscreenElement === null, { timeout: 60000 });

    // A gamepad of the standard layout, as the browser's Gamepad API shows it. A button pressed or the
    // stick pushed is let go for the page's next look after the one that saw it: a busy machine, which
    // answers the test late, must not hold it down long enough to repeat (400 ms).
    await page.evaluate(() => {
      const pad = { index: 0, connected: true, mapping: 'standard', axes: [0, 0, 0, 0],
                    buttons: Array.from({ length: 17 }, () => ({ pressed: false, value: 0 })) };
      let letGo = null;  // for after the look that sees the push
      window.padSettled = true;  // the page has looked at the pad let go again
      window.padPush = (button, axis) => {
        if (button !== null) pad.buttons[button].pressed = true;
        if (axis !== null) pad.axes[0] = axis;
        padSettled = false;
        letGo = () => {
          if (button !== null) pad.buttons[button].pressed = false;
          if (axis !== null) pad.axes[0] = 0.1;
        };
      };
      navigator.getGamepads = () => {
        const seen = JSON.parse(JSON.stringify(pad));
        if (letGo) {
          letGo();
          letGo = null;
        } else {
          padSettled = true;
        }
        return [seen, null, null, null];
      };
      window.dispatchEvent(Object.assign(new Event('gamepadconnected'), { gamepad: pad }));
    });
    const push = async (what, button, axis = null) => {
      await web.framesAfter(page, what, () => page.evaluate((b, a) => padPush(b, a), button, axis), 3);
      await page.waitForFunction(() => padSettled, { timeout: 30000, polling: 50 });
    };
    const start = await web.state(page);
    // Y sends the first column's ace of clubs home, as on the desktop; the stick to the right moves the cursor.
    await push('Y', 3);
    let now = await web.waitForState(page, (s) => s.homeCells.some((cards) => cards.length === 1), 'the ace home by Y');
    assert.deepStrictEqual(now.cursor, { row: 0, column: 4 });
    await push('down on the pad', 13);
    await push('the stick right', null, 0.9);
    now = await web.state(page);
    assert.deepStrictEqual(now.cursor, { row: 1, column: 5 });
    // The left shoulder undoes.
    await push('LB', 4);
    now = await web.state(page);
    assert.strictEqual(now.historyPosition, -1);
    assert.deepStrictEqual(now.columns, start.columns);
    assert.deepStrictEqual(page.problems, []);
  } finally {
    await context.close();
  }
});
