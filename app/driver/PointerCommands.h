#pragma once

namespace driver {

class AutomationDriver;

// Widget commands that go through the same engine calls as a player's pointer and keyboard:
// `type PATH TEXT` (focus the text input, type, end the edit) and `drag PATH DX DY` (press at the
// widget's centre, move by DX, DY canvas units with y upwards, release) and `finger down|move|up ID ...`
// (a touch screen's fingers, each pressing, moving and lifting on its own).
void RegisterPointerCommands(AutomationDriver& automation);

}  // namespace driver
