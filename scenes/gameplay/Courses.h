#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/objects/GameObject.h"
#include "engine/ui/Widgets.h"
#include "scenes/gameplay/Scenery.h"
#include "scenes/levels/CourseBuilder.h"

class PlayerInventory;

// The twenty ramp courses of the gameplay scene, with the game's behaviours on their triggers.
namespace scenes::gameplay_scene {

struct CourseParents {
    engine::GameObject* ramps = nullptr;          // ramp n at child n - 1
    engine::GameObject* rampAreas = nullptr;      // ramp n's area at child n - 1
    engine::GameObject* rampSelection = nullptr;  // ramp n's sign at child n - 1
    std::shared_ptr<const levels::Palette> palette;
    std::shared_ptr<const SceneryKit> scenery;  // null: courses in the bare sky
    engine::Text* itemCounter = nullptr;        // the HUD's "hit / total" label of the course's chests
    PlayerInventory* inventory = nullptr;       // where the courses' diamonds go
};

// The game's look for its courses: asphalt with edge lines, hazard kickers, chevron landings, glowing
// gates and gold coins.
std::shared_ptr<const levels::Palette> GamePalette();

struct CourseSlot {
    std::optional<levels::CourseHandles> course;  // empty when its file was refused
    std::string error;                            // the refusal, one line
};

// A course the loader accepted, built with the game's behaviours on it and drawn as the game draws it.
levels::CourseHandles BuildGameCourse(const levels::Course& course, const CourseParents& parents);

// Reads ramp n's file and builds its course, or, when the file is refused, logs the refusal and leaves
// empty stand-ins in its places so every later ramp keeps its child index.
CourseSlot BuildRampCourse(int ramp, const CourseParents& parents);

}  // namespace scenes::gameplay_scene
