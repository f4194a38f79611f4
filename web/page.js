'use strict';
// Starts the game in the page: the save kept in the browser's IndexedDB, the loading bar, and a plain
// message when the game cannot run here.

// The data folder the game is told to use; IndexedDB keeps a copy of it between visits.
const SAVE_FOLDER = '/data';
// A burst of commits (a level's end writes several) becomes one copy; with the copy's own time it stays
// well within a second of the first commit.
const COPY_DELAY_MS = 400;

const cover = document.getElementById('cover');
const fill = document.getElementById('fill');
const statusLine = document.getElementById('status');

function showStatus(text, progress) {
  statusLine.textContent = text;
  if (progress !== undefined) fill.style.width = `${Math.round(progress * 100)}%`;
}

function showFailure(text) {
  cover.classList.remove('hidden');
  cover.classList.add('failed');
  showStatus(text);
}

// What the page knows of the save: whether it was loaded, and how many copies went out or failed.
const save = { loaded: false, copies: 0, failures: 0 };
window.skyrampSave = save;

let copyTimer = 0;
let copying = false;
let copyAgain = false;

function saveMount() {
  return FS.lookupPath(SAVE_FOLDER).node.mount;
}

// What IndexedDB holds, as of the last load or copy; null until read, and after a failed copy.
let stored = null;

// IDBFS's own syncfs lists the folder, then waits for IndexedDB, then reads the files: a frame run in
// that gap could change a file it had already passed over (a checkpoint of the store moving pages from
// its log into the database), and the copy would pair an old database with a new log. Here the folder
// is listed and read in one go, between two frames, against what IndexedDB is known to hold, so the
// copy's writes are all asked for at once: also on pagehide, where a page has no time to wait for a
// read first. One IndexedDB transaction holds the whole copy, so a page killed during it keeps the
// previous copy whole.
function copyOut(done) {
  const mount = saveMount();
  if (!stored) {
    IDBFS.getRemoteSet(mount, (error, remote) => {
      if (error) return done(error);
      stored = remote;
      copyOut(done);
    });
    return;
  }
  IDBFS.getLocalSet(mount, (listError, current) => {
    if (listError) return done(listError);
    const before = stored;
    IDBFS.reconcile(current, before, (error) => {
      stored = error ? null : { type: 'remote', db: before.db, entries: current.entries };
      done(error);
    });
  });
}

function copyNow() {
  clearTimeout(copyTimer);
  copyTimer = 0;
  // Never over a save that could not be loaded: the copy would replace the player's progress.
  if (!save.loaded) return;
  if (copying) {
    copyAgain = true;
    return;
  }
  copying = true;
  copyOut((error) => {
    copying = false;
    if (error) {
      save.failures++;
      console.error(`Skyramp could not keep the save in the browser's storage: ${error}`);
    } else {
      save.copies++;
    }
    if (copyAgain) {
      copyAgain = false;
      copyNow();
    }
  });
}

function copySoon() {
  if (copying) copyAgain = true;
  else if (!copyTimer) copyTimer = setTimeout(copyNow, COPY_DELAY_MS);
}

// Before the game's main runs: the copy kept in IndexedDB becomes the data folder.
function loadSave() {
  FS.mkdir(SAVE_FOLDER);
  FS.mount(IDBFS, {}, SAVE_FOLDER);
  Module.addRunDependency('save');
  FS.syncfs(true, (error) => {
    if (error) {
      console.error(`Skyramp could not read its save from the browser's storage; progress will not be kept: ${error}`);
      Module.removeRunDependency('save');
      return;
    }
    save.loaded = true;
    // What IndexedDB holds, so that even the first copy out needs no read.
    IDBFS.getRemoteSet(saveMount(), (readError, remote) => {
      if (!readError) stored = remote;
      Module.removeRunDependency('save');
    });
  });
}

function downloadProgress(text) {
  const counts = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
  if (counts) showStatus('Downloading…', Number(counts[1]) / Number(counts[2]));
}

function hasWebGL2() {
  const gl = document.createElement('canvas').getContext('webgl2');
  if (!gl) return false;
  const lose = gl.getExtension('WEBGL_lose_context');
  if (lose) lose.loseContext();
  return true;
}

function start() {
  const canvas = document.getElementById('canvas');
  canvas.addEventListener('contextmenu', (event) => event.preventDefault());
  canvas.addEventListener('webglcontextlost', (event) => {
    event.preventDefault();
    showFailure('The graphics were lost. Reload the page to play on; your progress is kept.');
  });
  window.Module = {
    canvas,
    arguments: ['--data-dir', SAVE_FOLDER],
    preRun: [loadSave],
    print: (line) => console.log(line),
    // The game writes only what went wrong to its terminal, as "skyramp: ..."; the rest is the toolkit's.
    printErr: (line) => (line.startsWith('skyramp: ') ? console.error(line) : console.warn(line)),
    setStatus: downloadProgress,
    onRuntimeInitialized: () => cover.classList.add('hidden'),
    onAbort: () => showFailure('Skyramp stopped with an error. Reload the page to play on; your progress is kept.'),
    onSaveWritten: copySoon,
  };
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') copyNow();
  });
  window.addEventListener('pagehide', copyNow);

  const script = document.createElement('script');
  script.src = 'skyramp.js';
  script.onerror = () => showFailure('The game could not be downloaded. Check the connection and reload the page.');
  document.body.appendChild(script);
}

if (hasWebGL2()) {
  showStatus('Downloading…', 0);
  start();
} else {
  showFailure('Skyramp needs WebGL 2, which this browser does not offer or has turned off. ' +
    'An up-to-date Chrome, Firefox or Safari has it.');
}
