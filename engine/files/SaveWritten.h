#pragma once

// A browser keeps the data folder in memory and copies it to its own lasting storage only when asked:
// the host is told after every change to a save file, so it copies the folder out soon. On the desktop
// the disk is the lasting place and nothing needs telling.
namespace engine {

using SaveWrittenHook = void (*)();

// Called on the main thread once a change to a save file (the store, a replay, a best run) is complete
// on the file system, so a copy taken then is whole.
void NoteSaveWritten();

// Replaces the hook (nullptr: none) and returns the one it replaces. The web build starts with the
// page's; the desktop build with none.
SaveWrittenHook SetSaveWrittenHook(SaveWrittenHook hook);

}  // namespace engine
