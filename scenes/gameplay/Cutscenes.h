#pragma once

#include <vector>

#include "engine/objects/GameObject.h"
#include "scenes/gameplay/Courses.h"
#include "scenes/gameplay/Interface.h"

class GameManager;
class play_fx;

// The gameplay scene's staged parts: the interface switch with the cut-scenes as its children (the
// first level's intro flight with its dialogue boxes, the "3, 2, 1" stage, the end cut-scenes of the
// courses that end with one), the level card sound and the director that starts the intro and the
// delayed count-down.
namespace scenes::gameplay_scene {

struct CutsceneParts {
    GameManager* manager = nullptr;
    const Interface* ui = nullptr;
    play_fx* sounds = nullptr;  // plays the count-down's beeps
    engine::GameObject* ramps = nullptr;
    const std::vector<CourseSlot>* courses = nullptr;
    int level = 1;  // the career level being played
    bool career = true;
};

void BuildCutscenes(const CutsceneParts& parts);

}  // namespace scenes::gameplay_scene
