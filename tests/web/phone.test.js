'use strict';
// A phone's browser, held upright and on its side: the game reached and played by touch, and the
// progress still there after the browser is killed, the page reloaded, closed and reopened, and the
// browser restarted.
const assert = require('node:assert/strict');
const { test } = require('node:test');
const { PHONES, launchPhone, newProfile, browserProcesses, shootWhatShows } = require('./support/browser');
const { servePage } = require('./support/server');
const { Game, PATHS, sleep, throughFirstVisit, intoCareerLevel1, driveToTheEnd } = require('./support/game');

async function openGame(context, url) {
  const page = context.pages()[0] || (await context.newPage());
  const game = new Game(page);
  await game.open(url);
  return game;
}

// The menu after the first visit: no consent card again, the saved progress read back.
async function progressAfterReturning(game) {
  await game.waitForWidget(PATHS.play, 120);
  return { level: await game.pref('RampsUnlocked'), coins: await game.pref('GameEconomy') };
}

for (const [held, screen] of Object.entries(PHONES)) {
  test(`held ${held}: career level 1 played by touch, and the progress outlives the page`, async (t) => {
    const server = await servePage();
    const profile = newProfile();
    const errors = [];
    let context = await launchPhone(profile, screen);
    try {
      const opened = Date.now();
      let game = await openGame(context, server.url);
      await game.waitForWidget(PATHS.consent, 120);
      t.diagnostic(`consent card after ${((Date.now() - opened) / 1000).toFixed(1)} s`);
      await throughFirstVisit(game);
      await intoCareerLevel1(game);
      await driveToTheEnd(game);
      const earned = { level: 2, coins: await game.pref('GameEconomy') };
      assert.ok(earned.coins >= 300, `the level's prize was paid: ${earned.coins} coins`);

      // Killed outright a little over a second after the level's end: no pagehide, only the copy that
      // the save's commit asked for.
      await sleep(1200);
      errors.push(...game.errors);
      for (const pid of browserProcesses()) process.kill(pid, 'SIGKILL');
      await context.close().catch(() => {});
      context = await launchPhone(profile, screen);
      game = await openGame(context, server.url);
      assert.deepEqual(await progressAfterReturning(game), earned, 'after the browser was killed');

      await game.page.reload();
      assert.deepEqual(await progressAfterReturning(game), earned, 'after a reload');

      errors.push(...game.errors);
      await game.page.close();
      game = await openGame(context, server.url);
      assert.deepEqual(await progressAfterReturning(game), earned, 'after the page was closed and reopened');

      errors.push(...game.errors);
      await context.close();
      context = await launchPhone(profile, screen);
      game = await openGame(context, server.url);
      assert.deepEqual(await progressAfterReturning(game), earned, 'after the browser was restarted');
      errors.push(...game.errors);
      assert.deepEqual(errors, [], 'the console shows no error');
    } catch (error) {
      const shot = await shootWhatShows(context, `skyramp-${held}-failed.png`);
      if (shot) t.diagnostic(`the page as it stood: ${shot}`);
      throw error;
    } finally {
      await context.close().catch(() => {});
      await server.close();
    }
  });
}
