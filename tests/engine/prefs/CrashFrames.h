#pragma once

#include <string>

#include "engine/prefs/PreferenceStore.h"

namespace prefs_test {

// One frame of the crash-test writer. Both types, several keys, a deletion now and then and a text of
// up to a few kilobytes, so a frame spans several pages and a half-written one would show as a mix of
// two frames. The test replays the same frames into a memory store to know what must be on disk.
inline void WriteCrashFrame(engine::PreferenceStore& store, int frame) {
    store.SetInt("frame", frame);
    store.SetInt("counter " + std::to_string(frame % 7), frame);
    store.SetString(
        "text " + std::to_string(frame % 5),
        "frame " + std::to_string(frame) + " " + std::string((frame * 37) % 3000, 'a' + frame % 26));
    if (frame % 11 == 0)
        store.DeleteKey("counter " + std::to_string((frame + 3) % 7));
    store.SetString("last", std::to_string(frame));
}

}  // namespace prefs_test
