// SPDX-License-Identifier: GPL-3.0-or-later
// The page's layout in common browser windows and on a phone held either way: the display at least
// three quarters as large each way as the bare display at the largest whole number of device pixels
// a pixel that the window holds, whole pixels, the drawn keys and the solver's panel on the screen,
// and on a touch screen the keys' legends naming the phone's own keys; pixel for pixel the native
// program's window picture of that layout. With FREECELL_PAGE_SHOTS naming a folder, a screenshot of each is written there (the
// README's pictures in docs/ are made so).
// Run by CTest (tests/CMakeLists.txt); exits with 77, counted as skipped, only when Chromium cannot
// start on this machine.
'use strict';

const assert = require('assert');
const childProcess = require('child_process');
const fs = require('fs');
const path = require('path');
const { test, before, after } = require('node:test');

const web = require('./support');

const DISPLAY_WIDTH = 176;
const DISPLAY_HEIGHT = 220;
const FRAME_ALLOWANCE = 48;  // what the desktop leaves of a screen's height for a window's frame

let site;
let browser;

before(async () => ({ site, browser } = await web.startSiteAndBrowser()));
after(() => web.stopSiteAndBrowser(site, browser));

// The layout the page shows in a window of the device pixels, with its panel: the native program's
// for a desktop screen whose usable height leaves the window's frame besides (the page has none).
function nativeLayout(width, height) {
  const screen = `${width}x${height + FRAME_ALLOWANCE}`;
  const run = childProcess.spawnSync(web.nativeProgram, ['--print-layout', '--screen', screen, '--panel', 'on'],
                                     { encoding: 'utf8' });
  if (run.status !== 0) throw new Error(`--print-layout ended with ${run.status}: ${run.stderr}`);
  return { screen, layout: JSON.parse(run.stdout) };
}

// A window picture enlarged whole, brought back to scale 1: every scale-th pixel.
function atScaleOne(picture, scale) {
  const width = picture.width / scale, height = picture.height / scale;
  const rgb = Buffer.alloc(width * height * 3);
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < width; ++x) picture.rgb.copy(rgb, (y * width + x) * 3, ((y * scale) * picture.width + x * scale) * 3,
                                                     ((y * scale) * picture.width + x * scale) * 3 + 3);
  }
  return { width, height, rgb };
}

const viewports = [
  { name: 'a laptop\'s browser', width: 1280, height: 900, ratio: 1, skin: 'landscape' },
  { name: 'a full-HD browser', width: 1920, height: 969, ratio: 1, skin: 'landscape' },
  { name: 'a phone held upright', width: 390, height: 844, ratio: 3, touch: true, skin: 'phone' },
  { name: 'a phone held sideways', width: 844, height: 390, ratio: 3, touch: true, skin: 'landscape' },
];

for (const viewport of viewports) {
  test(`${viewport.name} (${viewport.width} x ${viewport.height}): the display as large as the 3/4 rule asks, keys on the screen`, async () => {
    // The native layout and its window picture (its legends those of a touch screen on one) come first:
    // the page shows its splash for two seconds only.
    const expected = nativeLayout(viewport.width * viewport.ratio, viewport.height * viewport.ratio);
    const layout = expected.layout;
    const native = web.runNative(`wait 1500\n${viewport.touch ? 'touch 0 0\n' : ''}shot-window splash.png\n`,
                                 ['--panel', 'on', '--screen', expected.screen]);
    const picture = atScaleOne(web.readPng(path.join(native, 'splash.png')), layout.scale);
    const context = await browser.createBrowserContext();
    try {
      const page = await context.newPage();
      const problems = [];
      page.on('pageerror', (error) => problems.push(error.message));
      await page.setViewport({ width: viewport.width, height: viewport.height, deviceScaleFactor: viewport.ratio,
                               isMobile: !!viewport.touch, hasTouch: !!viewport.touch });
      await page.goto(site.url, { waitUntil: 'load' });
      await web.waitForFirstFrame(page);
      const shown = await page.$eval('#display', (canvas) => {
        const box = canvas.getBoundingClientRect();
        const style = getComputedStyle(canvas);
        return { width: canvas.width, height: canvas.height, cssWidth: parseFloat(style.width),
                 cssHeight: parseFloat(style.height), left: box.left, top: box.top, ratio: devicePixelRatio,
                 innerWidth, innerHeight };
      });
      assert.strictEqual(layout.skin, viewport.skin);
      assert.ok(layout.panel, 'the solver\'s panel on the screen');
      assert.strictEqual(shown.width, layout.width / layout.scale, 'the layout the desktop would show there');
      assert.strictEqual(shown.height, layout.height / layout.scale);
      // Whole device pixels a pixel (CSS pixels hold a fraction of a device pixel's rounding).
      const scale = Math.round(shown.cssWidth * shown.ratio / shown.width);
      assert.ok(Math.abs(shown.cssWidth * shown.ratio - scale * shown.width) < 0.1, `${shown.cssWidth} CSS pixels wide`);
      assert.ok(Math.abs(shown.cssHeight * shown.ratio - scale * shown.height) < 0.1);
      // On the screen whole.
      const slack = 0.05;
      assert.ok(shown.left >= -slack && shown.top >= -slack, 'inside the window');
      assert.ok(shown.left + shown.cssWidth <= shown.innerWidth + slack && shown.top + shown.cssHeight <= shown.innerHeight + slack);
      assert.strictEqual(scale, layout.scale);
      // The 3/4 rule, in device pixels.
      const bare = Math.min(Math.floor(viewport.width * viewport.ratio / DISPLAY_WIDTH),
                            Math.floor(viewport.height * viewport.ratio / DISPLAY_HEIGHT));
      assert.ok(4 * layout.display.width >= 3 * bare * DISPLAY_WIDTH,
                `the display ${layout.display.width} device pixels wide; the bare display could be ${bare * DISPLAY_WIDTH}`);
      assert.ok(4 * layout.display.height >= 3 * bare * DISPLAY_HEIGHT);
      assert.strictEqual(Object.keys(layout.keys).length, 24, 'the phone\'s keys');
      assert.strictEqual(await web.waitForFrame(page, picture), 0, 'the splash as the native picture shows it');
      if (process.env.FREECELL_PAGE_SHOTS) {
        await web.waitForState(page, (s) => s.screenState === 4, 'the first deal', 30000);
        await web.sleep(500);
        await page.screenshot({ path: path.join(process.env.FREECELL_PAGE_SHOTS,
                                                `page-${viewport.width}x${viewport.height}.png`) });
      }
      assert.deepStrictEqual(problems, []);
    } finally {
      await context.close();
      fs.rmSync(native, { recursive: true, force: true });
    }
  });
}
