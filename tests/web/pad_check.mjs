// A game pad in the built page, in a headless browser: the check
// answers navigator.getGamepads with a scripted pad of the standard mapping,
// which, as a real one, shows up only after its first button press. With it
// alone the check starts a new game, solves level 1 on the D-pad, asks to
// save & quit with Start and answers NO with B. Fails on an uncaught error in
// the page as well.
// Usage: node pad_check.mjs <page folder> <levels.txt> <port> [chromium|firefox]
// TESS_WEB_MODULES names the folder whose node_modules holds puppeteer-core.
import fs from 'node:fs';
import {createRequire} from 'node:module';
import os from 'node:os';
import path from 'node:path';

const [pageDir, levelsFile, portText, browserName = 'chromium'] = process.argv.slice(2);
const modules = process.env.TESS_WEB_MODULES;
const puppeteer = createRequire(path.join(modules, 'package.json'))('puppeteer-core');
const {serve} = await import(path.join(modules, 'serve.mjs'));
const {launchBrowser} = await import('./browsers.mjs');

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const problems = [];

// The standard mapping's buttons the check presses.
const button = {A: 0, B: 1, start: 9, U: 12, D: 13, L: 14, R: 15};

// Runs in the page before its scripts: a pad of 17 buttons and 4 axes that
// the page sees from its first press on, as browsers show pads.
function installScriptedPad() {
  const pad = {shown: false, timestamp: 0, axes: [0, 0, 0, 0],
    buttons: Array.from({length: 17}, () => ({pressed: false, touched: false, value: 0}))};
  const snapshot = () => ({
    id: 'Scripted pad (STANDARD GAMEPAD)', index: 0, connected: true, mapping: 'standard',
    timestamp: pad.timestamp, axes: pad.axes.slice(), buttons: pad.buttons.map((b) => ({...b})),
  });
  navigator.getGamepads = () => [pad.shown ? snapshot() : null, null, null, null];
  window.setPadButton = (index, down) => {
    pad.buttons[index] = {pressed: down, touched: down, value: down ? 1 : 0};
    pad.timestamp = performance.now();
    pad.shown = true;
  };
}

// The browser's files lie in this folder, removed at the end.
// The server first: a port in use then leaves no folder behind.
const server = await serve(pageDir, Number(portText));
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'tess-pad-'));
let browser = null;
try {
  // Launched inside the cleanup, so a browser that fails to start leaves no files.
  browser = await launchBrowser(puppeteer, browserName, work);
  const page = await browser.newPage();
  await page.setViewport({width: 800, height: 600});
  page.on('pageerror', (e) => problems.push('uncaught in the page: ' + (e.stack || e.message)));
  await page.evaluateOnNewDocument(installScriptedPad);
  await page.goto(`http://127.0.0.1:${server.address().port}/?profile=desktop`);

  const state = () => page.evaluate(() => (Module.gameState ? Module.gameState() : ''));
  const reach = async (pattern, what, ms = 20000) => {
    for (const end = Date.now() + ms; Date.now() < end; await sleep(100)) {
      const now = await state().catch(() => '');
      if (pattern.test(now)) return true;
    }
    problems.push(`${what} (state "${await state().catch(() => '')}")`);
    return false;
  };
  const press = async (name, after = 500) => {
    await page.evaluate((b) => window.setPadButton(b, true), button[name]);
    await sleep(150);
    await page.evaluate((b) => window.setPadButton(b, false), button[name]);
    await sleep(after);
  };

  const run = async () => {
    if (!(await reach(/^title ready /, 'the menu did not come up'))) return;
    await sleep(1000);
    await press('B');  // shows the pad to the page; the game sees it from now on
    await press('A');  // New game
    if (!(await reach(/^play /, 'A on the menu started no game'))) return;
    await sleep(1300);
    await press('A', 2500);  // past the level's intro
    if (!(await reach(/^play ready 1 /, 'level 1 did not come up for play'))) return;
    const lines = fs.readFileSync(levelsFile, 'utf8').split('\n');
    const moves = lines.slice(lines.indexOf('level 1')).find((l) => l.startsWith('solution '));
    for (const step of moves.split(' ')[1].trim()) await press(step, 600);
    if (!(await reach(/^play \S+ 2 /, 'the D-pad did not solve level 1'))) return;
    await sleep(1300);
    await press('A', 2500);
    if (!(await reach(/^play ready 2 /, 'level 2 did not come up for play'))) return;
    await press('start');
    if (!(await reach(/^play busy 2 /, 'Start asked nothing'))) return;
    await press('B', 1000);
    await reach(/^play ready 2 /, 'B did not answer NO to the quit question');
  };
  await run();
} catch (e) {
  problems.push(e.stack || String(e));
} finally {
  if (browser) await browser.close();
  server.close();
  fs.rmSync(work, {recursive: true, force: true});
}
for (const p of problems) console.log('FAIL: ' + p);
console.log(problems.length === 0 ? 'pad: passed' : `pad: ${problems.length} failures`);
process.exit(problems.length === 0 ? 0 : 1);
