'use strict';
// Debian's chromium, headless, with WebGL 2 through SwiftShader, emulating a phone: touch, 3x pixels.
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { chromium } = require('playwright-core');

const PHONES = {
  portrait: { width: 390, height: 844 },
  landscape: { width: 844, height: 390 },
};

function chromiumPath() {
  const found = execFileSync('sh', ['-c', 'command -v chromium || true'], { encoding: 'utf8' }).trim();
  if (!found) throw new Error('chromium is not on PATH: scripts/web installs it');
  return found;
}

// The GPU is SwiftShader's CPU renderer, the only WebGL 2 a headless machine has. The sandbox needs a
// user namespace that root does not get.
function launchArguments() {
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return args;
}

function newProfile() {
  return fs.mkdtempSync(path.join(os.tmpdir(), 'skyramp-browser-'));
}

// A browser with its own lasting profile, so its IndexedDB outlives a reload, a closed page and a
// restart of the browser on the same folder.
function launchPhone(profile, screen, pixelRatio = 3) {
  return chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath(),
    headless: true,
    args: launchArguments(),
    viewport: screen,
    deviceScaleFactor: pixelRatio,
    isMobile: true,
    hasTouch: true,
  });
}

// The browser's own process, to kill it as a phone does a page it reclaims: no unload, no goodbye.
function browserProcesses() {
  const lines = execFileSync('ps', ['-o', 'pid=,args=', '--ppid', String(process.pid)], { encoding: 'utf8' });
  return lines.split('\n').filter((line) => line.includes('--user-data-dir')).map((line) => Number(line.trim().split(/\s+/)[0]));
}

// A picture of the context's page for a failed test, in the temporary folder; null when none shows.
async function shootWhatShows(context, name) {
  const page = context.pages()[0];
  if (!page) return null;
  const file = path.join(os.tmpdir(), name);
  return page.screenshot({ path: file, scale: 'css' }).then(() => file, () => null);
}

module.exports = { PHONES, shootWhatShows, launchPhone, newProfile, browserProcesses, chromiumPath, launchArguments };
