// SPDX-License-Identifier: GPL-3.0-or-later
// The page's figures in headless Chromium: the transfer size of its files (raw and gzip), the time
// from navigation to the splash's first frame, on a first visit and on a second one from the service
// worker's cache with the network cut, the main thread's time per second on a still board in play with
// the solver's panel shown, one board frame and one frame of the page's picture with the drawn phone
// in wasm, each as a ratio to its native benchmark, and the time from a key and a click to the
// canvas's answer. Run by bench/web_page.sh.
'use strict';

const childProcess = require('child_process');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const web = require('../tests/web/support');

const loads = Number(process.env.FIRST_FRAME_LOADS || 5);
const idleSeconds = Number(process.env.IDLE_SECONDS || 10);
const frames = 2000;
const nativeBench = process.env.FREECELL_BENCH_BINARY || path.join(web.sourceDir, 'build/bench/freecell_bench');

function kilobytes(bytes) { return `${(bytes / 1024).toFixed(1)} KiB`; }
function median(values) { return values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)]; }

// Every file of the site, the service worker, the solver's program and the icons among them.
function siteFiles(folder = web.siteDir, prefix = '') {
  return fs.readdirSync(folder, { withFileTypes: true }).flatMap((entry) => (entry.isDirectory()
    ? siteFiles(path.join(folder, entry.name), `${prefix}${entry.name}/`) : [`${prefix}${entry.name}`])).sort();
}

function transferSizes() {
  let raw = 0;
  let gzip = 0;
  const names = siteFiles();
  for (const name of names) {
    const bytes = fs.readFileSync(path.join(web.siteDir, name));
    const packed = zlib.gzipSync(bytes, { level: 9 }).length;
    raw += bytes.length;
    gzip += packed;
    console.log(`  ${name.padEnd(28)} ${kilobytes(bytes.length).padStart(10)} raw, ${kilobytes(packed).padStart(10)} gzip`);
  }
  console.log(`  ${`all ${names.length} files`.padEnd(28)} ${kilobytes(raw).padStart(10)} raw, ${kilobytes(gzip).padStart(10)} gzip` +
              ` (goal: under 1024 KiB gzip)`);
}

// A second visit with the network cut (the page's and its service worker's, through the DevTools
// protocol): every file from the worker's cache. Each load in the same context, once the first has
// let the worker keep the files.
async function cachedOfflineFirstFrameTimes(browser, url) {
  const context = await browser.createBrowserContext();
  try {
    const first = await web.openGame(context, url);
    await first.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 60000, polling: 100 });
    await first.close();
    const worker = await context.waitForTarget((target) => target.type() === 'service_worker', { timeout: 30000 });
    const session = await worker.createCDPSession();
    await session.send('Network.enable');
    await session.send('Network.emulateNetworkConditions', { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    const times = [];
    for (let i = 0; i < loads; ++i) {
      const page = await context.newPage();
      await page.setOfflineMode(true);
      await page.setViewport({ width: 800, height: 900 });
      await page.goto(url, { waitUntil: 'load' });
      await web.waitForFirstFrame(page);
      times.push(await page.evaluate(() => FreecellPage.firstFrameAt));
      await page.close();
    }
    return times;
  } finally {
    await context.close();
  }
}

// Each load in a fresh context: nothing cached, an empty device folder to set up.
async function firstFrameTimes(browser, url) {
  const times = [];
  for (let i = 0; i < loads; ++i) {
    const context = await browser.createBrowserContext();
    const page = await web.openGame(context, url);
    times.push(await page.evaluate(() => FreecellPage.firstFrameAt));
    await context.close();
  }
  return times;
}

// Until the game sleeps on the still board; a page from before the game slept there (to measure it
// against) is given two seconds.
async function settled(page, what) {
  if (await page.evaluate(() => FreecellPage.resting === undefined)) await web.sleep(2000);
  else await web.waitForRest(page, what, 30000);
}

async function idleShare(page) {
  await web.waitForState(page, (s) => s.screenState === 4, 'play', 30000);
  await settled(page, 'on the dealt board');
  await web.sleep(1000);
  const session = await page.createCDPSession();
  await session.send('Performance.enable');
  const taskTime = async () => {
    const { metrics } = await session.send('Performance.getMetrics');
    return metrics.find((metric) => metric.name === 'TaskDuration').value;
  };
  const startTask = await taskTime();
  const start = Date.now();
  await web.sleep(idleSeconds * 1000);
  const task = (await taskTime()) - startTask;
  return task / ((Date.now() - start) / 1000);
}

// How long the page takes from an input to the canvas showing its answer, answers times over: the
// time from the input event to the canvas painted (putImageData) and to the animation frame that
// shows it. On the bare display (skin=none), where only the game's own picture answers; each input
// comes once the game sleeps on the still board again.
const answers = Number(process.env.ANSWERS || 20);

async function answerTimes(browser, url, kind) {
  // A context of its own: a fresh device folder, which no other tab holds.
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  // The input's moment is taken before the page's own listeners run: they may run the game's frame
  // and paint its answer within the event.
  await page.evaluateOnNewDocument(() => {
    window.answered = [];
    window.inputAt = undefined;
    for (const type of ['keydown', 'pointerdown']) {
      window.addEventListener(type, (event) => { if (window.inputAt === undefined) window.inputAt = event.timeStamp; }, true);
    }
  });
  try {
    await page.setViewport({ width: 800, height: 900 });
    await page.bringToFront();  // a tab in the background gets no animation frames
    await page.goto(`${url}?skin=none`, { waitUntil: 'load' });
    await web.waitForFirstFrame(page);
    await web.waitForState(page, (s) => s.screenState === 4, 'play', 30000);
    await page.evaluate(() => {
      const present = FreecellPage.present;
      FreecellPage.present = function () {
        present.apply(this, arguments);
        const input = window.inputAt;
        if (input === undefined) return;
        window.inputAt = undefined;
        const answer = { painted: performance.now() - input };
        window.answered.push(answer);
        requestAnimationFrame(() => { answer.shown = performance.now() - input; });
      };
    });
    const layout = web.pictureLayout('none');
    const card = await web.pagePoint(page, web.displayPoint(layout, { x: 15, y: 150 }));
    for (let i = 0; i < answers; ++i) {
      // Apart by more than a double-click's time, as the desktop's probe sends them.
      await settled(page, 'before an input');
      await web.sleep(1000);
      const before = await page.evaluate(() => window.answered.length);
      await page.evaluate(() => { window.inputAt = undefined; });
      if (kind === 'key') await page.keyboard.press(i % 2 === 0 ? 'ArrowRight' : 'ArrowLeft');
      else await page.mouse.click(card.x, card.y);
      await page.waitForFunction((n) => window.answered.length > n && window.answered[n].shown !== undefined,
                                 { timeout: 30000, polling: 20 }, before);
    }
    return page.evaluate(() => window.answered);
  } finally {
    await context.close();
  }
}

function distribution(values) {
  const sorted = values.slice().sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.ceil(q * sorted.length) - 1)];
  return `median ${median(sorted).toFixed(1)}, 95th percentile ${at(0.95).toFixed(1)}, max ${sorted[sorted.length - 1].toFixed(1)} ms`;
}

// Both sides take the median of as many rounds, so that a burst of load elsewhere on the machine
// sways neither.
const rounds = 5;

// The microseconds of one call of the exported function, after a warm-up.
async function wasmMicroseconds(page, exported) {
  return median(await page.evaluate((name, count, times) => {
    Module[name](50);
    const each = [];
    for (let round = 0; round < times; ++round) {
      const start = performance.now();
      Module[name](count);
      each.push((performance.now() - start) * 1000 / count);
    }
    return each;
  }, exported, frames, rounds));
}

function nativeMicroseconds(benchmark) {
  const out = path.join(web.scratchFolder('bench'), 'native.json');
  const run = childProcess.spawnSync(nativeBench, [`--benchmark_filter=^${benchmark}$`, `--benchmark_out=${out}`,
                                                   '--benchmark_out_format=json', `--benchmark_repetitions=${rounds}`,
                                                   '--benchmark_report_aggregates_only=true'], { encoding: 'utf8' });
  if (run.status !== 0) throw new Error(`${nativeBench} failed: ${run.stderr}`);
  const result = JSON.parse(fs.readFileSync(out, 'utf8')).benchmarks.find((b) => b.aggregate_name === 'median');
  fs.rmSync(path.dirname(out), { recursive: true, force: true });
  const scale = { ns: 1e-3, us: 1, ms: 1e3 }[result.time_unit];
  return result.real_time * scale;
}

(async () => {
  const site = await web.serveSite();
  const { browser, reason } = await web.launchBrowser();
  if (!browser) {
    console.error(`web_page: headless Chromium cannot start: ${reason}`);
    process.exit(1);
  }
  try {
    console.log(`The page in headless Chromium (${(await browser.version())}), on ${require('os').cpus().length} cores`);
    console.log('Transfer size:');
    transferSizes();
    const times = await firstFrameTimes(browser, site.url);
    console.log(`First frame of the splash after navigation: ${median(times).toFixed(0)} ms (median of ${loads}; ` +
                `${times.map((t) => t.toFixed(0)).join(', ')}; goal: under 1000 ms)`);
    const cached = await cachedOfflineFirstFrameTimes(browser, site.url);
    console.log(`First frame of a second visit, cached, with the network cut: ${median(cached).toFixed(0)} ms (median of ` +
                `${loads}; ${cached.map((t) => t.toFixed(0)).join(', ')}; goal: under 300 ms)`);
    const page = await web.openGame(browser, site.url);
    const share = await idleShare(page);
    const panel = await page.evaluate(() => FreecellPage.panel());
    console.log(`Main thread on a still board in play, the solver's panel ${panel.shown ? 'shown' : 'not shown'}` +
                ` ("${panel.verdict || ''}"): ${(share * 1000).toFixed(2)} ms per second, ` +
                `${(share * 100).toFixed(3)} % (goal: at most 0.3 %)`);
    for (const [what, exported, benchmark] of [
      ['One board frame', '_freecell_draw_board', 'BM_DrawBoard'],
      ['The page\'s picture of a frame whose whole display changed (drawn phone, RGBA)',
       '_freecell_page_picture_frames', 'BM_PagePictureWholeDisplayChanged']]) {
      const wasm = await wasmMicroseconds(page, exported);
      const native = nativeMicroseconds(benchmark);
      console.log(`${what}: ${wasm.toFixed(1)} us in wasm, ${native.toFixed(1)} us native: ` +
                  `${(wasm / native).toFixed(2)}x (goal: at most 3x)`);
    }
    await page.close();
    for (const kind of ['key', 'click']) {
      const times = await answerTimes(browser, site.url, kind);
      console.log(`A ${kind === 'key' ? 'cursor key' : 'click on a card'} to its answer on the canvas, ${times.length} times: ` +
                  `painted ${distribution(times.map((t) => t.painted))}; ` +
                  `shown by the next animation frame ${distribution(times.map((t) => t.shown))} (goal: median at most 17 ms)`);
    }
  } finally {
    await browser.close();
    site.close();
  }
})().catch((error) => {
  console.error(`web_page: ${error.message}`);
  process.exit(1);
});
