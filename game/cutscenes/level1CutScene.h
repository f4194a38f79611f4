#pragma once

#include "engine/objects/Behaviour.h"
#include "engine/objects/Object.h"

// The first level's intro cut-scene, with the interface hidden while it plays, and the delayed
// "3, 2, 1" of the later career levels. Its steps run in game time, so they pause with the game.
class level1CutScene : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> Level1;  // the intro plays only while this is active
    engine::Ref<engine::GameObject> CutScene;
    engine::Ref<engine::GameObject> CS321;  // the count-down stage, put away while the intro plays
    float TimeToDisable = 0;                // the intro's length

    const engine::CallTable& Calls() const override;

    void Level1CutScene();
    void Level1321Helper();
    void Level1CutScenedisable();
    void start3210Ani();
    void StartAnis();
    void EnableControlller();
};
