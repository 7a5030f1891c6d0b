// The built page played in a headless browser through puppeteer-core:
// Debian's Chromium (the DevTools protocol) or firefox-esr (WebDriver BiDi),
// started by browsers.mjs. One check per run, each in a fresh browser profile
// with the page served on 127.0.0.1:
//   screens   the menu and level 1 agree with the native desktop screens, the
//             title picture decoded by the page's helper
//   progress  level 1 solved by key presses (after a minimize key); after a
//             reload Continue starts level 2
//   options   an options change survives a reload
//   click     a click on a menu entry chooses it at page scale 2
//   audio     the first key press starts the audio, and the music plays
//   touch     the touch profile starts under portrait touch emulation
//   phone     a 390 x 844 phone at 3 device pixels a CSS pixel gets the phone
//             profile, at least 720 device pixels wide and at a whole number
//             of device pixels a game pixel, and level 1 is solved by taps
//   hidden    a hidden tab pauses the game and silences it; shown again, both go on
//   storage   with the browser's storage refused the game plays and says so once
//   failure   a data file that cannot be loaded gives a message in the page
//   late      the play scene's package held back: the scene waits on the
//             loading picture, then draws level 1 whole once it comes
//   held      an arrow held with the keyboard's repeats, the mouse moving over
//             the game all the while, walks no further once released: the
//             next key press acts at once
//   tabs_missing, tabs_older   two tabs of one browser: a tab that saves its
//             options keeps the progress another tab saved (missing from it,
//             or newer than its own); a fresh tab's Continue starts there
//   resume    a step of level 1, the tab closed at once; a new tab's Continue
//             opens level 1 after that step, and the rest of the solution
//             finishes it
//   tabs_reached  two tabs solve levels: the one opened earlier, saving last,
//             keeps the other's higher level reached; a fresh tab's Continue
//             reaches it with Right
//   fullscreen  the FullScreen option set YES goes full screen on the next
//             key, also at the next start; leaving by the page (as the
//             browser's own key does) keeps the game running and stores NO;
//             the page's button goes full screen and hides; NO leaves it
//   manifest  each profile's web app manifest has no errors and the page is
//             installable (its service worker included)
//   offline   after a first visit, with the network cut, a reload starts the
//             game from the worker's cache and Continue resumes the saved level
//   redirects behind a host that redirects .../index.html to .../ and one
//             that redirects .../ to .../index.html, the page opens again
//             once the worker runs it, online and offline
//   damaged   records in the browser's save store that the game cannot have
//             written are skipped with a line each: the stored options still
//             load, and the next save of the progress replaces its record
//   gesture   under Chromium's strictest autoplay policy no sound is tried
//             before the first key press, and the music plays after it
//   update    releases served over the first build's cache: one of the
//             worker alone is a build of its own, whose failed install leaves
//             the live cache whole; a server part-way through a second build
//             installs nothing; once whole, a page in the middle of a level
//             plays on with its own build's files and says a new version is
//             ready, a page that starts meanwhile runs the new build alone,
//             its files all the new ones, and once the old page is reloaded
//             too the old cache goes
// Every check also fails on an uncaught error in the page. Every check runs
// in both browsers but two, which are Chromium's alone: manifest needs the
// DevTools calls Page.getAppManifest and Page.getInstallabilityErrors, which
// neither WebDriver BiDi nor a web standard offers (Firefox on the desktop
// installs no web apps); gesture needs Chromium's autoplay flag and reads the
// page with Runtime.evaluate without granting it a gesture, which BiDi's
// script calls cannot promise. In Firefox the touch check tells the page of its
// touch screen itself (BiDi emulates none yet).
// Usage: node browser_checks.mjs <check> <page folder> <native screens folder>
//        <levels.txt> <port> [chromium|firefox]
// TESS_WEB_MODULES names the folder whose node_modules holds puppeteer-core.
import {execFileSync, spawnSync} from 'node:child_process';
import fs from 'node:fs';
import {createRequire} from 'node:module';
import os from 'node:os';
import path from 'node:path';
import crypto from 'node:crypto';
import {fileURLToPath} from 'node:url';

const [check, pageDir, nativeDir, levelsFile, portText, browserName = 'chromium'] =
  process.argv.slice(2);
const sourceDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const modules = process.env.TESS_WEB_MODULES;
const require = createRequire(path.join(modules, 'package.json'));
const puppeteer = require('puppeteer-core');
const {serve} = await import(path.join(modules, 'serve.mjs'));
const {launchBrowser} = await import('./browsers.mjs');

// Differing pixels allowed against the native screens, ImageMagick AE with
// 10% fuzz: the browser draws in 32 bits where the desktop has 16.
const screenTolerance = 0.005;

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
let failures = 0;
function fail(text) {
  console.log('FAIL: ' + text);
  failures++;
}

// The browser's profile, runtime and temporary files lie in one working
// folder, removed at the end (tests/web/browsers.mjs).
// The server first: a port in use then leaves no folder behind.
let server = await serve(pageDir, Number(portText));
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'tess-web-'));
const base = `http://127.0.0.1:${server.address().port}/`;
let browser = null;  // launched in the try at the end, so a failed start leaves no files
const errors = [];

async function openPage(viewport, emulation) {
  const page = await browser.newPage();
  if (emulation) await page.emulate(emulation);
  else await page.setViewport(viewport);
  page.on('pageerror', (e) => errors.push(e.stack || e.message));
  page.on('console', (m) => {
    if (m.type() === 'error') errors.push('console: ' + m.text());
  });
  return page;
}

// The page on a portrait touch screen of width x height CSS pixels at
// `ratio` device pixels each. Firefox's WebDriver BiDi has no touch-screen
// emulation yet (its taps are touches all the same): the page is told of
// the touch screen.
async function openTouchPage(width, height, ratio) {
  const page = await openPage(null, {
    viewport: {width, height, deviceScaleFactor: ratio, isMobile: true, hasTouch: true},
    userAgent: '',
  });
  await page.evaluateOnNewDocument(() => {
    if (navigator.maxTouchPoints === 0)
      Object.defineProperty(Navigator.prototype, 'maxTouchPoints', {get: () => 1});
  });
  await page.goto(base);
  return page;
}

const state = (page) => page.evaluate(() => Module.gameState ? Module.gameState() : '');

// Waits until the game's state matches `pattern`; false after `ms`.
async function waitState(page, pattern, ms = 20000) {
  const end = Date.now() + ms;
  while (Date.now() < end) {
    try {
      if (pattern.test(await state(page))) return true;
    } catch (e) {
      // the page is still loading
    }
    await sleep(100);
  }
  return false;
}

// The menu, ready for keys: the intro's last step, a few frames in.
async function waitMenu(page) {
  if (!(await waitState(page, /^title ready /))) {
    fail('the menu did not come up (state "' + (await state(page)) + '")');
    return false;
  }
  await sleep(1000);
  return true;
}

async function key(page, name, hold = 100, after = 300) {
  await page.keyboard.down(name);
  await sleep(hold);
  await page.keyboard.up(name);
  await sleep(after);
}

// Screenshots stay in screens/<check>/ of the working folder.
async function canvasShot(page, name) {
  const dir = path.join('screens', check);
  fs.mkdirSync(dir, {recursive: true});
  const file = path.join(dir, name + '.png');
  const box = await (await page.$('#canvas')).boundingBox();
  // The game's pixels alone: the full screen button may lie over a corner.
  await page.$eval('#fullscreen', (b) => { b.style.visibility = 'hidden'; });
  await page.screenshot({path: file, clip: box});
  await page.$eval('#fullscreen', (b) => { b.style.visibility = ''; });
  return file;
}

// Share of differing pixels between a page screenshot and a native one.
function difference(file, native) {
  // compare writes the count on standard error, and exits 1 when it is not 0.
  const out = spawnSync('compare', ['-metric', 'AE', '-fuzz', '10%', file, native, 'null:'])
    .stderr.toString();
  const pixels = parseFloat(out);
  const size = execFileSync('identify', ['-format', '%w %h', native]).toString().split(' ');
  return pixels / (Number(size[0]) * Number(size[1]));
}

function compareScreen(file, nativeName, what) {
  const native = path.join(nativeDir, nativeName + '.png');
  if (!fs.existsSync(native)) {
    fail('no native screen ' + native);
    return;
  }
  const share = difference(file, native);
  console.log(`${what}: ${(share * 100).toFixed(3)}% of the pixels differ from the native screen`);
  if (!(share <= screenTolerance)) fail(`${what} differs from the native screen in ${(share * 100).toFixed(3)}% of its pixels`);
}

function solution(level = 1) {
  const lines = fs.readFileSync(levelsFile, 'utf8').split('\n');
  const at = lines.indexOf('level ' + level);
  const line = lines.slice(at).find((l) => l.startsWith('solution '));
  return line.split(' ')[1].trim();
}

const arrows = {R: 'ArrowRight', L: 'ArrowLeft', D: 'ArrowDown', U: 'ArrowUp'};

// New game from the menu, to the board of level 1.
async function startLevel1(page) {
  await key(page, 'Enter');
  if (!(await waitState(page, /^play /))) fail('New game started no level');
  await sleep(1300);
  await key(page, ' ');
  await sleep(2500);
}

// Plays the stored solution of the level in play; false (and a failure) if
// the next level does not start.
async function solve(page, level) {
  for (const step of solution(level)) await key(page, arrows[step], 200, 600);
  if (await waitState(page, new RegExp(`^play \\S+ ${level + 1} `))) return true;
  fail(`solving level ${level} did not lead to level ${level + 1}`);
  return false;
}

// From the menu: the music one step down in Options, then Exit (a save of
// the options alone).
async function lowerMusic(page) {
  for (const k of ['ArrowDown', 'ArrowDown', 'ArrowDown', 'Enter']) await key(page, k);
  if (!(await waitState(page, /^options ready /))) fail('the options screen did not open');
  await key(page, 'ArrowLeft');
  for (const k of ['ArrowDown', 'ArrowDown', 'ArrowDown', 'Enter']) await key(page, k);
  if (!(await waitState(page, /^title ready /))) fail('Exit did not leave the options screen');
}

// The marker's column, row and the steps taken, from the game's state.
async function marker(page) {
  const f = (await state(page)).split(' ');
  return {x: Number(f[7]), y: Number(f[8]), steps: Number(f[9])};
}

// The FullScreen option as the game has it (1 or 0), and the page's state.
async function fullScreen(page) {
  const option = Number((await state(page)).split(' ')[10]);
  const [full, button] = await page.evaluate(() => {
    const b = document.getElementById('fullscreen');
    return [!!document.fullscreenElement, b && !b.hidden && getComputedStyle(b).display !== 'none'];
  });
  return {option, full, button};
}

// From the menu: Options, the FullScreen row chosen, Exit.
async function toggleFullScreenOption(page) {
  for (const k of ['ArrowDown', 'ArrowDown', 'ArrowDown', 'Enter']) await key(page, k);
  if (!(await waitState(page, /^options ready /))) fail('the options screen did not open');
  for (const k of ['ArrowDown', 'ArrowDown', 'Enter', 'ArrowDown', 'Enter']) await key(page, k);
  if (!(await waitState(page, /^title ready /))) fail('Exit did not leave the options screen');
  await sleep(500);
}

// From the menu, Continue must start the given level; `when` says when.
async function continuesAt(page, level, when) {
  if (!(await waitMenu(page))) return;
  await key(page, 'ArrowDown');
  await key(page, 'Enter');  // Continue
  if (!(await waitState(page, new RegExp(`^play \\S+ ${level} `), 10000)))
    fail(`${when}, Continue did not start level ${level} (state "${await state(page)}")`);
}

// Tab A saves progress while tab B is open: B opens before A solves level 1
// (B has no progress file), or after it (B's file is older than A's next).
// Then B leaves Options, and a fresh tab's Continue must start A's level.
async function twoTabs(bOpensAfterLevel1) {
  const a = await openPage({width: 800, height: 600});
  await a.goto(base);
  if (!(await waitMenu(a))) return;
  let b = null;
  const openB = async () => {
    b = await openPage({width: 800, height: 600});
    await b.goto(base);
    const up = await waitMenu(b);
    await a.bringToFront();
    return up;
  };
  if (!bOpensAfterLevel1 && !(await openB())) return;
  await startLevel1(a);
  if (!(await solve(a, 1))) return;
  let reached = 2;
  if (bOpensAfterLevel1) {
    await sleep(1500);  // the save reaches the browser's storage
    if (!(await openB())) return;
    await sleep(1300);
    await key(a, ' ');
    await sleep(2500);
    if (!(await solve(a, 2))) return;
    reached = 3;
  }
  await sleep(1500);
  await b.bringToFront();
  await lowerMusic(b);
  await sleep(1500);
  const fresh = await openPage({width: 800, height: 600});
  await fresh.goto(base);
  await continuesAt(fresh, reached, 'after the other tab saved its options');
}

// The names of the caches that hold a build's files (not the worker's
// record of its pages).
const buildCaches = (page) => page.evaluate(async () =>
  (await caches.keys()).filter((name) => !/ pages$/.test(name)));

// The page's service worker in control, its build's files all cached; the
// names of the builds' caches.
async function waitWorker(page) {
  const controlled = await page.evaluate(async () => {
    for (let i = 0; i < 150 && !navigator.serviceWorker.controller; i++)
      await new Promise((r) => setTimeout(r, 100));
    return !!navigator.serviceWorker.controller;
  });
  if (!controlled) {
    fail('no service worker took control of the page');
    return null;
  }
  return buildCaches(page);
}

// Serves `folder` in place of the page's folder, on the same address, as
// serve.mjs's `redirect` mode has it.
async function serveInstead(folder, redirect = '') {
  await stopServer();
  server = await serve(folder, Number(portText), {redirect});
}

// The network cut for the worker too.
async function stopServer() {
  server.closeAllConnections();
  await new Promise((r) => server.close(r));
}

// A newer worker than the page's, as the browser finds it: "installed" (it
// installed, whether it waits or took over), "redundant" (its install
// failed) or "none".
const updateWorker = (page) => page.evaluate(async () => {
  const registration = await navigator.serviceWorker.getRegistration();
  await registration.update();
  const worker = registration.installing || registration.waiting;
  if (!worker) return 'none';
  return new Promise((resolve) => {
    const look = () => {
      if (worker.state === 'redundant') resolve('redundant');
      else if (worker.state !== 'installing' && worker.state !== 'parsed') resolve('installed');
    };
    worker.addEventListener('statechange', look);
    look();
  });
});

const sha256 = (bytes) => crypto.createHash('sha256').update(bytes).digest('hex');

const checks = {
  async screens() {
    const page = await openPage({width: 800, height: 600});
    await page.goto(base + '?profile=desktop');
    if (!(await waitMenu(page))) return;
    await sleep(1500);
    compareScreen(await canvasShot(page, 'menu'), 'menu', 'menu');
    // The title's picture on that screen came from the page's helper, which
    // decodes pictures off the page's own thread.
    const ahead = await page.evaluate(() => Module.picturesDecodedAhead());
    console.log(`pictures decoded ahead by the helper: ${ahead}`);
    if (!(ahead >= 1)) fail('no picture was decoded by the helper: decoding fell on the page\'s thread');
    await startLevel1(page);
    compareScreen(await canvasShot(page, 'play'), 'play', 'level 1');
  },

  async progress() {
    const page = await openPage({width: 800, height: 600});
    await page.goto(base);
    if (!(await waitMenu(page))) return;
    await startLevel1(page);
    await key(page, 'Backquote', 100, 600);  // minimize: the shown page goes on at once
    if (!(await solve(page, 1))) return;
    await sleep(1500);  // the save reaches the browser's storage
    await page.reload();
    await continuesAt(page, 2, 'after a reload');
  },

  async options() {
    const page = await openPage({width: 800, height: 600});
    await page.goto(base);
    if (!(await waitMenu(page))) return;
    const before = (await state(page)).split(' ')[3];
    await lowerMusic(page);
    await sleep(1500);
    await page.reload();
    if (!(await waitMenu(page))) return;
    const after = (await state(page)).split(' ')[3];
    console.log(`music level ${before} before the change, ${after} after the reload`);
    if (Number(after) !== Number(before) - 1) fail('the music volume change did not survive a reload');
  },

  async click() {
    // Twice the game's size: the canvas is drawn at scale 2.
    const page = await openPage({width: 1600, height: 1200});
    await page.goto(base + '?profile=desktop');
    if (!(await waitMenu(page))) return;
    const box = await (await page.$('#canvas')).boundingBox();
    if (Math.round(box.width) !== 1600) fail('the canvas is ' + box.width + ' pixels wide, not 1600');
    // "Options" is drawn at (160, 222) to about (270, 256) in game pixels.
    await page.mouse.click(box.x + 200 * 2, box.y + 240 * 2, {delay: 80});
    if (!(await waitState(page, /^options /, 5000)))
      fail('a click on "Options" at scale 2 did not open the options (state "' + (await state(page)) + '")');
  },

  async audio() {
    const page = await openPage({width: 800, height: 600});
    await page.goto(base);
    if (!(await waitMenu(page))) return;
    const before = await page.evaluate(() => Module.audioContext && Module.audioContext.state);
    console.log('audio before any key: ' + before);
    await key(page, 'ArrowDown');
    await sleep(2000);
    const after = await page.evaluate(() => [Module.audioContext.state, Module.music.position,
                                             Module.music.peak()]);
    await sleep(1000);
    const later = await page.evaluate(() => [Module.music.position, Module.music.peak()]);
    console.log(`after the first key: audio ${after[0]}, music at ${after[1]} s then ${later[0]} s, peak ${later[1]}`);
    if (after[0] !== 'running') fail('the audio is not running after the first key press');
    if (!(later[0] > after[1])) fail('the music does not advance');
    if (!(Math.max(after[2], later[1]) > 0.001)) fail('the music is silent');
  },

  async touch() {
    const page = await openTouchPage(360, 640, 1);
    if (!(await waitMenu(page))) return;
    const profile = await page.evaluate(() => Module.profile);
    const size = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    console.log(`profile ${profile}, canvas ${size[0]} x ${size[1]}`);
    if (profile !== 'touch' || size[0] !== 240 || size[1] !== 320)
      fail('the touch profile did not start on a portrait touch screen');
    // The page is 1.5 times the game's size here; "Options" is drawn at
    // about (40, 110) to (97, 128) in game pixels.
    const box = await (await page.$('#canvas')).boundingBox();
    const k = box.width / 240;
    console.log(`page scale ${k}`);
    await page.touchscreen.tap(box.x + 67 * k, box.y + 119 * k);
    if (!(await waitState(page, /^options /, 5000)))
      fail('a touch on "Options" did not open the options (state "' + (await state(page)) + '")');
  },

  // A phone: 390 x 844 CSS pixels at 3 device pixels each, held upright.
  async phone() {
    const page = await openTouchPage(390, 844, 3);
    if (!(await waitMenu(page))) return;
    const shown = await page.evaluate(() => {
      const box = Module.canvas.getBoundingClientRect();
      return {profile: Module.profile, width: Module.canvas.width, height: Module.canvas.height,
              ratio: devicePixelRatio, cssWidth: box.width, cssHeight: box.height,
              left: box.left, top: box.top};
    });
    const across = shown.cssWidth * shown.ratio, scale = across / shown.width;
    console.log(`profile ${shown.profile}, canvas ${shown.width} x ${shown.height}, ` +
                `${across} x ${shown.cssHeight * shown.ratio} device pixels at ` +
                `(${shown.left * shown.ratio}, ${shown.top * shown.ratio})`);
    if (shown.profile !== 'phone' || shown.width < 720)
      fail('a 390 x 844 phone at 3 device pixels did not get the 720-pixel phone picture');
    const whole = (v) => Math.abs(v - Math.round(v)) < 1e-6;
    if (!whole(scale) || scale < 1 || !whole(shown.cssHeight * shown.ratio / shown.height))
      fail(`the picture is shown at ${scale} device pixels a game pixel, not a whole number`);
    if (!whole(shown.left * shown.ratio) || !whole(shown.top * shown.ratio))
      fail('the picture does not start on a whole device pixel');
    await canvasShot(page, 'menu');

    // Taps alone: "New Game", a tap past the level's intro, then the
    // on-screen arrows (content/profiles/common.txt, at scale 1) for the
    // stored solution of level 1.
    const box = await (await page.$('#canvas')).boundingBox();
    const k = box.width / 240;  // CSS pixels a layout pixel
    const tap = async (x, y, after = 600) => {
      const touch = await page.touchscreen.touchStart(box.x + x * k, box.y + y * k);
      await sleep(150);
      await touch.end();
      await sleep(after);
    };
    await tap(70, 29, 300);
    if (!(await waitState(page, /^play /))) {
      fail('a tap on "New Game" started no level (state "' + (await state(page)) + '")');
      return;
    }
    await sleep(1300);
    await tap(120, 120, 2500);
    if (!(await waitState(page, /^play ready 1 /))) {
      fail('a tap did not start level 1 (state "' + (await state(page)) + '")');
      return;
    }
    await canvasShot(page, 'level1');
    const arrowsAt = {D: [117, 299], U: [117, 265], R: [176, 281], L: [58, 281]};
    for (const step of solution(1)) await tap(...arrowsAt[step]);
    if (!(await waitState(page, /^play \S+ 2 /)))
      fail('the arrows tapped along the solution did not solve level 1 (state "' +
           (await state(page)) + '")');
  },

  async hidden() {
    const page = await openPage({width: 800, height: 600});
    await page.goto(base);
    if (!(await waitMenu(page))) return;
    await key(page, 'ArrowDown');
    await sleep(1000);
    const other = await browser.newPage();
    await other.bringToFront();
    await sleep(1500);
    const hidden = await page.evaluate(() => [document.hidden, Module.audioContext.state,
                                              Module.stats.frames]);
    await sleep(1000);
    const framesLater = await page.evaluate(() => Module.stats.frames);
    console.log(`hidden: ${hidden[0]}, audio ${hidden[1]}, frames ${hidden[2]} then ${framesLater}`);
    if (!hidden[0]) fail('the other tab did not hide the game');
    if (hidden[1] === 'running') fail('the audio runs on in a hidden tab');
    if (framesLater !== hidden[2]) fail('the game runs on in a hidden tab');
    await page.bringToFront();
    await sleep(1500);
    const shown = await page.evaluate(() => [Module.audioContext.state, Module.stats.frames]);
    console.log(`shown again: audio ${shown[0]}, frames ${shown[1]}`);
    if (shown[0] !== 'running') fail('the audio did not come back with the tab');
    if (!(shown[1] > framesLater)) fail('the game did not go on with the tab');
    await other.close();
  },

  async storage() {
    const page = await openPage({width: 800, height: 600});
    await page.evaluateOnNewDocument(() => {
      Object.defineProperty(window, 'indexedDB', {get() { throw new Error('storage refused'); }});
    });
    const lines = [];
    page.on('console', (m) => lines.push(m.text()));
    await page.goto(base);
    if (!(await waitMenu(page))) return;
    const said = lines.filter((l) => /^No saves: /.test(l));
    const notice = await page.$eval('#notice', (e) => getComputedStyle(e).display !== 'none' && e.textContent);
    console.log(`said: ${JSON.stringify(said)}; page notice: ${JSON.stringify(notice)}`);
    if (said.length !== 1) fail('the refused storage was not reported exactly once');
    if (!notice) fail('the page does not tell the player that progress is not kept');
    await startLevel1(page);
    if (!/^play ready 1 /.test(await state(page))) fail('the game is not playable without storage');
  },

  async failure() {
    const page = await openPage({width: 800, height: 600});
    await page.setRequestInterception(true);
    page.on('request', (r) => {
      if (r.url().endsWith('/desktop.data')) r.respond({status: 404, body: 'Not found'});
      else r.continue();
    });
    await page.goto(base + '?profile=desktop');
    await sleep(3000);
    const text = await page.$eval('#failure', (e) => getComputedStyle(e).display !== 'none' && e.textContent);
    console.log('message: ' + JSON.stringify(text));
    if (!text || !/cannot start/.test(text)) fail('a missing data file left no message in the page');
    // The failure is the point here: what the page reported is not a fault.
    errors.length = 0;
  },

  // The play scene's package held back on its way: New Game waits on the
  // loading picture, drawing nothing of its own, and once the package is let
  // through level 1 comes up whole, as the native game draws it.
  async late() {
    const page = await openPage({width: 800, height: 600});
    let held = null;
    await page.setRequestInterception(true);
    page.on('request', (r) => {
      if (r.url().endsWith('/desktop-play.data') && held === null) held = r;
      else r.continue();
    });
    await page.goto(base + '?profile=desktop');
    if (!(await waitMenu(page))) return;
    if (!held) {
      fail('the page asked for the play scene\'s package only later, or never');
      return;
    }
    await key(page, 'Enter');
    await sleep(3000);
    const waiting = await state(page);
    console.log('with the package held back: ' + waiting);
    if (!/^play busy /.test(waiting)) fail('New Game did not wait for its pictures (state "' + waiting + '")');
    // The loading picture, from the pack the page's pictures come from.
    const gen = path.resolve(nativeDir, '../../gen/desktop');
    const pack = fs.readFileSync(path.join(gen, 'gfx.pak'));
    const entry = fs.readFileSync(path.join(gen, 'gfx.def'), 'utf8').split('\n')
      .map((l) => l.split(/\s+/)).find((w) => w[0] === 'loading.jpg');
    const loading = path.join('screens', check, 'loading.jpg');
    fs.mkdirSync(path.dirname(loading), {recursive: true});
    fs.writeFileSync(loading, pack.subarray(Number(entry[1]), Number(entry[1]) + Number(entry[2])));
    const share = difference(await canvasShot(page, 'waiting'), loading);
    console.log(`waiting: ${(share * 100).toFixed(3)}% of the pixels differ from the loading picture`);
    if (!(share <= screenTolerance)) fail('the waiting scene shows more than its loading picture');
    await held.continue();
    if (!(await waitState(page, /^play busy 1 /, 10000))) fail('level 1 did not start once its package came');
    await sleep(1300);
    await key(page, ' ');
    await sleep(2500);
    compareScreen(await canvasShot(page, 'play'), 'play', 'level 1 after the late package');
  },

  async held() {
    const page = await openPage({width: 800, height: 600});
    await page.goto(base);
    if (!(await waitMenu(page))) return;
    await startLevel1(page);
    const start = await marker(page);
    // Right held for 3 s as a keyboard repeats it: a press, then 30 repeats
    // a second after 500 ms. Level 1 lets the marker take two steps. The
    // mouse goes to and fro over the game meanwhile, a dozen moves for each
    // repeat (far more than one a frame).
    const box = await page.$eval('canvas', (c) => {
      const r = c.getBoundingClientRect();
      return {x: r.x, y: r.y, w: r.width, h: r.height};
    });
    let moves = 0;
    const wave = async () => {
      const x = box.x + box.w * (moves % 2 ? 0.3 : 0.7);
      await page.mouse.move(x, box.y + box.h / 2, {steps: 12});
      moves++;
    };
    const pressed = Date.now();
    await page.keyboard.down('ArrowRight');
    for (let at = 500; at < 3000; at += 33) {
      await sleep(pressed + at - Date.now());
      await page.keyboard.down('ArrowRight');
      if (at >= 1000) await wave();
    }
    await page.keyboard.up('ArrowRight');
    const released = Date.now();
    await page.keyboard.down('ArrowUp');
    let upAfter = -1;
    while (Date.now() - released < 5000) {
      if ((await marker(page)).steps > 2) {
        upAfter = Date.now() - released;
        break;
      }
      await sleep(10);
    }
    await page.keyboard.up('ArrowUp');
    await sleep(2000);
    const end = await marker(page);
    console.log(`marker from (${start.x}, ${start.y}) to (${end.x}, ${end.y}) in ${end.steps} steps; ` +
                `Up taken ${upAfter} ms after Right was released; ${moves * 12} mouse moves`);
    // 20 frames per second: a frame or two, and the browser's own delays.
    if (upAfter < 0 || upAfter > 200) fail('the game still held Right after its release (Up not taken within 200 ms)');
    if (end.x !== start.x + 2 || end.y !== start.y - 1 || end.steps !== 3)
      fail('the marker did not take two steps right and one up');
  },

  async tabs_missing() {
    await twoTabs(false);
  },

  async tabs_older() {
    await twoTabs(true);
  },

  async resume() {
    const first = await openPage({width: 800, height: 600});
    await first.goto(base);
    if (!(await waitMenu(first))) return;
    await startLevel1(first);
    const steps = solution(1);
    await key(first, arrows[steps[0]], 200, 600);
    if ((await marker(first)).steps !== 1) return fail('the first step of level 1 was not taken');
    await first.close();  // at once: no time for anything after the step's own save
    const page = await openPage({width: 800, height: 600});
    await page.goto(base);
    await continuesAt(page, 1, 'in a new tab after the step');
    if (!(await waitState(page, /^play ready 1 /))) return fail('level 1 did not come in');
    const at = await marker(page);
    if (at.steps !== 1) return fail(`Continue opened level 1 with ${at.steps} steps taken, not 1`);
    for (const step of steps.slice(1)) await key(page, arrows[step], 200, 600);
    if (!(await waitState(page, /^play \S+ 2 /))) fail('the rest of the solution did not finish level 1');
  },

  async tabs_reached() {
    const a = await openPage({width: 800, height: 600});
    await a.goto(base);
    if (!(await waitMenu(a))) return;
    const b = await openPage({width: 800, height: 600});
    await b.goto(base);
    if (!(await waitMenu(b))) return;
    await a.bringToFront();
    await startLevel1(a);
    if (!(await solve(a, 1))) return;
    await sleep(1300);
    await key(a, ' ');
    await sleep(2500);
    if (!(await solve(a, 2))) return;  // A has reached level 3
    await sleep(1500);
    await b.bringToFront();
    await startLevel1(b);
    if (!(await solve(b, 1))) return;  // B, which read nothing, saves last
    await sleep(1500);
    const fresh = await openPage({width: 800, height: 600});
    await fresh.goto(base);
    if (!(await waitMenu(fresh))) return;
    for (const k of ['ArrowDown', 'ArrowRight', 'ArrowRight', 'Enter']) await key(fresh, k);
    if (!(await waitState(fresh, /^play \S+ 3 /, 10000)))
      fail(`Right on Continue did not reach level 3 (state "${await state(fresh)}")`);
  },

  async fullscreen() {
    const page = await openPage({width: 800, height: 600});
    await page.goto(base + '?profile=desktop');
    if (!(await waitMenu(page))) return;
    const expect = async (what, want) => {
      const now = await fullScreen(page);
      console.log(`${what}: ${JSON.stringify(now)}`);
      for (const [name, value] of Object.entries(want))
        if (now[name] !== value) fail(`${what}: ${name} is ${now[name]}, not ${value}`);
    };
    await expect('at the start', {option: 0, full: false, button: true});
    const label = await page.$eval('#fullscreen', (b) => b.getAttribute('aria-label') || b.textContent);
    if (!/full screen/i.test(label)) fail('the full screen button has no name for assistive technology');

    await toggleFullScreenOption(page);
    await expect('the option set YES, before a key', {option: 1, full: false});
    await key(page, 'ArrowUp');  // moves nothing on the menu's first entry
    await expect('the option set YES, after a key', {option: 1, full: true, button: false});

    // A start with the option stored YES: full screen on the first key.
    await sleep(1000);  // the options reach the browser's storage
    await page.reload();
    if (!(await waitMenu(page))) return;
    await expect('started with YES, before a key', {option: 1, full: false});
    await key(page, 'ArrowUp');  // moves nothing on the menu's first entry
    await expect('started with YES, after a key', {option: 1, full: true});

    // Left by the browser's own key (Firefox takes it; Chromium hands the
    // DevTools protocol's keys to the page alone, so there the page leaves as
    // the key would): the game plays on, the option says NO and is stored.
    await key(page, 'Escape');
    if (await page.evaluate(() => !!document.fullscreenElement)) {
      console.log('Escape reached the page alone; leaving by document.exitFullscreen()');
      await page.evaluate(() => document.exitFullscreen());
    }
    await sleep(500);
    await expect('left by the browser', {option: 0, full: false, button: true});
    const frames = await page.evaluate(() => Module.stats.frames);
    await sleep(500);
    if (!((await page.evaluate(() => Module.stats.frames)) > frames)) fail('the game stopped when full screen was left');
    await sleep(1000);
    await page.reload();
    if (!(await waitMenu(page))) return;
    await key(page, 'ArrowUp');  // moves nothing on the menu's first entry
    await expect('after leaving and a reload', {option: 0, full: false, button: true});

    // The page's button, then the option set NO.
    await page.click('#fullscreen');
    await sleep(500);
    await expect('the button pressed', {option: 1, full: true, button: false});
    await toggleFullScreenOption(page);
    await expect('the option set NO', {option: 0, full: false, button: true});
    await key(page, 'Enter');
    if (!(await waitState(page, /^play /))) fail('the game did not go on after full screen');
  },

  async manifest() {
    for (const profile of ['desktop', 'touch']) {
      const page = await openPage({width: 800, height: 600});
      await page.goto(base + '?profile=' + profile);
      if (!(await waitMenu(page))) return;
      await waitWorker(page);
      const cdp = await page.createCDPSession();
      const manifest = await cdp.send('Page.getAppManifest');
      const {installabilityErrors} = await cdp.send('Page.getInstallabilityErrors');
      const data = JSON.parse(manifest.data || '{}');
      console.log(`${profile}: ${manifest.url}, orientation ${data.orientation}, ` +
                  `errors ${JSON.stringify(manifest.errors)}, ` +
                  `installability ${JSON.stringify(installabilityErrors)}`);
      if (!manifest.url.endsWith('/' + profile + '.webmanifest'))
        fail(`the ${profile} profile's page names the manifest ${manifest.url}`);
      if (manifest.errors.length) fail(`the ${profile} manifest has errors`);
      if (installabilityErrors.length) fail(`the ${profile} page is not installable`);
      const maskable = (data.icons || []).find((i) => /maskable/.test(i.purpose || ''));
      if (!maskable) fail(`the ${profile} manifest has no maskable icon`);
      await page.close();
    }
  },

  async offline() {
    const page = await openPage({width: 800, height: 600});
    await page.goto(base);
    if (!(await waitMenu(page))) return;
    if (!(await waitWorker(page))) return;
    await startLevel1(page);
    if (!(await solve(page, 1))) return;
    await sleep(1500);  // the save reaches the browser's storage
    // The network cut, for the page and, by closing the server, its worker.
    await page.setOfflineMode(true);
    await stopServer();
    await page.reload();
    await continuesAt(page, 2, 'offline');
    // The first key loaded the module player, from the cache too.
    await sleep(1500);
    if (!(await page.evaluate(() => Module.music.player !== null)))
      fail('offline, the music player did not load');
  },

  async gesture() {
    const page = await openPage({width: 800, height: 600});
    // Every way the page could start a sound, with whether a key or a tap
    // came first.
    await page.evaluateOnNewDocument(() => {
      window.soundTries = [];
      let pressed = false;
      addEventListener('keydown', () => { pressed = true; }, true);
      addEventListener('pointerdown', () => { pressed = true; }, true);
      const note = (what) => window.soundTries.push([what, pressed]);
      const wrap = (proto, name) => {
        const original = proto[name];
        proto[name] = function(...args) {
          note(name);
          return original.apply(this, args);
        };
      };
      wrap(AudioContext.prototype, 'resume');
      wrap(AudioScheduledSourceNode.prototype, 'start');
      wrap(HTMLMediaElement.prototype, 'play');
      const Context = AudioContext;
      window.AudioContext = window.webkitAudioContext = function(...args) {
        const context = new Context(...args);
        note('context ' + context.state);
        return context;
      };
      window.AudioContext.prototype = Context.prototype;
    });
    const warnings = [];
    page.on('console', (m) => { if (/AudioContext was not allowed/.test(m.text())) warnings.push(m.text()); });
    // The page read without a user gesture: page.evaluate would grant one.
    const cdp = await page.createCDPSession();
    const look = async (expression) => {
      const {result, exceptionDetails} = await cdp.send('Runtime.evaluate',
        {expression, returnByValue: true, userGesture: false});
      return exceptionDetails ? undefined : result.value;
    };
    await page.goto(base);
    const end = Date.now() + 20000;
    while (!/^title ready /.test(await look('Module.gameState()')) && Date.now() < end) await sleep(100);
    await sleep(1500);  // the menu's first sounds, if it had any
    const [menu, active, before] = await look(
      '[Module.gameState(), navigator.userActivation.hasBeenActive, window.soundTries.slice()]');
    console.log(`before the first key: state "${menu}", user activation ${active}, ` +
                `sounds tried ${JSON.stringify(before)}, warnings ${warnings.length}`);
    if (!/^title ready /.test(menu)) return fail('the menu did not come up');
    if (active) return fail('the check itself gave the page a user gesture');
    if (before.length || warnings.length) fail('sound was tried before the first key press');
    await key(page, 'ArrowDown');
    await sleep(2500);
    const [audio, position, peak, tries] = await look(
      '[Module.audioContext && Module.audioContext.state, Module.music.position, ' +
      'Module.music.peak(), window.soundTries.slice()]');
    console.log(`after the first key: audio ${audio}, music at ${position} s, peak ${peak}, ` +
                `sounds tried ${JSON.stringify(tries)}`);
    if (audio !== 'running' || !(position > 0)) fail('the music did not start after the first key');
    if (tries.slice(before.length).some(([, pressed]) => !pressed))
      fail('sound was tried before the first key press');
  },

  async update() {
    // The page as served: build A, then releases over it, each worker written
    // by the build's own step.
    const live = path.join(work, 'live');
    fs.cpSync(pageDir, live, {recursive: true});
    await serveInstead(live);
    const page = await openPage({width: 800, height: 600});
    await page.goto(base);
    if (!(await waitMenu(page))) return;
    const cachesA = await waitWorker(page);
    if (!cachesA) return;
    const worker = path.join(live, 'service-worker.js');
    const writeWorker = (template) => execFileSync(process.env.TESS_CMAKE || 'cmake', [
      `-DDIR=${live}`, `-DWORKER=${template}`, '-P', path.join(sourceDir, 'cmake/web_worker.cmake')]);
    const buildName = () => /const build = '([^']*)'/.exec(fs.readFileSync(worker, 'utf8'))[1];
    const cacheSizes = () => page.evaluate(async () => {
      const sizes = {};
      for (const name of await caches.keys()) sizes[name] = (await (await caches.open(name)).keys()).length;
      return sizes;
    });

    // Build B, tessarine.js changed; part-way: B's worker served with A's game.
    const game = path.join(live, 'tessarine.js');
    const gameA = fs.readFileSync(game);
    fs.appendFileSync(game, '\nwindow.tessBuild = "B";\n');
    writeWorker(path.join(sourceDir, 'web/service-worker.js'));
    const gameB = fs.readFileSync(game);
    fs.writeFileSync(game, gameA);
    const partway = await updateWorker(page);
    const cachesPartway = await buildCaches(page);
    console.log(`B's worker over a part of A: ${partway}, caches ${JSON.stringify(cachesPartway)}`);
    if (partway !== 'redundant') fail('a worker installed over a mix of two builds');
    if (JSON.stringify(cachesPartway) !== JSON.stringify(cachesA)) fail('the failed install left a cache');

    // B whole, while the player is in a level of A.
    await startLevel1(page);
    await page.evaluate(() => { window.tessStarted = 'A'; });
    fs.writeFileSync(game, gameB);
    const whole = await updateWorker(page);
    await sleep(1500);
    const oldPage = () => page.evaluate(async () => {
      const bar = document.getElementById('notice');
      const game = await (await fetch('tessarine.js')).text();
      return {state: Module.gameState(), started: window.tessStarted, build: window.tessBuild || 'A',
              fetched: game.includes('tessBuild') ? 'B' : 'A',
              notice: getComputedStyle(bar).display !== 'none' ? bar.textContent : ''};
    });
    const during = await oldPage();
    fs.mkdirSync(path.join('screens', check), {recursive: true});
    await page.screenshot({path: path.join('screens', check, 'new-version.png')});
    console.log(`B's worker over the whole of B: ${whole}; the page in a level: ${JSON.stringify(during)}`);
    if (whole !== 'installed') fail('the new build\'s worker did not install');
    const playsOn = (seen, when) => {
      if (seen.started !== 'A' || seen.build !== 'A' || !/^play \S+ 1 /.test(seen.state))
        fail(`${when}, the page in the middle of a level did not play on with its build`);
      if (seen.fetched !== 'A') fail(`${when}, the page of build A loaded a file of build B`);
    };
    playsOn(during, 'with B installed');
    if (!/new version/i.test(during.notice) || during.notice.split('\n').length !== 1)
      fail('the page did not say in a line that a new version is ready');

    // A page that starts now, with the first one still in its level: B alone.
    const next = await openPage({width: 800, height: 600});
    const loaded = [];
    next.on('response', (r) => {
      // The page's files (not the placeholder icon's data: address).
      if (r.status() === 200 && r.url().startsWith(base)) loaded.push([r.url(), r.buffer().catch(() => null)]);
    });
    await next.goto(base);
    if (!(await waitMenu(next))) return;
    await key(next, 'ArrowDown');  // the module player loads too
    await sleep(1500);
    const build = await next.evaluate(() => window.tessBuild);
    console.log(`a page started meanwhile: build ${build}`);
    if (build !== 'B') fail('a page started after the new build installed did not run it');
    let checked = 0;
    for (const [url, body] of loaded) {
      const name = new URL(url).pathname.slice(1) || 'index.html';
      const file = path.join(live, name);
      const bytes = await body;
      if (!bytes || !fs.existsSync(file)) continue;
      checked++;
      if (sha256(bytes) !== sha256(fs.readFileSync(file))) fail(`${name} is not the new build's`);
    }
    console.log(`${checked} files of the new page compared with build B`);
    if (checked < 6) fail('the new page loaded too few files to compare');
    await page.bringToFront();
    playsOn(await oldPage(), 'with a page of B open');

    // The old page reloaded: B; the old cache goes (at a later start, once
    // no page of A is open).
    await page.reload();
    if (!(await waitMenu(page))) return;
    if ((await page.evaluate(() => window.tessBuild)) !== 'B') fail('a reload did not run the new build');
    let cachesB = [];
    for (let tries = 0; tries < 8; tries++) {
      cachesB = await buildCaches(next);
      if (cachesB.length === 1 && cachesB[0] !== cachesA[0]) break;
      await sleep(2500);
      await next.reload();
      await waitState(next, /^title /);
    }
    console.log(`caches at the end ${JSON.stringify(cachesB)}`);
    if (cachesB.length !== 1 || cachesB[0] === cachesA[0]) fail('the old cache was not replaced');

    // Then a release of the worker alone, while one file cannot be had.
    const buildB = buildName();
    const sizesB = await cacheSizes();
    const template = path.join(work, 'service-worker.js');
    fs.writeFileSync(template, fs.readFileSync(path.join(sourceDir, 'web/service-worker.js'), 'utf8') +
                     '\n// a release of the worker alone\n');
    writeWorker(template);
    fs.rmSync(path.join(live, 'icons/tessarine-192.png'));
    const workerOnly = await updateWorker(page);
    const sizesAfter = await cacheSizes();
    console.log(`build B ${buildB}, caches ${JSON.stringify(sizesB)}; a release of the worker alone: ` +
                `${buildName()}, its install with a file missing ${workerOnly}, caches ${JSON.stringify(sizesAfter)}`);
    if (buildName() === buildB) fail('a release of the worker alone has the build name of the one before');
    if (workerOnly !== 'redundant') fail('a worker installed with a file missing');
    if (JSON.stringify(sizesAfter) !== JSON.stringify(sizesB)) fail('the failed install changed the live caches');
  },

  async redirects() {
    for (const redirect of ['to-folder', 'to-index']) {
      // A browser of its own for each host: a redirect is remembered.
      await browser.close();
      browser = await launchBrowser(puppeteer, browserName, path.join(work, redirect));
      await serveInstead(pageDir, redirect);
      const page = await openPage({width: 800, height: 600});
      const opens = async (what) => {
        if (await waitState(page, /^title ready /)) return true;
        const text = await page.evaluate(() => document.body.innerText).catch((e) => e.message);
        fail(`behind a host that redirects ${redirect}, ${what}, the page did not open ` +
             `(at ${page.url()}: ${JSON.stringify(text.slice(0, 200))})`);
        return false;
      };
      await page.goto(base);
      if (!(await opens('on the first visit')) || !(await waitWorker(page))) return;
      await page.reload();
      if (!(await opens('on a reload'))) continue;
      await page.goto(base);
      if (!(await opens('on the next visit'))) continue;
      await page.setOfflineMode(true);
      await stopServer();
      await page.reload();
      if (await opens('offline')) console.log(`behind a host that redirects ${redirect}: the page opens ` +
                                              `online and offline at ${page.url()}`);
    }
  },

  async damaged() {
    const page = await openPage({width: 800, height: 600});
    const lines = [];
    page.on('console', (m) => lines.push(m.text()));
    await page.goto(base);
    if (!(await waitMenu(page))) return;
    const before = Number((await state(page)).split(' ')[3]);
    await lowerMusic(page);
    await sleep(1500);  // the options reach the browser's storage
    // Records beside the stored options that the game cannot have written.
    const bad = await page.evaluate(() => new Promise((resolve, reject) => {
      const now = new Date();
      const records = [
        ['/save/cont.tll', {timestamp: now, mode: 0o40755}],  // a folder where the progress belongs
        ['/save/pad.cfg', {timestamp: now, mode: 0o20666, contents: new Uint8Array(4)}],  // a device
        ['/save/notes.tll', {timestamp: now, mode: 0o100644, contents: 'text'}],  // no bytes
        ['/save/older.tll', {timestamp: 'yesterday', mode: 0o100644, contents: new Uint8Array(4)}],
        ['/elsewhere/cont.tll', {timestamp: now, mode: 0o100644, contents: new Uint8Array(4)}],
      ];
      const open = indexedDB.open('/save');
      open.onerror = () => reject(open.error);
      open.onsuccess = () => {
        const transaction = open.result.transaction(['FILE_DATA'], 'readwrite');
        for (const [path, record] of records) transaction.objectStore('FILE_DATA').put(record, path);
        transaction.oncomplete = () => {
          open.result.close();
          resolve(records.map(([path]) => path));
        };
        transaction.onabort = () => reject(transaction.error);
      };
    }));
    const load = async (when) => {
      lines.length = 0;
      await page.reload();
      if (!(await waitMenu(page))) return null;
      const skipped = lines.filter((l) => /^Skipped the stored save /.test(l));
      const refused = lines.filter((l) => /^No saves: /.test(l));
      const music = Number((await state(page)).split(' ')[3]);
      console.log(`${when}: music level ${music} (${before} at first), ` +
                  `skipped ${JSON.stringify(skipped)}, refused ${JSON.stringify(refused)}`);
      if (refused.length) fail(`${when}, the damaged records turned saving off`);
      if (music !== before - 1) fail(`${when}, the stored options did not load`);
      return skipped;
    };
    const skipped = await load('with the damaged records');
    if (!skipped) return;
    for (const path of bad) {
      if (skipped.filter((l) => l.includes(path + ':')).length !== 1)
        fail(`the record ${path} was not skipped with one line`);
    }
    // The progress saved over the folder's record.
    await startLevel1(page);
    if (!(await solve(page, 1))) return;
    await sleep(1500);  // the save reaches the browser's storage
    const later = await load('after saving the progress');
    if (!later) return;
    if (later.some((l) => l.includes('/save/cont.tll:'))) fail('the saved progress did not replace its damaged record');
    await continuesAt(page, 2, 'after the damaged records');
  },
};

// Chromium flags of single checks, in place of the common flag of the same name.
const checkFlags = {gesture: ['--autoplay-policy=document-user-activation-required']};
try {
  if (!checks[check]) throw new Error('no check named ' + check);
  browser = await launchBrowser(puppeteer, browserName, work, checkFlags[check]);
  await checks[check]();
} catch (e) {
  fail(e.stack || String(e));
} finally {
  if (browser) await browser.close();
  server.close();
  fs.rmSync(work, {recursive: true, force: true, maxRetries: 5});
}
for (const e of errors) fail('uncaught in the page: ' + e);
console.log(failures === 0 ? `${check}: passed` : `${check}: ${failures} failures`);
process.exit(failures === 0 ? 0 : 1);
