'use strict';
// The browser killed while the game is writing its save, as a phone reclaims a page: what comes back
// may be a second old, but it is whole, and the game opens it without setting anything aside.
const assert = require('node:assert/strict');
const { test } = require('node:test');
const { PHONES, launchPhone, newProfile, browserProcesses } = require('./support/browser');
const { servePage } = require('./support/server');
const { Game, PATHS, sleep, throughFirstVisit, pastTheDailyPanel, intoCareerLevel1 } = require('./support/game');

// Moments after GAS is pressed, while coins are picked up and each pick-up commits the store.
const KILL_AFTER_MS = [3500, 6200];

test('a browser killed while the game saves leaves a save that opens clean', async (t) => {
  const server = await servePage();
  const profile = newProfile();
  const screen = PHONES.landscape;
  let context = await launchPhone(profile, screen);
  try {
    let game = new Game(context.pages()[0] || (await context.newPage()));
    await game.open(server.url);
    await throughFirstVisit(game);
    for (const delay of KILL_AFTER_MS) {
      await intoCareerLevel1(game);
      const before = (await game.save()).copies;
      await game.fingerDown(1, await game.waitForWidget(PATHS.gas));
      await sleep(delay);
      const copies = (await game.save()).copies - before;
      t.diagnostic(`killed ${delay} ms into the drive, after ${copies} copies of the save`);
      assert.ok(copies > 0, 'the drive was saving when the browser was killed');
      assert.deepEqual(game.errors, []);
      for (const pid of browserProcesses()) process.kill(pid, 'SIGKILL');
      await context.close().catch(() => {});

      context = await launchPhone(profile, screen);
      game = new Game(context.pages()[0] || (await context.newPage()));
      await game.open(server.url);
      await pastTheDailyPanel(game);
      assert.equal(await game.pref('RampsUnlocked'), 1, 'the level was not completed');
      const log = await game.log();
      assert.doesNotMatch(log, /could not be read|damaged|could not be written/);
      assert.deepEqual(game.errors, [], 'the save opened without a complaint');
    }
  } finally {
    await context.close().catch(() => {});
    await server.close();
  }
});

// Closed before the copy that a commit asks for is due: the page's pagehide copy keeps the consent.
test('a page closed right after a save keeps it', async (t) => {
  const server = await servePage();
  const context = await launchPhone(newProfile(), PHONES.portrait);
  try {
    let game = new Game(context.pages()[0] || (await context.newPage()));
    await game.open(server.url);
    const yes = await game.waitForWidget(PATHS.consentYes, 120);
    await game.page.touchscreen.tap(yes.x, yes.y);
    await game.waitForPref('IsFirstTime', 1, 10);
    t.diagnostic(`copies before the page closed: ${(await game.save()).copies}`);
    await game.page.close();

    game = new Game(await context.newPage());
    await game.open(server.url);
    const shown = await game.waitFor('the consent card or the profile', async () =>
      ((await game.widget(PATHS.consent)) && 'consent') || ((await game.widget(PATHS.profile)) && 'profile') ||
      ((await game.widget(PATHS.play)) && 'menu'), 120);
    assert.notEqual(shown, 'consent', 'the consent was kept');
    assert.deepEqual(game.errors, []);
  } finally {
    await context.close();
    await server.close();
  }
});
