// Measures the web page, run by hand after the web build:
//   node bench/web/page_bench.mjs [page folder] [port] [desktop|phone]
// (default build/dist/web, port 18550, both parts). It prints:
//   - a phone's start: a 390 x 844 touch screen at 3 device pixels a CSS
//     pixel, over Lighthouse's slow 4G (150 ms round trip, 1.6 Mbit/s down,
//     750 kbit/s up) with the CPU slowed 4x, 5 cold runs, the page served
//     compressed (the build's brotli 11 or gzip 9 copies, as the browser
//     asks, as a static host serves them) and then as it is:
//     the first game frame, the title ready, the bytes fetched before the
//     first frame (as they came over the network) and the profile chosen,
//     median and range, and where the time went in the median run;
//   - what a desktop player downloads, per file, raw and gzipped, and the total;
//   - the time from the start of navigation to the game's first frame and to
//     the menu being ready (the intro's last step), each as the page records
//     it at the end of the game's pass that drew it, 5 runs with a cold cache
//     (a new browser profile each) and 5 warm (the browser started again on
//     a profile that has visited the page: its HTTP cache, compiled code and
//     service worker), with where the time went in the median run: each
//     file's arrival, the game's start (runtime ready) and its first frame;
//   - the game's work per frame (one pass of its loop) while level 1 runs:
//     mean and worst over 10 s;
//   - the frames per second held over 10 s of level 1 with the CPU throttled
//     4x (Chromium's DevTools emulation).
// The browser is Debian's Chromium, headless; the page is served on
// 127.0.0.1. Timings depend on the machine and its load.
import fs from 'node:fs';
import {createRequire} from 'node:module';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import zlib from 'node:zlib';

const here = path.dirname(fileURLToPath(import.meta.url));
const webDir = path.resolve(here, '../../web');
const pageDir = path.resolve(process.argv[2] || path.resolve(here, '../../build/dist/web'));
const port = Number(process.argv[3] || 18550);
const part = process.argv[4] || 'all';
const require = createRequire(path.join(webDir, 'package.json'));
const puppeteer = require('puppeteer-core');
const {serve} = await import(path.join(webDir, 'serve.mjs'));
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// What a desktop player's browser fetches, recorded from the page itself.
const server = await serve(pageDir, port);
const address = `http://127.0.0.1:${port}/?profile=desktop`;
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'tess-web-bench-'));
// A runtime folder of the browser's own: without one its sound library makes
// one in the temporary folder and leaves it there.
fs.mkdirSync(path.join(work, 'runtime'), {mode: 0o700});
const launch = (profile) => puppeteer.launch({
  executablePath: '/usr/bin/chromium', headless: false, pipe: true,
  args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
         '--disable-background-networking', '--disable-component-update', '--disable-sync',
         `--user-data-dir=${path.join(work, profile)}`],
  env: {...process.env, XDG_RUNTIME_DIR: path.join(work, 'runtime')},
});
// The time the page recorded for the menu being ready (the end of the game's
// pass that reached it), once it has: looked for every 100 ms, so the looking
// takes little from the page.
async function menuReady(page, ms = 30000) {
  const end = Date.now() + ms;
  while (Date.now() < end) {
    const at = await page.evaluate(() => window.Module && Module.stats ? Module.stats.menuReady : 0)
      .catch(() => 0);
    if (at) return at;
    await sleep(100);
  }
  throw new Error('the game did not reach its menu');
}
async function waitFor(page, pattern, ms = 30000) {
  const end = Date.now() + ms;
  while (Date.now() < end) {
    try {
      if (pattern.test(await page.evaluate(() => Module.gameState ? Module.gameState() : ''))) return;
    } catch (e) {
      // still loading
    }
    await sleep(20);
  }
  throw new Error('the game did not reach ' + pattern);
}

// One start of the page in a browser on `profile`: the first frame, the menu
// ready (ms after navigation) and the arrival of each file and the game's
// marks. With `settle`, it then waits until the service worker has cached
// the page.
async function startOnce(profile, settle) {
  const browser = await launch(profile);
  const page = await browser.newPage();
  await page.setViewport({width: 800, height: 600});
  await page.goto(address);
  const menu = await menuReady(page);
  const run = await page.evaluate(() => ({
    first: Module.stats.firstFrame,
    steps: performance.getEntriesByType('resource').map((e) => [new URL(e.name).pathname, e.responseEnd])
      .concat(performance.getEntriesByType('mark').map((e) => [e.name, e.startTime]))
      .sort((a, b) => a[1] - b[1]),
  }));
  run.menu = menu;
  if (settle) {
    await page.evaluate(async () => {
      for (let i = 0; i < 300 && !navigator.serviceWorker.controller; i++)
        await new Promise((r) => setTimeout(r, 100));
    });
  }
  await browser.close();
  return run;
}

// A file without a ready copy is compressed once by the server; a host has
// them all ready.
async function prime(at) {
  for (const file of fs.readdirSync(pageDir)) {
    for (const encoding of ['br', 'gzip'])
      await fetch(at + file, {headers: {'accept-encoding': encoding}}).then((r) => r.arrayBuffer());
  }
}

const median = (runs, key) => [...runs].sort((a, b) => a[key] - b[key])[runs.length >> 1][key];

// One cold start of the page on the phone, over the slow network with the
// CPU slowed.
async function phoneOnce(name, address) {
  const browser = await launch(name);
  const page = await browser.newPage();
  await page.emulate({
    viewport: {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true},
    userAgent: '',
  });
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', {
    offline: false, latency: 150, downloadThroughput: 1.6 * 1024 * 1024 / 8,
    uploadThroughput: 750 * 1024 / 8});
  await cdp.send('Emulation.setCPUThrottlingRate', {rate: 4});
  // Bytes as they came over the network, each request's at its end.
  const arrived = [];
  const names = new Map();
  cdp.on('Network.requestWillBeSent', (e) => names.set(e.requestId, new URL(e.request.url).pathname));
  cdp.on('Network.loadingFinished', (e) => arrived.push({name: names.get(e.requestId),
                                                         bytes: e.encodedDataLength, at: e.timestamp}));
  const started = await page.evaluate(() => performance.timeOrigin);
  await page.goto(address);
  const menu = await menuReady(page, 60000);
  const run = await page.evaluate(() => ({
    first: Module.stats.firstFrame,
    profile: Module.profile,
    origin: performance.timeOrigin,
    steps: performance.getEntriesByType('resource').map((e) => [new URL(e.name).pathname, e.responseEnd])
      .concat(performance.getEntriesByType('mark').map((e) => [e.name, e.startTime]))
      .sort((a, b) => a[1] - b[1]),
  }));
  void started;
  run.menu = menu;
  // The network's timestamps are seconds on the browser's monotonic clock;
  // the page's resource entries say which requests ended before the frame.
  const before = new Set(run.steps.filter(([, t]) => t <= run.first).map(([n]) => n));
  before.add('/');
  run.kib = arrived.filter((a) => before.has(a.name)).reduce((sum, a) => sum + a.bytes, 0) / 1024;
  await browser.close();
  return run;
}

function reportPhone(what, runs) {
  const summary = (key, unit, digits = 0) => {
    const values = runs.map((r) => r[key]);
    return `${median(runs, key).toFixed(digits)} ${unit} (${Math.min(...values).toFixed(digits)}` +
           `-${Math.max(...values).toFixed(digits)})`;
  };
  console.log(`${what}, profile ${runs[0].profile}: first game frame ${summary('first', 'ms')}; ` +
              `title ready ${summary('menu', 'ms')}; fetched before the first frame ` +
              `${summary('kib', 'KiB')}`);
  const middle = [...runs].sort((a, b) => a.first - b.first)[runs.length >> 1];
  console.log('  the median run: ' + middle.steps.map(([name, t]) => `${name} ${t.toFixed(0)}`).join(', '));
}

if (part === 'phone' || part === 'all') {
  for (const compress of [true, false]) {
    const phoneServer = await serve(pageDir, port + 1, {compress});
    const phoneAddress = `http://127.0.0.1:${port + 1}/`;
    await prime(phoneAddress);
    const runs = [];
    for (let i = 0; i < 5; i++) runs.push(await phoneOnce(`phone${compress ? 'z' : ''}${i}`, phoneAddress));
    reportPhone(`Phone, slow 4G, CPU 4x, cold, 5 runs, ${compress ? 'compressed' : 'uncompressed'}`, runs);
    phoneServer.close();
  }
}
if (part === 'phone') {
  server.close();
  fs.rmSync(work, {recursive: true, force: true});
  process.exit(0);
}
function report(what, runs) {
  const list = (key) => runs.map((r) => r[key].toFixed(0)).join(', ');
  console.log(`${what}: first game frame ${list('first')} ms (median ${median(runs, 'first').toFixed(0)}); ` +
              `menu ready ${list('menu')} ms (median ${median(runs, 'menu').toFixed(0)})`);
  const middle = [...runs].sort((a, b) => a.first - b.first)[runs.length >> 1];
  console.log('  the median run: ' + middle.steps.map(([name, t]) => `${name} ${t.toFixed(0)}`).join(', '));
}
await prime(`http://127.0.0.1:${port}/`);
const cold = [];
for (let i = 0; i < 5; i++) cold.push(await startOnce('cold' + i, false));
report('Cold cache, 5 runs', cold);
await startOnce('warm', true);
const warm = [];
for (let i = 0; i < 5; i++) warm.push(await startOnce('warm', false));
report('Warm cache, 5 runs', warm);

const browser = await launch('profile');
const page = await browser.newPage();
await page.setViewport({width: 800, height: 600});
const fetched = new Set();
page.on('request', (r) => fetched.add(new URL(r.url()).pathname));
const waitState = (pattern) => waitFor(page, pattern);
async function key(name, hold = 100, after = 300) {
  await page.keyboard.down(name);
  await sleep(hold);
  await page.keyboard.up(name);
  await sleep(after);
}

await page.goto(address);
await waitState(/^title ready /);
await key('ArrowDown');  // the first key starts the audio, and so the music
await sleep(2000);

// The module player's worklet files are fetched by the audio worklet, which
// the page's request events do not show.
if (fetched.has('/player/chiptune3.js')) {
  fetched.add('/player/chiptune3.worklet.js');
  fetched.add('/player/libopenmpt.worklet.js');
}
console.log('Download of a desktop player (raw / gzip -9, bytes):');
let raw = 0, packed = 0;
for (const name of [...fetched].sort()) {
  const file = path.join(pageDir, decodeURIComponent(name === '/' ? '/index.html' : name));
  if (!fs.existsSync(file)) continue;
  const bytes = fs.readFileSync(file);
  const gz = zlib.gzipSync(bytes, {level: 9}).length;
  raw += bytes.length;
  packed += gz;
  console.log(`  ${path.relative(pageDir, file).padEnd(28)} ${String(bytes.length).padStart(9)} ${String(gz).padStart(9)}`);
}
console.log(`  ${'total'.padEnd(28)} ${String(raw).padStart(9)} ${String(packed).padStart(9)}` +
            `  (${(packed / 1048576).toFixed(2)} MiB gzipped)`);

// Level 1, standing still with the marker animated, then walking.
await key('ArrowUp');
await key('Enter');
await waitState(/^play /);
await sleep(1300);
await key('Space');
await waitState(/^play ready /);

async function measure(seconds, walk) {
  await page.evaluate(() => { Module.stats.work = []; Module.stats.frames = 0; });
  const t0 = await page.evaluate(() => performance.now());
  const end = Date.now() + seconds * 1000;
  const moves = ['ArrowRight', 'ArrowLeft'];
  let i = 0;
  while (Date.now() < end) {
    if (walk) await key(moves[i++ % 2], 150, 650); else await sleep(200);
  }
  return page.evaluate((t0) => {
    const w = Module.stats.work;
    const mean = w.reduce((a, b) => a + b, 0) / w.length;
    return {frames: Module.stats.frames, seconds: (performance.now() - t0) / 1000,
            mean, worst: Math.max(...w)};
  }, t0);
}

const normal = await measure(10, true);
console.log(`Level 1, 10 s walking: work per frame mean ${normal.mean.toFixed(2)} ms, ` +
            `worst ${normal.worst.toFixed(2)} ms, ${(normal.frames / normal.seconds).toFixed(1)} frames/s`);
const cdp = await page.createCDPSession();
await cdp.send('Emulation.setCPUThrottlingRate', {rate: 4});
const slow = await measure(10, true);
await cdp.send('Emulation.setCPUThrottlingRate', {rate: 1});
console.log(`CPU throttled 4x, 10 s walking: ${(slow.frames / slow.seconds).toFixed(1)} frames/s, ` +
            `work per frame mean ${slow.mean.toFixed(2)} ms, worst ${slow.worst.toFixed(2)} ms`);

await browser.close();
server.close();
fs.rmSync(work, {recursive: true, force: true});
