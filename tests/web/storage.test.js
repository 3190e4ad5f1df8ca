// SPDX-License-Identifier: GPL-3.0-or-later
// The page's stored files in headless Chromium: a damaged file repaired by the page's own Repair
// (keeping every readable setting and record) where the desktop names a command; a journal entry that
// cannot be read dropped and told, the rest laid; storage too full to keep a change told on the page
// with the old files kept; and a change made with Options' Done kept through a crash of the page.
// Run by CTest (tests/CMakeLists.txt); exits with 77, counted as skipped, only when Chromium cannot
// start on this machine.
'use strict';

const assert = require('assert');
const { test, before, after } = require('node:test');

const web = require('./support');

let site;
let browser;

before(async () => ({ site, browser } = await web.startSiteAndBrowser()));
after(() => web.stopSiteAndBrowser(site, browser));

const RECORDS = '/device/IPSM/Program Files/Vantrel Works/Tolvane/GamesWon.txt';
const JOURNAL = 'tolvane-freecell-device-journal';

// A fresh profile in its own browser context, played on: sounds off in the options, and a new game
// from the menu, so that the first counts as lost.
async function playedGame() {
  const context = await browser.createBrowserContext();
  const page = await web.openGame(context, site.url);
  const first = await web.waitForState(page, (s) => s.screenState === 4, 'the first deal');
  for (const key of ['soft2', 'down', 'down', 'down', 'down', 'action', 'right', 'soft1', 'soft2', 'action']) {
    await web.pressKey(page, key);
  }
  await web.waitForState(page, (s) => s.gamesPlayed === 1 && !s.soundsOn, 'sounds off and a lost game');
  return { context, page, first };
}

// Quits with the hash key, so that nothing is saved again on the way out, and waits for the files to
// be stored.
async function quit(page) {
  await page.keyboard.press('F9');
  await page.waitForFunction(() => FreecellPage.hasEnded, { timeout: 30000 });
  await page.evaluate(() => new Promise((resolve, reject) => FreecellPage.storeDevice((e) => (e ? reject(e) : resolve()))));
}

const note = (page) => page.$eval('#note', (element) => element.textContent);

test('a damaged stored file is repaired by the page\'s own Repair, keeping every readable setting and record', async () => {
  const { context, page, first } = await playedGame();
  try {
    await quit(page);
    // The installer's key goes from the stored registry: the phone's reinstall message.
    await page.evaluate(() => new Promise((resolve, reject) => {
      const hive = FS.readFile('/device/registry.reg', { encoding: 'utf8' });
      FS.writeFile('/device/registry.reg', hive.replace(/"InstallDir"=.*\n/, ''));
      FreecellPage.storeDevice((error) => (error ? reject(error) : resolve()));
    }));
    const logged = [];
    page.on('console', (message) => logged.push(message.text()));
    await page.reload({ waitUntil: 'load' });
    await page.waitForSelector('#message-box[open]', { timeout: 30000 });
    assert.strictEqual(await page.$eval('#message-text', (element) => element.textContent),
                       'Configuration Error. Please reinstall application!');
    await page.keyboard.press('Enter');
    await page.waitForSelector('#repair-button', { visible: true, timeout: 30000 });
    const offer = await page.$eval('#repair', (element) => element.textContent);
    assert.match(offer, /keeps every setting and record/);
    assert.ok(!logged.some((line) => line.includes('--reinstall')), `a command the browser cannot run: ${logged.join(' | ')}`);

    await page.click('#repair-button');
    await page.waitForNavigation({ waitUntil: 'load' }).catch(() => {});
    await web.waitForFirstFrame(page);
    const repaired = await web.waitForState(page, (s) => s.screenState === 4, 'the game after the repair');
    assert.deepStrictEqual(repaired.systemBoxes, []);
    assert.strictEqual(repaired.soundsOn, false);
    assert.strictEqual(repaired.gamesPlayed, 1);
    assert.deepStrictEqual(repaired.lostGames, [first.gameNumber]);
    assert.match(await note(page), /put back the installer's key/);
    assert.strictEqual(await page.$('#repair'), null);

    await page.reload({ waitUntil: 'load' });
    await web.waitForFirstFrame(page);
    assert.deepStrictEqual((await web.waitForState(page, (s) => s.screenState >= 3, 'a start')).systemBoxes, []);
  } finally {
    await context.close();
  }
});

test('a journal entry that cannot be read is dropped and told, and the rest of the journal is laid', async () => {
  const { context, page, first } = await playedGame();
  try {
    await quit(page);
    // A record file kept in the journal, won game 77 added, beside an entry that is no base64.
    await page.evaluate((records, journal) => {
      const bytes = FS.readFile(records);
      const numbers = new Int32Array(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.length));
      const won = numbers[0], lost = numbers[1];
      const file = new Int32Array(2 + won + 1 + lost);
      file[0] = won + 1;
      file[1] = lost;
      file.set(numbers.subarray(2, 2 + won), 2);
      file[2 + won] = 77;
      file.set(numbers.subarray(2 + won), 3 + won);
      const text = String.fromCharCode.apply(null, new Uint8Array(file.buffer));
      localStorage.setItem(journal, JSON.stringify([
        { path: '/device/registry.reg', time: Date.now(), bytes: '%%% not base64 %%%' },
        { path: records, time: Date.now(), bytes: btoa(text) },
      ]));
    }, RECORDS, JOURNAL);
    await page.reload({ waitUntil: 'load' });
    await web.waitForFirstFrame(page);
    const now = await web.waitForState(page, (s) => s.screenState === 4, 'the game after the journal');
    assert.deepStrictEqual(now.wonGames, [77]);
    assert.deepStrictEqual(now.lostGames, [first.gameNumber]);
    assert.strictEqual(now.soundsOn, false, 'the stored registry is kept where its journal entry was dropped');
    assert.match(await note(page), /could not be read and was dropped \(registry\.reg\)/);
  } finally {
    await context.close();
  }
});

test('storage too full to keep a change is told on the page, and the files stored before are kept', async () => {
  const { context, page } = await playedGame();
  const session = await page.createCDPSession();
  try {
    // No room in localStorage for the journal, nor in IndexedDB: their writes are refused as a browser
    // refuses them over its quota (which headless Chromium does not enforce on demand).
    await page.evaluate(() => {
      const full = () => { throw new DOMException('The quota has been exceeded.', 'QuotaExceededError'); };
      Storage.prototype.setItem = full;
      IDBObjectStore.prototype.put = full;
    });
    // Sounds on again in the options: Done keeps it at once, which the storage cannot take.
    for (const key of ['soft2', 'down', 'down', 'down', 'down', 'action', 'right', 'soft1']) await web.pressKey(page, key);
    await page.waitForFunction(() => /storage for this page is full/.test(document.getElementById('note').textContent),
                               { timeout: 30000 });
    // The page dies; what was stored before is what it finds.
    const crashed = new Promise((resolve) => page.once('error', resolve));
    session.send('Page.crash').catch(() => {});
    await Promise.race([crashed, web.sleep(20000)]);
    const again = await web.openGame(context, site.url);
    const kept = await web.waitForState(again, (s) => s.screenState >= 3, 'the start');
    assert.strictEqual(kept.soundsOn, false);
    assert.strictEqual(kept.gamesPlayed, 1);
  } finally {
    await context.close();
  }
});

test('a change made with Options\' Done is kept through a crash of the page', async () => {
  const context = await browser.createBrowserContext();
  let page = await web.openGame(context, site.url);
  try {
    await web.waitForState(page, (s) => s.screenState === 4, 'the first deal');
    const storedSpeed = () => page.evaluate(() => /"AnimationSpeed"=dword:(\w+)/.exec(FS.readFile('/device/registry.reg', { encoding: 'utf8' }))[1]);
    assert.strictEqual(await storedSpeed(), '00000006');
    for (const key of ['soft2', 'down', 'down', 'down', 'down', 'action', 'down', 'right', 'soft1']) await web.pressKey(page, key);
    // Kept without the page losing the focus or being hidden.
    await page.waitForFunction(() => localStorage.getItem('tolvane-freecell-device-journal') === null &&
                               /"AnimationSpeed"=dword:00000007/.test(FS.readFile('/device/registry.reg', { encoding: 'utf8' })),
                               { timeout: 30000 });
    const session = await page.createCDPSession();
    const crashed = new Promise((resolve) => page.once('error', resolve));
    session.send('Page.crash').catch(() => {});
    await Promise.race([crashed, web.sleep(20000)]);
    page = await web.openGame(context, site.url);
    const kept = await web.waitForState(page, (s) => s.screenState >= 3, 'the start');
    assert.strictEqual(kept.animationSpeed, 7);
  } finally {
    await context.close();
  }
});
