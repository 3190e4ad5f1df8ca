// SPDX-License-Identifier: GPL-3.0-or-later
// What the browser tests and the page benchmark share: a static server for build-web/site, headless
// Chromium through puppeteer-core, the running game's state and canvas, and native headless runs of
// the same keys to compare with.
'use strict';

const childProcess = require('child_process');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');

const puppeteer = require('puppeteer-core');
const { PNG } = require('pngjs');

const sourceDir = path.resolve(__dirname, '../..');
const siteDir = path.resolve(process.env.FREECELL_WEB_SITE || path.join(sourceDir, 'build-web/site'));
const nativeProgram = process.env.FREECELL_BINARY || path.join(sourceDir, 'build/freecell');
const chromiumPath = process.env.CHROMIUM || '/usr/bin/chromium';

// The exit status that CTest counts as a skipped test.
const SKIPPED = 77;

const sleep = (milliseconds) => new Promise((resolve) => setTimeout(resolve, milliseconds));

// Scratch folders (browser profiles, sites, native pictures) are removed when the process ends, so
// that runs leave nothing behind in the temporary folder.
const scratchFolders = [];
process.on('exit', () => {
  for (const folder of scratchFolders) fs.rmSync(folder, { recursive: true, force: true });
});

function scratchFolder(name) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), `freecell-${name}-`));
  scratchFolders.push(folder);
  return folder;
}

// --- the site --------------------------------------------------------------------------------------

const contentTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
};

// Serves the site's files (or those of another folder) on 127.0.0.1 at a free port, as any static
// host would; counts the bytes sent.
function serveSite(folder = siteDir) {
  return new Promise((resolve, reject) => {
    const sent = {};
    const server = http.createServer((request, response) => {
      const name = new URL(request.url, 'http://localhost').pathname.replace(/\/$/, '/index.html');
      const file = path.join(folder, path.normalize(name));
      if (!file.startsWith(folder + path.sep)) {
        response.writeHead(403).end();
        return;
      }
      fs.readFile(file, (error, bytes) => {
        if (error) {
          response.writeHead(404).end();
          return;
        }
        sent[path.relative(folder, file)] = bytes.length;
        response.writeHead(200, { 'Content-Type': contentTypes[path.extname(file)] || 'application/octet-stream',
                                  'Cache-Control': 'no-store' });
        response.end(bytes);
      });
    });
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () => {
      // close ends the connections kept open too: nothing more reaches the server.
      resolve({ url: `http://127.0.0.1:${server.address().port}/`, sent,
                close: () => { server.close(); if (server.closeAllConnections) server.closeAllConnections(); } });
    });
  });
}

// --- the browser -----------------------------------------------------------------------------------

function chromiumArguments() {
  // puppeteer adds --headless and a fresh --user-data-dir of ours; sound waits for a key, as for a player.
  const args = ['--disable-gpu', '--no-first-run', '--disable-background-networking', '--disable-component-update',
                '--disable-sync'];
  // Chromium refuses to run as root inside its sandbox.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return args;
}

// Starts headless Chromium on the profile folder (a fresh one when none is given). Answers null with
// the reason when Chromium cannot start on this machine.
async function launchBrowser(profile) {
  if (!fs.existsSync(chromiumPath)) return { browser: null, reason: `there is no ${chromiumPath} (tools/setup.sh installs chromium)` };
  try {
    const browser = await puppeteer.launch({
      executablePath: chromiumPath,
      headless: true,
      args: chromiumArguments(),
      userDataDir: profile || scratchFolder('profile'),
      timeout: 60000,
      protocolTimeout: 120000,
    });
    return { browser, reason: '' };
  } catch (error) {
    return { browser: null, reason: String(error && error.message || error).split('\n')[0] };
  }
}

// The site served and headless Chromium started, before a file's tests; where Chromium cannot start,
// the whole file is skipped (the exit status that CTest counts as skipped).
async function startSiteAndBrowser() {
  const site = await serveSite();
  const launched = await launchBrowser();
  if (launched.browser === null) {
    console.log(`SKIPPED: the browser tests need headless Chromium, which cannot start here: ${launched.reason}`);
    process.exit(SKIPPED);
  }
  return { site, browser: launched.browser };
}

async function stopSiteAndBrowser(site, browser) {
  if (browser) await browser.close();
  if (site) site.close();
}

// Opens the game in a new tab and waits for its first frame.
async function openGame(browser, url) {
  const page = await browser.newPage();
  const problems = [];
  page.on('pageerror', (error) => problems.push(error.message));
  page.on('console', (message) => {
    if (message.type() === 'error' || message.type() === 'warning') problems.push(message.text());
  });
  page.problems = problems;
  await page.setViewport({ width: 800, height: 900 });
  await page.goto(url, { waitUntil: 'load' });
  await waitForFirstFrame(page);
  return page;
}

async function waitForFirstFrame(page) {
  try {
    await page.waitForFunction(() => window.FreecellPage && FreecellPage.running && FreecellPage.firstFrameAt > 0,
                               { timeout: 60000, polling: 50 });
  } catch (error) {
    throw new Error(`the game showed no frame: ${error.message}; the page said: ${(page.problems || []).join(' | ')}`);
  }
}

// The game's state: the headless state's JSON.
function state(page) {
  return page.evaluate(() => FreecellPage.state());
}

async function waitForState(page, test, what, timeout = 20000) {
  const until = Date.now() + timeout;
  let last;
  for (;;) {
    last = await state(page);
    if (test(last)) return last;
    if (Date.now() > until) throw new Error(`waited ${timeout} ms for ${what}; the state is ${JSON.stringify(last).slice(0, 400)}`);
    await sleep(40);
  }
}

// The canvas's pixels as RGB, row after row.
async function canvasFrame(page) {
  const frame = await page.evaluate(() => {
    const canvas = document.getElementById('display');
    const rgba = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let text = '';
    for (let i = 0; i < rgba.length; i += 4) text += String.fromCharCode(rgba[i], rgba[i + 1], rgba[i + 2]);
    return { width: canvas.width, height: canvas.height, rgb: btoa(text) };
  });
  return { width: frame.width, height: frame.height, rgb: Buffer.from(frame.rgb, 'base64') };
}

function differingPixels(a, b) {
  if (a.width !== b.width || a.height !== b.height) return a.width * a.height;
  let count = 0;
  for (let i = 0; i < a.rgb.length; i += 3) {
    if (a.rgb[i] !== b.rgb[i] || a.rgb[i + 1] !== b.rgb[i + 1] || a.rgb[i + 2] !== b.rgb[i + 2]) ++count;
  }
  return count;
}

// Waits until the canvas shows the frame (animations run in real time in the page); answers the
// number of pixels that still differ when the time is up, 0 when it showed it.
async function waitForFrame(page, expected, timeout = 30000) {
  const until = Date.now() + timeout;
  for (;;) {
    const differing = differingPixels(await canvasFrame(page), expected);
    if (differing === 0 || Date.now() > until) return differing;
    await sleep(50);
  }
}

// Waits until the canvas no longer shows the frame; answers the number of pixels that differ (0 when
// the time is up and it still showed it).
async function waitForChange(page, before, timeout = 30000) {
  const until = Date.now() + timeout;
  for (;;) {
    const differing = differingPixels(await canvasFrame(page), before);
    if (differing > 0 || Date.now() > until) return differing;
    await sleep(50);
  }
}

// --- keys --------------------------------------------------------------------------------------------

// The desktop key that plays each phone key, as puppeteer names it.
const browserKeys = {
  left: 'ArrowLeft', right: 'ArrowRight', up: 'ArrowUp', down: 'ArrowDown', action: 'Enter',
  soft1: 'F1', soft2: 'F2', talk: 'F3', end: 'F4', home: 'Home', back: 'Escape', star: 'F8', hash: 'F9',
  power: 'F12',
};
for (let digit = 0; digit <= 9; ++digit) browserKeys[String(digit)] = String(digit);

// Presses the phone key with its desktop key and waits, as the headless `key` command does, until the
// main loop has begun two more frames (or taken it and slept again, framesAfter).
// With a modifier, the browser key is pressed with it instead (Control+z for 7, as on the desktop).
async function pressKey(page, name, modifier, browserKey) {
  await framesAfter(page, `the key ${name}`, async () => {
    if (modifier) await page.keyboard.down(modifier);
    await page.keyboard.press(browserKey || browserKeys[name]);
    if (modifier) await page.keyboard.up(modifier);
  });
}

// --- the pointer -------------------------------------------------------------------------------------

// The window picture's layout as the native program prints it (--print-layout, scale 1).
function pictureLayout(skin = 'phone') {
  const run = childProcess.spawnSync(nativeProgram, ['--print-layout', '--skin', skin], { encoding: 'utf8' });
  if (run.status !== 0) throw new Error(`--print-layout ended with ${run.status}: ${run.stderr}`);
  return JSON.parse(run.stdout);
}

// The window point in the middle of a drawn key, and the one over a display point.
function keyPoint(layout, name) {
  const box = layout.keys[name];
  return { x: box.x + Math.floor(box.width / 2), y: box.y + Math.floor(box.height / 2) };
}

function displayPoint(layout, at) {
  return { x: layout.display.x + at.x, y: layout.display.y + at.y };
}

// Where the page shows a window point: the middle of its enlarged pixel, in CSS pixels.
async function pagePoint(page, at) {
  return page.$eval('#display', (canvas, point) => {
    const box = canvas.getBoundingClientRect();
    return { x: box.left + (point.x + 0.5) * box.width / canvas.width,
             y: box.top + (point.y + 0.5) * box.height / canvas.height };
  }, at);
}

// Runs the action and waits, as the headless `key` and `click` commands do, until the main loop has
// begun `count` more frames; or until the page holds no event and the game sleeps on the still board,
// where no frame follows the input once it has been taken and answered (nor one the game never sees,
// such as a gamepad's button let go). The page's next animation frame comes first, in which it looks
// at the gamepads.
async function framesAfter(page, what, action, count = 2, timeout = 20000) {
  const before = (await state(page)).frames;
  await action();
  await page.evaluate(() => new Promise((done) => {
    requestAnimationFrame(() => done());
    setTimeout(done, 100);  // a page in the background has no animation frames
  }));
  const until = Date.now() + timeout;
  for (;;) {
    const now = await state(page);
    if (now.frames >= before + count) return now;
    if (await page.evaluate(() => FreecellPage.resting && FreecellPage.queue.length === 0)) return now;
    if (Date.now() > until) {
      throw new Error(`waited ${timeout} ms for ${count} frames after ${what}; the state is ${JSON.stringify(now).slice(0, 400)}`);
    }
    await sleep(40);
  }
}

function twoFramesAfter(page, what, action) { return framesAfter(page, what, action, 2); }

// Whether the game sleeps on a still board: it waits for an event, or the next change of its picture
// (a held key's repeat, the blinking cursor).
function resting(page) {
  return page.evaluate(() => FreecellPage.resting);
}

async function waitForRest(page, what, timeout = 20000) {
  const until = Date.now() + timeout;
  while (!(await resting(page))) {
    if (Date.now() > until) throw new Error(`waited ${timeout} ms for the game to sleep ${what}`);
    await sleep(40);
  }
}

// Waits until a game is in play and still is two frames later, or asleep on the still board: a new
// game passes through play for a moment on its way to the deal, and a state read while the game waits
// there may catch it; it never sleeps there.
async function waitForPlay(page, test, what, timeout = 20000) {
  const inPlay = (s) => s.screenState === 4 && test(s);
  const before = (await waitForState(page, inPlay, what, timeout)).frames;
  const until = Date.now() + timeout;
  while ((await state(page)).frames < before + 2 && !(await resting(page))) {
    if (Date.now() > until) throw new Error(`waited ${timeout} ms for two frames in play: ${what}`);
    await sleep(40);
  }
  return waitForState(page, inPlay, what, timeout);
}

// A quick double tap or double-click: its presses and releases go to the browser at once, so that a
// busy machine, which answers each of them late, does not set the two further apart than a hand would.
async function sendAtOnce(page, method, events) {
  const session = await page.target().createCDPSession();
  try {
    await Promise.all(events.map((event) => session.send(method, event)));
  } finally {
    await session.detach();
  }
}

function doubleTap(page, first, second) {
  const touch = (type, at) => ({ type, touchPoints: at === undefined ? [] : [{ x: at.x, y: at.y }] });
  return sendAtOnce(page, 'Input.dispatchTouchEvent',
                    [touch('touchStart', first), touch('touchEnd'), touch('touchStart', second), touch('touchEnd')]);
}

// A tap or a click at once, for the drawn keys: a key held repeats from 400 ms on, and a busy machine
// that answers the press late would hold it that long between the press and the release.
function tapAtOnce(page, at) {
  const touch = (type, point) => ({ type, touchPoints: point === undefined ? [] : [{ x: point.x, y: point.y }] });
  return sendAtOnce(page, 'Input.dispatchTouchEvent', [touch('touchStart', at), touch('touchEnd')]);
}

function clickAtOnce(page, at) {
  const mouse = (type) => ({ type, x: at.x, y: at.y, button: type === 'mouseMoved' ? 'none' : 'left', clickCount: type === 'mouseMoved' ? 0 : 1 });
  return sendAtOnce(page, 'Input.dispatchMouseEvent', [mouse('mouseMoved'), mouse('mousePressed'), mouse('mouseReleased')]);
}

function doubleClick(page, at) {
  const mouse = (type, clickCount) => ({ type, x: at.x, y: at.y, button: type === 'mouseMoved' ? 'none' : 'left', clickCount });
  return sendAtOnce(page, 'Input.dispatchMouseEvent', [mouse('mouseMoved', 0), mouse('mousePressed', 1), mouse('mouseReleased', 1),
                                                       mouse('mousePressed', 2), mouse('mouseReleased', 2)]);
}

// --- native headless runs ------------------------------------------------------------------------

function readPng(file) {
  const png = PNG.sync.read(fs.readFileSync(file));
  const rgb = Buffer.alloc(png.width * png.height * 3);
  for (let i = 0, j = 0; i < png.data.length; i += 4, j += 3) {
    rgb[j] = png.data[i];
    rgb[j + 1] = png.data[i + 1];
    rgb[j + 2] = png.data[i + 2];
  }
  return { width: png.width, height: png.height, rgb };
}

// Runs the native program headless on the script in a scratch folder (with further options, such as
// --skin); answers the folder.
function runNative(script, options = []) {
  const folder = scratchFolder('native');
  fs.writeFileSync(path.join(folder, 'script.txt'), script);
  const run = childProcess.spawnSync(nativeProgram, ['--headless', '--script', 'script.txt', '--root', 'device', ...options],
                                     { cwd: folder, encoding: 'utf8' });
  if (run.status !== 0) throw new Error(`the native program ended with ${run.status}: ${run.stderr}`);
  return folder;
}

module.exports = {
  SKIPPED, sourceDir, siteDir, nativeProgram, sleep, scratchFolder, serveSite, launchBrowser, startSiteAndBrowser,
  stopSiteAndBrowser, openGame,
  waitForFirstFrame, state, waitForState, canvasFrame, differingPixels, waitForFrame, waitForChange, browserKeys, pressKey,
  pictureLayout, keyPoint, displayPoint, pagePoint, framesAfter, twoFramesAfter, resting, waitForRest, waitForPlay, doubleTap,
  doubleClick, tapAtOnce, clickAtOnce,
  readPng, runNative,
};
