'use strict';
// The game in one page, as a player's fingers reach it. Where a widget is and what the save holds come
// from the game itself; every press is a real touch event.

// Paths of the game's objects, as the automation driver names them (docs/DRIVER.md).
const PATHS = {
  consent: 'ConsentCanvas/Consent/Dialog',
  consentYes: 'ConsentCanvas/Consent/Dialog/YesButton',
  profile: 'Canvas/profileselection',
  profileDone: 'Canvas/profileselection/Box/ProfileScreen/DoneButton',
  dailyClose: 'Canvas/daily_reward_panel/Box/CloseButton',
  play: 'Canvas/CanvasBackground/PlayButton',
  career: 'Canvas/ModeSelection/CareerButton',
  race: 'Canvas/ModeSelection/RaceButton',
  firstMap: 'Canvas/MapSelection/Page_0/Map_0',
  careerLevel1: 'Canvas/LevelSelectionPanel/Page_0/Level_1',
  raceLevel1: 'Canvas/LevelSelectionPanel_multiplayer/Page_0/Level_1',
  joystick: 'Canvas/HUD/OnFootControls/Joystick',
  vehiclePopUpPlay: 'Canvas/GeneralUI/PopUpForLockUnlockDialogue/PlayButton',
  vehicleControls: 'Canvas/HUD/VehicleControls',
  gas: 'Canvas/HUD/VehicleControls/Accelerator',
  steerLeft: 'Canvas/HUD/VehicleControls/SteerLeft',
  steerRight: 'Canvas/HUD/VehicleControls/SteerRight',
  raceStart: 'Canvas/HUD/RaceStartPanel',
  racing: 'Canvas/HUD/RacePanel',
};

// The joystick's ring, in canvas units of the 720-unit short side the interface is laid out on.
const JOYSTICK_RADIUS = 110;
const REFERENCE_SHORT_SIDE = 720;

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

class Game {
  constructor(page) {
    this.page = page;
    this.errors = [];
    page.on('console', (message) => {
      if (message.type() === 'error') this.errors.push(message.text());
    });
    page.on('pageerror', (error) => this.errors.push(String(error)));
    this.fingers = new Map();
  }

  async open(url) {
    this.touch = await this.page.context().newCDPSession(this.page);
    await this.page.goto(url);
  }

  // The widget's centre in CSS pixels, or null while it is missing or hidden.
  async widget(path) {
    return this.page.evaluate((target) => {
      if (!window.Module || !Module.calledRun) return null;
      const canvas = Module.canvas;
      const found = JSON.parse(Module.ccall('skyramp_widget', 'string', ['string', 'number', 'number'],
        [target, canvas.width, canvas.height]));
      if (!found.active) return null;
      return { x: (found.x * canvas.clientWidth) / canvas.width, y: (found.y * canvas.clientHeight) / canvas.height };
    }, path);
  }

  async pref(key) {
    return this.page.evaluate((name) => (window.Module && Module.calledRun
      ? Module.ccall('skyramp_pref_int', 'number', ['string'], [name]) : null), key);
  }

  async log() {
    return this.page.evaluate(() => {
      try {
        return FS.readFile('/data/skyramp.log', { encoding: 'utf8' });
      } catch {
        return '';
      }
    });
  }

  async waitFor(what, check, seconds) {
    const deadline = Date.now() + seconds * 1000;
    for (;;) {
      const value = await check();
      if (value) return value;
      if (Date.now() > deadline) throw new Error(`timed out after ${seconds} s waiting for ${what}`);
      await sleep(100);
    }
  }

  waitForWidget(path, seconds = 30) {
    return this.waitFor(path, () => this.widget(path), seconds);
  }

  waitForPref(key, value, seconds = 30) {
    return this.waitFor(`${key} = ${value}`, async () => (await this.pref(key)) === value, seconds);
  }

  waitForLog(text, seconds = 30) {
    return this.waitFor(`the log line "${text}"`, async () => (await this.log()).includes(text), seconds);
  }

  // A tap on the widget once it shows; a frame or two for the game to take it in.
  async tap(path, seconds = 30) {
    const at = await this.waitForWidget(path, seconds);
    await this.page.touchscreen.tap(at.x, at.y);
    await sleep(150);
  }

  // Fingers through the DevTools protocol, which, unlike page.touchscreen, holds several at once: a
  // start or a move lists every finger on the glass, an end only the one lifted.
  async touchEvent(type, fingers) {
    const touchPoints = [...fingers].map(([id, at]) => ({ id, x: at.x, y: at.y }));
    await this.touch.send('Input.dispatchTouchEvent', { type, touchPoints });
  }

  async fingerDown(id, at) {
    this.fingers.set(id, at);
    await this.touchEvent('touchStart', this.fingers);
  }

  async fingerMove(id, at) {
    this.fingers.set(id, at);
    await this.touchEvent('touchMove', this.fingers);
  }

  async fingerUp(id) {
    const lifted = new Map([[id, this.fingers.get(id)]]);
    this.fingers.delete(id);
    await this.touchEvent('touchEnd', lifted);
  }

  async shortSide() {
    return this.page.evaluate(() => Math.min(innerWidth, innerHeight));
  }

  // The save as the page keeps it: loaded, copies made, copies failed.
  async save() {
    return this.page.evaluate(() => ({ ...window.skyrampSave }));
  }

  // Waits until a copy of the data folder was taken after this call, so what the game stored so far is
  // in IndexedDB.
  async waitForCopy(seconds = 5) {
    const before = (await this.save()).copies;
    return this.waitFor('a copy of the save', async () => (await this.save()).copies > before, seconds);
  }
}

// First visit: consent, the profile with its default name, the daily panel closed: the menu.
async function throughFirstVisit(game) {
  await game.tap(PATHS.consentYes, 120);
  await game.tap(PATHS.profileDone);
  await game.tap(PATHS.dailyClose);
  await game.waitForWidget(PATHS.play);
}

// The daily panel opens over the menu on a day with a prize to claim.
async function pastTheDailyPanel(game) {
  await game.waitForWidget(PATHS.play, 120);
  await sleep(1000);
  if (await game.widget(PATHS.dailyClose)) await game.tap(PATHS.dailyClose);
}

// From the menu to career level 1 on foot, walked by the joystick into the first vehicle's area.
async function intoCareerLevel1(game) {
  await game.tap(PATHS.play);
  await game.tap(PATHS.career);
  await game.tap(PATHS.firstMap);
  await game.tap(PATHS.careerLevel1);
  await game.waitForLog('Ramp Number: 1', 60);
  // The intro flight comes first; the stick shows when the player may walk.
  const stick = await game.waitForWidget(PATHS.joystick, 90);
  const reach = (JOYSTICK_RADIUS * (await game.shortSide())) / REFERENCE_SHORT_SIDE;
  await game.fingerDown(0, stick);
  await game.fingerMove(0, { x: stick.x, y: stick.y - reach / 2 });
  await game.fingerMove(0, { x: stick.x, y: stick.y - reach });
  await game.waitForWidget(PATHS.vehiclePopUpPlay, 30);
  await game.fingerUp(0);
  await game.tap(PATHS.vehiclePopUpPlay);
  await game.waitForWidget(PATHS.vehicleControls, 30);
}

// GAS held by one finger while another steers right and back left as the vehicle pulls away; the
// course runs straight to its end. Steering later is left out: on a slow frame a press lasts longer in
// game time than its twin and the vehicle leaves the narrow road.
async function driveToTheEnd(game) {
  const gas = await game.waitForWidget(PATHS.gas);
  const right = await game.waitForWidget(PATHS.steerRight);
  const left = await game.waitForWidget(PATHS.steerLeft);
  await game.fingerDown(1, gas);
  for (const pad of [right, left]) {
    await game.fingerDown(2, pad);
    await sleep(100);
    await game.fingerUp(2);
  }
  await game.waitForPref('RampsUnlocked', 2, 120);
  await game.fingerUp(1);
}

module.exports = { Game, PATHS, sleep, throughFirstVisit, pastTheDailyPanel, intoCareerLevel1, driveToTheEnd };
