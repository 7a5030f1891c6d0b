// Game pads in the built page, in a headless browser: the check answers
// navigator.getGamepads with scripted pads of the standard mapping, which, as
// real ones, show up only after their first button press, and which can be
// unplugged (their slot empties, with no release of what they held) and
// plugged in. The check starts a new game with the first pad and takes level
// 1's first step holding its D-pad up, then unplugs it: the marker must stop
// there. The second pad takes the next step, a third plugged in while the
// game runs takes the rest of level 1, asks to save & quit with Start and
// answers NO with B. Fails on an uncaught error in the page as well.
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

// Runs in the page before its scripts: four slots for pads of 17 buttons
// and 4 axes, two plugged in; the page sees a pad from its first press on,
// as browsers show pads.
function installScriptedPads() {
  const plug = () => ({shown: false, timestamp: 0, axes: [0, 0, 0, 0],
    buttons: Array.from({length: 17}, () => ({pressed: false, touched: false, value: 0}))});
  const slots = [plug(), plug(), null, null];
  const snapshot = (pad, index) => ({
    id: 'Scripted pad (STANDARD GAMEPAD)', index, connected: true, mapping: 'standard',
    timestamp: pad.timestamp, axes: pad.axes.slice(), buttons: pad.buttons.map((b) => ({...b})),
  });
  navigator.getGamepads = () => slots.map((pad, i) => (pad && pad.shown ? snapshot(pad, i) : null));
  window.setPadButton = (index, down, slot = 0) => {
    const pad = slots[slot];
    pad.buttons[index] = {pressed: down, touched: down, value: down ? 1 : 0};
    pad.timestamp = performance.now();
    pad.shown = true;
  };
  window.unplugPad = (slot) => { slots[slot] = null; };
  window.plugPad = (slot) => { slots[slot] = plug(); };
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
  await page.evaluateOnNewDocument(installScriptedPads);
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
  const setButton = (name, down, slot) =>
    page.evaluate((b, d, s) => window.setPadButton(b, d, s), button[name], down, slot);
  const press = async (name, after = 500, slot = 0) => {
    await setButton(name, true, slot);
    await sleep(150);
    await setButton(name, false, slot);
    await sleep(after);
  };
  // The marker's column and row in the state line.
  const marker = async () => (await state()).split(' ').slice(7, 9).join(',');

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
    const steps = moves.split(' ')[1].trim();
    if (!steps.startsWith('UU')) {
      problems.push(`level 1's solution ${steps} does not start with two steps up`);
      return;
    }
    // Up held: the first step starts, and the pad goes before the held
    // button repeats it (half a second after the press).
    const start = await marker();
    await setButton('U', true, 0);
    await sleep(250);
    await page.evaluate(() => window.unplugPad(0));
    await sleep(1500);
    const [column, row] = start.split(',').map(Number);
    const oneUp = `${column},${row - 1}`;
    if ((await marker()) !== oneUp) {
      problems.push(`after its pad went away the marker went on to ${await marker()}, ` +
                    `not one step up from ${start}`);
      return;
    }
    await press('B', 300, 1);  // shows the second pad to the page
    await press('U', 600, 1);
    if (!(await reach(new RegExp(`^play ready 1 (\\S+ ){4}${column} ${row - 2} `),
                      'the second pad did not take a step after the first went away'))) return;
    await page.evaluate(() => window.plugPad(2));
    await press('B', 300, 2);
    for (const step of steps.slice(2)) await press(step, 600, 2);
    if (!(await reach(/^play \S+ 2 /, 'a pad plugged in during the game did not solve level 1'))) {
      return;
    }
    await sleep(1300);
    await press('A', 2500, 2);
    if (!(await reach(/^play ready 2 /, 'level 2 did not come up for play'))) return;
    await press('start', 500, 2);
    if (!(await reach(/^play busy 2 /, 'Start asked nothing'))) return;
    await press('B', 1000, 2);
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
