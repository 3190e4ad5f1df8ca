// The game in headless Chromium, through the page as a player has it: scripted keys whose canvas
// frames equal the native headless shots, settings and records kept across a reload and a browser
// restart, one tab at a time on the device folder, focus and visibility as the game's focus messages,
// sending the game away, the system message box as a page dialog, and sound after the first key.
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

before(async () => {
  site = await web.serveSite();
  const launched = await web.launchBrowser();
  if (launched.browser === null) {
    console.log(`SKIPPED: the browser tests need headless Chromium, which cannot start here: ${launched.reason}`);
    process.exit(web.SKIPPED);
  }
  browser = launched.browser;
});

after(async () => {
  if (browser) await browser.close();
  if (site) site.close();
});

// A fresh profile (an empty device folder) in its own browser context.
async function freshGame() {
  const context = await browser.createBrowserContext();
  const page = await web.openGame(context, site.url);
  return { context, page };
}

// --- a scripted play, compared with the native program's frames -------------------------------------

// What the player does, step by step: keys, waits, moments to compare, and moments when the page must
// have reached a state (the native run waits long enough instead).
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
  { until: 'game 1234 has been dealt', test: (s) => s.screenState === 4 && s.gameNumber === 1234, nativeWait: 5000 },
  { shot: 'dealt' },
  // A card to a free cell, a selection moved onto a column, and an undo.
  { key: 'right' }, { key: 'right' }, { key: '1' }, { shot: 'free-cell' },
  { key: 'left' }, { key: 'action' }, { key: 'right' }, { key: 'right' }, { key: 'right' }, { key: 'action' },
  { shot: 'moved' },
  { key: '7' }, { shot: 'undone' },
  // The options screen, a theme changed, and back to the table in that theme.
  { key: 'soft2' }, ...Array(4).fill({ key: 'down' }), { key: 'action' }, { shot: 'options' },
  { key: 'down' }, { key: 'down' }, { key: 'right' }, { shot: 'theme' }, { key: 'soft1' }, { shot: 'new-theme' },
];

function nativeScript() {
  const lines = [];
  for (const step of steps) {
    if (step.key) lines.push(`key ${step.key}`);
    if (step.wait) lines.push(`wait ${step.wait}`);
    if (step.until) lines.push(`wait ${step.nativeWait}`);
    if (step.shot) lines.push('wait 1500', `shot ${step.shot}.png`);
  }
  return lines.join('\n') + '\n';
}

test('a scripted play through the page shows the native program\'s frames, pixel for pixel', async () => {
  const native = web.runNative(nativeScript());
  const { context, page } = await freshGame();
  try {
    for (const step of steps) {
      if (step.key) await web.pressKey(page, step.key);
      if (step.wait) await web.sleep(step.wait);
      if (step.until) await web.waitForState(page, step.test, step.until);
      if (step.shot) {
        const expected = web.readPng(path.join(native, `${step.shot}.png`));
        assert.strictEqual(expected.width, 176);
        const differing = await web.waitForFrame(page, expected);
        assert.strictEqual(differing, 0, `the canvas at "${step.shot}" differs from the native frame in ${differing} pixels`);
      }
    }
    const canvas = await page.$eval('#display', (element) => ({
      rendering: getComputedStyle(element).imageRendering,
      scale: parseFloat(getComputedStyle(element).width) * devicePixelRatio / element.width,
    }));
    assert.strictEqual(canvas.rendering, 'pixelated');
    assert.ok(Number.isInteger(canvas.scale) && canvas.scale >= 1, `the canvas is scaled by ${canvas.scale}`);
    assert.deepStrictEqual(page.problems, []);
  } finally {
    await context.close();
    fs.rmSync(native, { recursive: true, force: true });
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
    await web.pressKey(page, 'soft1');  // a new game: the old one counts as lost, and the focus loss saves
    const session = await page.createCDPSession();
    page.evaluate(() => window.dispatchEvent(new Event('blur'))).catch(() => {});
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

test('focus and visibility are the game\'s focus messages; sent away, a key brings it back', async () => {
  const { context, page } = await freshGame();
  try {
    await web.waitForState(page, (s) => s.screenState === 4, 'the first deal');
    // Another window takes the focus: the game sleeps and saves; it shows its last frame as it was.
    await page.evaluate(() => window.dispatchEvent(new Event('blur')));
    let now = await web.waitForState(page, (s) => s.suspended, 'sleep on focus loss');
    assert.strictEqual(await page.$eval('#away', (element) => element.hidden), true);
    const framesAsleep = now.frames;
    await page.evaluate(() => window.dispatchEvent(new Event('focus')));
    now = await web.waitForState(page, (s) => !s.suspended && s.frames > framesAsleep, 'waking on focus');

    // The tab hidden and shown again.
    await page.evaluate(() => {
      Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    await web.waitForState(page, (s) => s.suspended, 'sleep while hidden');
    await page.evaluate(() => {
      Object.defineProperty(document, 'visibilityState', { value: 'visible', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    await web.waitForState(page, (s) => !s.suspended, 'waking when shown');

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
