'use strict';
// The web build's figures for docs/WEB.md: frame time of the menu and of level 1 at three sizes of a
// phone on its side, what the page downloads (gzipped), the time to the consent card, and screenshots.
//   node tests/web/measure.js [SCREENSHOT_FOLDER]
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const { launchPhone, newProfile } = require('./support/browser');
const { servePage } = require('./support/server');
const { Game, PATHS, sleep, throughFirstVisit, intoCareerLevel1 } = require('./support/game');

const SECONDS_MEASURED = 6;

// Milliseconds between the page's animation frames, which the game's frame callback runs on.
async function frameTime(page) {
  return page.evaluate((seconds) => new Promise((resolve) => {
    const times = [];
    const started = performance.now();
    const frame = (now) => {
      times.push(now);
      if (now - started < seconds * 1000) requestAnimationFrame(frame);
      else {
        const gaps = times.slice(1).map((t, i) => t - times[i]).sort((a, b) => a - b);
        resolve({ mean: (times[times.length - 1] - times[0]) / gaps.length, median: gaps[gaps.length >> 1] });
      }
    };
    requestAnimationFrame(frame);
  }), SECONDS_MEASURED);
}

async function screenshot(game, folder, name) {
  if (folder) await game.page.screenshot({ path: path.join(folder, name), scale: 'css' });
}

async function measureSize(server, scale, shots) {
  const screen = { width: 844, height: 390 };
  const scaled = await launchPhone(newProfile(), screen, scale);
  try {
    const game = new Game(scaled.pages()[0] || (await scaled.newPage()));
    server.served.length = 0;
    const opened = Date.now();
    await game.open(server.url);
    await game.waitForWidget(PATHS.consent, 180);
    const consent = (Date.now() - opened) / 1000;
    const downloads = [...server.served];
    await throughFirstVisit(game);
    await sleep(2000);
    const menu = await frameTime(game.page);
    await intoCareerLevel1(game);
    await game.fingerDown(1, await game.waitForWidget(PATHS.gas));
    await sleep(1500);
    const level = await frameTime(game.page);
    if (shots) await screenshot(game, shots, 'web-level1-844x390.png');
    await game.fingerUp(1);
    return { size: `${844 * scale}x${390 * scale}`, consent, downloads, menu, level, errors: game.errors };
  } finally {
    await scaled.close();
  }
}

async function portraitShots(server, shots) {
  const context = await launchPhone(newProfile(), { width: 390, height: 844 });
  try {
    const game = new Game(context.pages()[0] || (await context.newPage()));
    await game.open(server.url);
    await game.waitForWidget(PATHS.consent, 180);
    await sleep(500);
    await screenshot(game, shots, 'web-consent-390x844.png');
    await throughFirstVisit(game);
    await intoCareerLevel1(game);
    await game.fingerDown(1, await game.waitForWidget(PATHS.gas));
    await sleep(4000);
    await screenshot(game, shots, 'web-level1-390x844.png');
  } finally {
    await context.close();
  }
}

function gzippedSizes(folder, files) {
  return [...new Set(files)].map((file) => {
    const bytes = fs.readFileSync(path.join(folder, file));
    return { file, bytes: bytes.length, gzipped: zlib.gzipSync(bytes, { level: 9 }).length };
  });
}

const ms = (value) => value.toFixed(1);

(async () => {
  const shots = process.argv[2];
  const server = await servePage();
  try {
    const rows = [];
    for (const scale of [1, 2, 3]) rows.push(await measureSize(server, scale, scale === 1 && shots));
    if (shots) await portraitShots(server, shots);
    console.log('| size | menu: mean / median ms | level 1 driving: mean / median ms | consent card after |');
    console.log('|---|---|---|---|');
    for (const row of rows) {
      console.log(`| ${row.size} | ${ms(row.menu.mean)} / ${ms(row.menu.median)} | ${ms(row.level.mean)} / ` +
        `${ms(row.level.median)} | ${row.consent.toFixed(1)} s |`);
    }
    const sizes = gzippedSizes(server.folder, rows[0].downloads);
    console.log('\n| file | bytes | gzipped |\n|---|---|---|');
    for (const { file, bytes, gzipped } of sizes) console.log(`| ${file} | ${bytes} | ${gzipped} |`);
    const total = sizes.reduce((sum, entry) => sum + entry.gzipped, 0);
    console.log(`| all | ${sizes.reduce((sum, entry) => sum + entry.bytes, 0)} | ${total} |`);
    const errors = rows.flatMap((row) => row.errors);
    if (errors.length) console.log('\nconsole errors:\n' + errors.join('\n'));
  } finally {
    await server.close();
  }
})();
