'use strict';
// A race started by taps from a save that has the races open: one made by the desktop build, put where
// the page keeps the data folder between visits.
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { test } = require('node:test');
const { PHONES, launchPhone, newProfile } = require('./support/browser');
const { servePage } = require('./support/server');
const { Game, PATHS, pastTheDailyPanel } = require('./support/game');

// The first visit done and the first ten career levels passed, by the desktop game's driver.
const SEED_SCRIPT = `until ConsentCanvas/Consent/Dialog active
tap ConsentCanvas/Consent/Dialog/YesButton
until Canvas/profileselection active 10
tap Canvas/profileselection/Box/ProfileScreen/DoneButton
until Canvas/CanvasBackground/PlayButton active 30
step 2
setpref int RampsUnlocked 11
`;

function desktopSave() {
  const game = process.env.SKYRAMP_DESKTOP || path.resolve(__dirname, '../../build/debug/app/skyramp');
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'skyramp-seed-'));
  const script = path.join(folder, 'seed.txt');
  fs.writeFileSync(script, SEED_SCRIPT);
  execFileSync(game, ['--data-dir', path.join(folder, 'data'), '--strict', '--script', script], { stdio: 'ignore' });
  return fs.readFileSync(path.join(folder, 'data', 'prefs.sqlite'));
}

// Emscripten's IDBFS keeps the folder mounted at /data in the database of that name, one record per
// file keyed by its path.
async function putSave(page, bytes) {
  await page.evaluate(async (contents) => {
    const db = await new Promise((resolve, reject) => {
      const request = indexedDB.open('/data', 21);
      request.onupgradeneeded = () => {
        request.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp', { unique: false });
      };
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
    });
    await new Promise((resolve, reject) => {
      const transaction = db.transaction(['FILE_DATA'], 'readwrite');
      const record = { timestamp: new Date(), mode: 0o100644, contents: new Uint8Array(contents) };
      transaction.objectStore('FILE_DATA').put(record, '/data/prefs.sqlite');
      transaction.oncomplete = resolve;
      transaction.onerror = () => reject(transaction.error);
    });
    db.close();
  }, [...bytes]);
}

test('a race started by taps from a save of the desktop build', async () => {
  const server = await servePage();
  const context = await launchPhone(newProfile(), PHONES.portrait);
  try {
    const page = context.pages()[0] || (await context.newPage());
    await page.goto(`${server.url}nothing-here`);
    await putSave(page, desktopSave());
    const game = new Game(page);
    await game.open(server.url);
    await pastTheDailyPanel(game);
    assert.equal(await game.pref('RampsUnlocked'), 11);
    await game.tap(PATHS.play);
    await game.tap(PATHS.race);
    await game.tap(PATHS.firstMap);
    await game.tap(PATHS.raceLevel1);
    await game.waitForWidget(PATHS.raceStart, 90);
    await game.waitForWidget(PATHS.racing, 60);
    assert.equal(await game.pref('mode_is'), 1);
    assert.deepEqual(game.errors, [], 'the console shows no error');
  } finally {
    await context.close();
    await server.close();
  }
});
