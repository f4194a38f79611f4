#include "scenes/gameplay/Cutscenes.h"

#include <memory>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/render/Mesh.h"
#include "engine/render/Rendering.h"
#include "engine/staging/Timeline.h"
#include "game/cameras/IntroCamera.h"
#include "game/cutscenes/DialogueChangeScript.h"
#include "game/cutscenes/SequenceActivator.h"
#include "game/cutscenes/cutscenestarter.h"
#include "game/cutscenes/forfirst3levels.h"
#include "game/cutscenes/level1CutScene.h"
#include "game/cutscenes/onOffcanvas.h"
#include "game/gameplay/GameManager.h"
#include "game/props/play_fx.h"
#include "scenes/gameplay/AnimationEvents.h"
#include "scenes/gameplay/ScenePaths.h"
#include "scenes/gameplay/UiKit.h"

namespace scenes::gameplay_scene {

using engine::Easing;
using engine::GameObject;
using engine::Keyframe;
using engine::KeyframePath;
using engine::Vector3;

namespace {

constexpr int kCutSceneCameraDepth = 3;
constexpr int kCutSceneCanvasOrder = 5;
// Three dialogue boxes of about three seconds over the flight.
constexpr float kIntroSeconds = 10;
// Paired by index with kDialogueLines, whose length sets the loop count, so each line needs an
// entry here. The sum, 3 + 3 + 3.5 = 9.5 s, stays just inside kIntroSeconds.
constexpr float kDialogueSeconds[] = {3.0f, 3.0f, 3.5f};
constexpr const char* kDialogueLines[] = {
    "Welcome to Skyramp! This is your first course.",
    "Checkpoints pay coins and bring you back after a fall.",
    "Park on the chequered pad at the end to finish the level.",
};

std::shared_ptr<const engine::AudioClip> Clip(std::string name, double seconds) {
    return std::make_shared<engine::AudioClip>(engine::AudioClip{std::move(name), seconds});
}

// Deactivates the object at once, so whatever the caller adds afterwards joins an object that is
// already inactive.
GameObject* Hidden(std::string name, GameObject* parent) {
    GameObject* object = GameObject::Create(std::move(name), parent);
    object->SetActive(false);
    return object;
}

// A canvas of its own, so it shows while the gameplay interface is hidden.
GameObject* StageCanvas(std::string name, GameObject* parent) {
    GameObject* canvas = ui::Canvas(std::move(name), kCutSceneCanvasOrder);
    canvas->SetParent(parent, false);
    return canvas;
}

// The rotation comes from the direction between the two points, so `from` and `lookAt` must
// differ: a zero-length vector gives no direction to face.
Keyframe Shot(double time, Vector3 from, Vector3 lookAt, Easing easing = Easing::EaseInOut) {
    return {time, from, engine::Quaternion::LookRotation((lookAt - from).Normalized()), easing};
}

engine::Camera* CutSceneCamera(GameObject* object) {
    auto* camera = object->AddComponent<engine::Camera>();
    camera->depth = kCutSceneCameraDepth;
    camera->fieldOfView = 55;
    return camera;
}

// Each link a beep and a second (a quarter of the vehicle's start time); "GO!" sounds the start, since
// the link after it is "time_manger", where the level's own clock takes over.
GameObject* BuildCountdown(GameObject* stage, play_fx* sounds) {
    GameObject* canvas = StageCanvas("CountdownCanvas", stage);
    GameObject* chain = ui::Widget("Countdown", canvas, {ui::kCentre, {0, 60}, {600, 200}}, false);
    GameObject* end = ui::Widget("time_manger", chain, {ui::kCentre, {0, 0}, {10, 10}}, false);
    GameObject* next = end;
    // Built from the last link to the first, because each link needs its successor to exist. "GO!"
    // points to `end`, "1" to "GO!", "2" to "1" and "3" to "2", which leaves `next` on "3" after
    // the loop.
    for (const char* number : {"GO!", "1", "2", "3"}) {
        engine::Text* label = ui::Label(number, chain, {ui::kCentre, {0, 0}, {600, 200}}, number, 140);
        label->bold = true;
        label->color = ui::kTitleColour;
        GameObject* link = label->gameObject();
        // Links begin inactive, otherwise all four numbers, which share one spot, would be drawn
        // over each other.
        link->SetActive(false);
        auto* change = link->AddComponent<DialogueChangeScript>();
        change->autoSync = true;
        change->is_sound_depended = true;
        change->count_sound = Clip("count_beep", 0.25);
        change->race_start = Clip("race_start", 0.8);
        change->audio_play_go = sounds;
        change->NextObject = next;
        next = link;
    }
    next->SetActive(true);  // "3" opens the chain
    return chain;
}

void BuildIntroDialogue(GameObject* intro) {
    GameObject* canvas = StageCanvas("IntroDialogue", intro);
    std::vector<GameObject*> boxes;
    for (size_t i = 0; i < std::size(kDialogueLines); ++i) {
        GameObject* box = ui::Widget("Dialogue_" + std::to_string(i + 1), canvas,
                                     {ui::kBottom, {0, 60}, {900, 120}}, i == 0);
        ui::InPortrait(box, {ui::kBottom, {0, 60}, {680, 160}});
        ui::Backdrop(*box, ui::kPanelColour, false, ui::kPanelSprite);
        ui::Label("Text", box, {ui::kCentre, {0, 0}, {860, 100}}, kDialogueLines[i], 34)
            ->gameObject()
            ->GetComponent<engine::RectTransform>()
            ->Stretch();
        boxes.push_back(box);
    }
    for (size_t i = 0; i < boxes.size(); ++i) {
        auto* change = boxes[i]->AddComponent<DialogueChangeScript>();
        change->time = kDialogueSeconds[i];
        change->NextObject = i + 1 < boxes.size() ? boxes[i + 1] : nullptr;
    }
}

// High behind the start, then behind and beside each checkpoint's gate, and over the end pad where the
// level finishes.
KeyframePath IntroFlight(const levels::CourseHandles& course) {
    const engine::Transform& start = course.startPoint->transform();
    // The aim point lies on the road 60 ahead while the camera stands 35 behind and 28 above the
    // start, so the opening view looks down along the first stretch.
    const Vector3 ahead = start.Position() + start.Forward() * 60.0f;
    const Vector3 opening = start.Position() - start.Forward() * 35.0f + Vector3::Up() * 28.0f;
    KeyframePath path;
    // Held while the level's start delay passes, before the intro camera shows.
    path.keys.push_back(Shot(0, opening, ahead));
    path.keys.push_back(Shot(1, opening, ahead));
    // Six seconds are shared among the checkpoints and the end pad. With two checkpoints span is 6
    // / 3 = 2, giving keys at 3, 5 and 7 s; with none it is 6 and the end pad still comes at 7 s.
    // The + 1 counts the end pad and also prevents a division by zero.
    const double span = 6.0 / static_cast<double>(course.checkpoints.size() + 1);
    double time = 1;
    for (const levels::CheckpointHandles& checkpoint : course.checkpoints) {
        const engine::Transform& gate = checkpoint.trigger->transform();
        time += span;
        const Vector3 behind =
            gate.Position() - gate.Forward() * 22.0f + gate.Right() * 14.0f + Vector3::Up() * 9.0f;
        // Aims 8 past the gate, so the shot looks through it along the course.
        path.keys.push_back(Shot(time, behind, gate.Position() + gate.Forward() * 8.0f));
    }
    const engine::Transform& end = course.endPoint->transform();
    const Vector3 endView =
        end.Position() - end.Forward() * 28.0f + end.Right() * 10.0f + Vector3::Up() * 14.0f;
    path.keys.push_back(Shot(time + span, endView, end.Position(), Easing::EaseOut));
    // A slow rise of 4 over the end pad fills the time from 7 s to the end. kIntroSeconds must
    // stay above 7, or this key would come before the one pushed ahead of it.
    path.keys.push_back(Shot(kIntroSeconds, endView + Vector3::Up() * 4.0f, end.Position()));
    return path;
}

void BuildIntro(GameObject* intro, const levels::CourseHandles& course) {
    GameObject* introCamera = GameObject::Create("IntroCamera", intro);
    introCamera->AddComponent<IntroCamera>();
    GameObject* flight = Hidden("FlightCamera", introCamera);
    CutSceneCamera(flight);
    // The timeline sits on the intro root, not on the camera it moves, because the flight camera
    // starts inactive.
    intro->AddComponent<engine::Timeline>()->tracks.push_back({flight, IntroFlight(course)});
    BuildIntroDialogue(intro);
}

// Bursts over the finish, one after another with a bang each, while the lift flies; in real time, so
// they go on over the completion dialog's pause until the cut-scene closes.
void BuildFireworks(GameObject* scene, const levels::CourseHandles& course, float seconds) {
    GameObject* show = GameObject::Create("Fireworks", scene);
    show->AddComponent<engine::AudioSource>();
    auto* sequence = show->AddComponent<SequenceActivator>();
    const engine::Transform& end = course.endPoint->transform();
    const Vector3 offsets[] = {{-12, 26, 10}, {10, 32, 20}, {0, 40, 4}};
    // The first burst waits two gaps and the others one each, so a 10 s scene has a gap of 2 and
    // bursts at 4, 6 and 8 s, leaving the last gap for the final one to be seen.
    const float gap = seconds / 5;
    for (size_t i = 0; i < std::size(offsets); ++i) {
        GameObject* burst = GameObject::Create("Burst_" + std::to_string(i + 1), show);
        // Offsets are in the end pad's own space, so the bursts keep their arrangement over the
        // finish whichever way the course points.
        burst->transform().SetPosition(end.TransformPoint(offsets[i]));
        auto* renderer = burst->AddComponent<engine::Renderer>();
        renderer->mesh = engine::Mesh::Sphere(2.5f, 12, "FireworkBurst");
        renderer->SetSharedMaterial(course.palette->fireworks);
        sequence->_sequence.push_back({burst, i == 0 ? gap * 2 : gap, Clip("firework_bang", 0.6), 0.2f});
    }
}

// The car is a lift that rises from the zone with the player's vehicle on it and flies it over the
// finish; the camera circles beside it. The interface hides while it flies.
void BuildEndCutScene(GameObject* switchObject, onOffcanvas* interfaceSwitch,
                      const levels::CourseHandles& course) {
    // The caller has checked that the zone exists; it is dereferenced here without another test.
    GameObject* zone = course.endCutSceneZone.Get();
    const float seconds = course.endCutSceneSeconds;
    GameObject* scene = Hidden(paths::Numbered("EndCutScene_", course.ramp), switchObject);
    GameObject* car = GameObject::Create("CutSceneCar", scene);
    auto* deck = GameObject::Create("Deck", car)->AddComponent<engine::Renderer>();
    deck->mesh = engine::Mesh::Box({7, 0.4f, 13}, "CutSceneLift");
    // Reaching back under the car, which rolls in at the zone's near edge.
    deck->gameObject()->transform().SetLocalPosition({0, -0.25f, -3});
    deck->SetSharedMaterial(course.palette->landing);
    GameObject* camera = GameObject::Create("CutSceneCamera", scene);
    CutSceneCamera(camera);
    BuildFireworks(scene, course, seconds);

    const engine::Transform& at = zone->transform();
    const Vector3 forward = at.Forward(), side = at.Right();
    const Vector3 lifted = at.Position() + Vector3::Up() * 8.0f;
    const Vector3 over = at.Position() + forward * 70.0f + Vector3::Up() * 30.0f;
    auto* timeline = scene->AddComponent<engine::Timeline>();
    // Climbs 8 straight up in the first 30% of the time, then travels to a point 70 ahead and 30
    // up while turning half round. For a 10 s scene the keys fall at 0, 3 and 10 s.
    timeline->tracks.push_back({car,
                                {{{0, at.Position(), at.Rotation(), Easing::EaseIn},
                                  {seconds * 0.3, lifted, at.Rotation(), Easing::EaseInOut},
                                  {seconds, over, at.Rotation() * engine::Quaternion::Euler(0, 180, 0)}}}});
    // Uses the same three key times as the lift and aims at the lift's position at each, so the
    // two tracks must be retimed together. The camera starts 18 to the right and ends 14 to the
    // left and 26 behind, which makes the circling move.
    timeline->tracks.push_back(
        {camera,
         {{Shot(0, at.Position() + side * 18.0f - forward * 10.0f + Vector3::Up() * 4.0f, at.Position()),
           Shot(seconds * 0.3, lifted + side * 20.0f + Vector3::Up() * 2.0f, lifted),
           Shot(seconds, over - forward * 26.0f - side * 14.0f + Vector3::Up() * 10.0f, over)}}});
    // Methods are named by string, so renaming them in onOffcanvas means changing them here too.
    // The second signal comes at 95%, for example 9.5 s of 10, before the flight's last key.
    timeline->signals = {{0, interfaceSwitch, "CheckCutscene"},
                         {seconds * 0.95, interfaceSwitch, "EnableCanvas"}};

    // The starter goes on the zone because the scene itself is inactive until started. Its
    // TimeLineTime is the same value that times the last keys.
    auto* starter = zone->AddComponent<cutscenestarter>();
    starter->CutScene = scene;
    starter->CutSceneCar = car;
    starter->TimeLineTime = seconds;
}

// Starts the intro as the scene wakes, and the delayed count-down when the vehicle's fade-in begins.
void BuildDirector(const CutsceneParts& parts, GameObject* intro, GameObject* stage321) {
    GameObject* director = GameObject::Create("CutsceneDirector");
    auto* cutscenes = director->AddComponent<level1CutScene>();
    cutscenes->CutScene = intro;
    cutscenes->CS321 = stage321;
    cutscenes->TimeToDisable = kIntroSeconds;
    GameObject* firstCourse = parts.ramps->Child(0);
    if (intro != nullptr && firstCourse != nullptr) {
        GameObject* level1 = GameObject::Create("Level1", firstCourse);
        level1->SetActive(parts.career && parts.level == 1);
        cutscenes->Level1 = level1;
    }
    director->AddComponent<AnimationEvents>()->events.push_back({0, cutscenes, "Level1CutScene"});
    // Taking a vehicle hands over to play: the intro gives way and the count-down is set off. Only at
    // the level's first release: a ramp area entered later fades again, but the count-down's hiding of
    // the interface would then take the controls from a car already under way.
    auto* fadeIn = parts.ui->fader->AddComponent<AnimationEvents>();
    fadeIn->firstShowingOnly = true;
    fadeIn->events.push_back({0, cutscenes, "Level1CutScenedisable"});
    fadeIn->events.push_back({0, cutscenes, "start3210Ani"});
}

}  // namespace

// Needs manager, ui, ramps and courses to be set, and courses to hold at least one slot, because
// front() on an empty vector is undefined.
void BuildCutscenes(const CutsceneParts& parts) {
    GameObject* switchObject = GameObject::Create("Cutscenes");
    auto* interfaceSwitch = switchObject->AddComponent<onOffcanvas>();
    interfaceSwitch->Canveseses = parts.ui->hud;

    GameObject* card = GameObject::Create("LevelCard");
    card->AddComponent<engine::AudioSource>();
    card->AddComponent<forfirst3levels>()->cardSound = Clip("level_card", 1.2);

    GameObject* intro = nullptr;
    const CourseSlot& first = parts.courses->front();
    if (first.course) {
        intro = Hidden("IntroCutScene", switchObject);
        BuildIntro(intro, *first.course);
    }
    GameObject* stage321 = GameObject::Create("CS321", switchObject);
    // The manager receives the number chain, while the director gets the stage object above it, so
    // the two hold different levels of the same tree.
    parts.manager->Start321AnimationObject = BuildCountdown(stage321, parts.sounds);
    for (const CourseSlot& slot : *parts.courses) {
        // The optional is tested before its zone is read, so refused courses and those without an
        // end zone are skipped.
        if (slot.course && slot.course->endCutSceneZone)
            BuildEndCutScene(switchObject, interfaceSwitch, *slot.course);
    }
    BuildDirector(parts, intro, stage321);
}

}  // namespace scenes::gameplay_scene
