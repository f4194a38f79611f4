// The headless game under Node reads the shell's environment (HOME, XDG_DATA_HOME, SKYRAMP_ASSET_DIR),
// as the desktop build does; emscripten otherwise gives the program a made-up one.
Module['preRun'] = (Module['preRun'] || []).concat(function () {
  Object.assign(ENV, process.env);
});
