// Starts the browser a check runs in, headless, with everything it writes
// (profile, runtime folder, temporary files) inside the check's working
// folder, which the check removes at its end:
//   chromium  Debian's Chromium through the DevTools protocol
//   firefox   Debian's firefox-esr through WebDriver BiDi
// Both ask for a key press or a touch before a page may play sound, as the
// browsers people use do.
import fs from 'node:fs';
import path from 'node:path';

const chromiumFlags = [
  '--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
  '--autoplay-policy=user-gesture-required',
];

// Firefox's preferences beyond puppeteer's own.
const firefoxPrefs = {
  'media.autoplay.default': 1,  // sound blocked until the page has had a gesture
  'media.autoplay.blocking_policy': 0,
  // Sound played into nothing where the machine has no sound device (as
  // Chromium's headless shell does), so that the audio context runs.
  'media.cubeb.force_mock_context': true,
};

const flagName = (flag) => flag.split('=')[0];
function withOwn(common, own) {
  return common.filter((f) => !own.some((o) => flagName(o) === flagName(f))).concat(own);
}

export const browserNames = ['chromium', 'firefox'];

// chromiumOwn: Chromium flags that replace the common flag of the same name.
export async function launchBrowser(puppeteer, name, work, chromiumOwn = []) {
  // Without a runtime folder of its own the browser's sound library makes
  // one in the temporary folder and leaves it there.
  const runtime = path.join(work, 'runtime');
  fs.mkdirSync(runtime, {recursive: true, mode: 0o700});
  const env = {...process.env, XDG_RUNTIME_DIR: runtime};
  if (name === 'chromium') {
    // Chromium's temporary folder stays the one given: the path of a socket
    // in it must stay short.
    return puppeteer.launch({
      executablePath: '/usr/bin/chromium',
      headless: false,  // the flag is among the arguments
      pipe: true,
      args: [...withOwn(chromiumFlags, chromiumOwn), `--user-data-dir=${path.join(work, 'profile')}`],
      env,
    });
  }
  if (name === 'firefox') {
    const tmp = path.join(work, 'tmp');
    fs.mkdirSync(tmp, {recursive: true});
    return puppeteer.launch({
      browser: 'firefox',
      executablePath: '/usr/bin/firefox-esr',
      headless: true,
      userDataDir: path.join(work, 'profile'),
      extraPrefsFirefox: firefoxPrefs,
      env: {...env, TMPDIR: tmp},
    });
  }
  throw new Error('no browser named ' + name);
}
