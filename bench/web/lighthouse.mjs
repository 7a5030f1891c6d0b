// Lighthouse (pinned in web/package.json) judges the built page, run by the
// web stage after its checks and by hand:
//   node bench/web/lighthouse.mjs [page folder] [port] [--require 1.00]
// (default build/dist/web, port 18551). It prints the accessibility and best
// practices scores of the page as a phone (touch profile) and as a desktop
// browser opens it, with each audit that keeps a score from 1. With
// --require it exits 1 when a score is below the given one. The performance
// score stays empty for this page (a canvas gives no largest contentful
// paint); bench/web/page_bench.mjs measures the start instead.
// The browser is Debian's Chromium, headless, in a profile of its own in a
// temporary folder that is removed at the end.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {createRequire} from 'node:module';
import {fileURLToPath} from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const webDir = path.resolve(here, '../../web');
const args = process.argv.slice(2);
const requireAt = args.indexOf('--require');
const required = requireAt >= 0 ? Number(args.splice(requireAt, 2)[1]) : null;
const pageDir = path.resolve(args[0] || path.resolve(here, '../../build/dist/web'));
const port = Number(args[1] || 18551);
const require = createRequire(path.join(webDir, 'package.json'));
const puppeteer = require('puppeteer-core');
const {default: lighthouse} = await import(path.join(webDir, 'node_modules/lighthouse/core/index.js'));
const {default: desktopConfig} =
  await import(path.join(webDir, 'node_modules/lighthouse/core/config/desktop-config.js'));
const {serve} = await import(path.join(webDir, 'serve.mjs'));

const server = await serve(pageDir, port);
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'tess-lighthouse-'));
fs.mkdirSync(path.join(work, 'runtime'), {mode: 0o700});
let low = false;
let browser = null;
try {
  // Lighthouse drives the browser through its own DevTools connection.
  browser = await puppeteer.launch({
    executablePath: process.env.CHROME_PATH || '/usr/bin/chromium', headless: false, pipe: false,
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
           '--disable-background-networking', '--disable-component-update', '--disable-sync',
           '--remote-debugging-port=0', `--user-data-dir=${path.join(work, 'profile')}`],
    env: {...process.env, XDG_RUNTIME_DIR: path.join(work, 'runtime')},
  });
  const debugPort = Number(new URL(browser.wsEndpoint()).port);
  const categories = ['accessibility', 'best-practices'];
  for (const [name, config] of [['phone', undefined], ['desktop', desktopConfig]]) {
    const started = Date.now();
    const {lhr} = await lighthouse(`http://127.0.0.1:${port}/`,
                                   {port: debugPort, logLevel: 'error', onlyCategories: categories},
                                   config);
    const scores = categories.map((c) => `${lhr.categories[c].title} ${lhr.categories[c].score.toFixed(2)}`);
    console.log(`Lighthouse ${lhr.lighthouseVersion}, ${name}: ${scores.join(', ')} ` +
                `(${((Date.now() - started) / 1000).toFixed(1)} s)`);
    for (const c of categories) {
      if (required !== null && !(lhr.categories[c].score >= required)) low = true;
      for (const ref of lhr.categories[c].auditRefs) {
        const audit = lhr.audits[ref.id];
        if (ref.weight > 0 && audit.score !== null && audit.score < 1)
          console.log(`  ${c}: ${audit.id} (${audit.title}) scores ${audit.score}`);
      }
    }
  }
} finally {
  if (browser) await browser.close();
  server.close();
  fs.rmSync(work, {recursive: true, force: true, maxRetries: 5});
}
if (low) {
  console.log(`A Lighthouse score is below ${required.toFixed(2)}`);
  process.exit(1);
}
