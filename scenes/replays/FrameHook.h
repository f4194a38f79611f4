#pragma once

namespace engine {
class Runtime;
}

namespace scenes::replays {

// Makes the runtime call the current recorder's and player's BeforeFrame at the start of every frame,
// and the recorder's AfterFrame at its end; installed once per runtime, however often it is asked.
void CallBeforeEveryFrame(engine::Runtime& runtime);

}  // namespace scenes::replays
