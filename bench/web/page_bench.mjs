// Measures the web page, run by hand after the web build:
//   node bench/web/page_bench.mjs [page folder] [port]
// (default build/dist/web, port 18550). It prints:
//   - what a desktop player downloads, per file, raw and gzipped, and the total;
//   - the time from the start of navigation to the game's first frame and to
//     the menu being ready (the intro's last step);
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
const require = createRequire(path.join(webDir, 'package.json'));
const puppeteer = require('puppeteer-core');
const {serve} = await import(path.join(webDir, 'serve.mjs'));
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// What a desktop player's browser fetches, recorded from the page itself.
const server = await serve(pageDir, port);
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'tess-web-bench-'));
// A runtime folder of the browser's own: without one its sound library makes
// one in the temporary folder and leaves it there.
fs.mkdirSync(path.join(work, 'runtime'), {mode: 0o700});
const browser = await puppeteer.launch({
  executablePath: '/usr/bin/chromium', headless: false, pipe: true,
  args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
         '--disable-background-networking', '--disable-component-update', '--disable-sync',
         `--user-data-dir=${path.join(work, 'profile')}`],
  env: {...process.env, XDG_RUNTIME_DIR: path.join(work, 'runtime')},
});
const page = await browser.newPage();
await page.setViewport({width: 800, height: 600});
const fetched = new Set();
page.on('request', (r) => fetched.add(new URL(r.url()).pathname));
const state = () => page.evaluate(() => Module.gameState ? Module.gameState() : '');
async function waitState(pattern, ms = 30000) {
  const end = Date.now() + ms;
  while (Date.now() < end) {
    try {
      if (pattern.test(await state())) return true;
    } catch (e) {
      // still loading
    }
    await sleep(20);
  }
  throw new Error('the game did not reach ' + pattern);
}
async function key(name, hold = 100, after = 300) {
  await page.keyboard.down(name);
  await sleep(hold);
  await page.keyboard.up(name);
  await sleep(after);
}

await page.goto(`http://127.0.0.1:${port}/?profile=desktop`);
await waitState(/^title ready /);
const menuReady = await page.evaluate(() => performance.now());
const firstFrame = await page.evaluate(() => Module.stats.firstFrame);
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
console.log(`First game frame: ${firstFrame.toFixed(0)} ms after navigation; menu ready: ${menuReady.toFixed(0)} ms`);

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
