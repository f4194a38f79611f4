#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/objects/GameObject.h"
#include "engine/render/Rendering.h"
#include "engine/resources/Resources.h"
#include "platform/vehicle/Autopilot.h"
#include "scenes/levels/CentreLine.h"
#include "scenes/levels/Course.h"

namespace scenes::levels {

// The materials courses are drawn with, shared by every object that uses one. Made fresh by
// DefaultPalette(); the lock and unlock pairs are what a ramp area paints its marker and barrier with.
struct Palette {
    std::shared_ptr<engine::Material> track, kicker, landing, bridge;
    std::shared_ptr<engine::Material> startLine, endPoint, checkpoint, coin, brakeZone, fireworks;
    std::shared_ptr<engine::Material> barrier, barrierLocked, barrierUnlocked, barrierDoor, post;
    std::shared_ptr<engine::Material> markerLocked, markerUnlocked;
    std::shared_ptr<engine::Material> magnet, chest, screen, arrow, obstacle, crowd, line;
    std::shared_ptr<engine::Material> water, plane, diamond;
};
std::shared_ptr<const Palette> DefaultPalette();

// Centre of a ramp's plot. The plots lie on a grid far enough apart that nothing of one course (road,
// triggers, fall volume) comes near another; the middle of the grid, round the world origin, is left
// free for the rest of the scene.
engine::Vector3 PlotCentre(int ramp);
inline constexpr float kPlotSpacing = 3500;
// Where the course root stands: the course's frame shifted so that its road is centred on its plot.
engine::Vector3 CourseRootPosition(const Course& course);
// Vehicle placements (start and spawn points) stand this far above the surface, so every vehicle drops
// onto its wheels.
inline constexpr float kPlacementHeight = 1.3f;

struct CheckpointHandles {
    engine::Ref<engine::GameObject> trigger;     // its first child is the gate drawn over the road
    engine::Ref<engine::GameObject> spawnPoint;  // where the vehicle respawns (position and rotation)
};

struct RampAreaHandles {
    engine::Ref<engine::GameObject> area;        // trigger across the road at the start
    engine::Ref<engine::GameObject> barrier;     // turns about its pivot; carries its renderer and collider
    engine::Ref<engine::GameObject> lockMarker;  // sign over the area, with a renderer
    engine::Vector3 closedRotation;              // the barrier's local Euler angles, degrees
    engine::Vector3 openRotation;
};

struct BarrierDoorHandles {
    engine::Ref<engine::GameObject> trigger;
    engine::Ref<engine::GameObject> barrier;    // the door leaf; turns about its hinge
    engine::Ref<engine::GameObject> fireworks;  // hidden until shown; null when the file asks for none
    engine::Vector3 closedRotation;
    engine::Vector3 openRotation;
    float speed = 1;
};

struct BrakeZoneHandles {
    engine::Ref<engine::GameObject> zone;
    BrakeZoneKind kind = BrakeZoneKind::Drag;
    float drag = 2;
    float angularDrag = 2;
};

struct MagnetHandles {
    engine::Ref<engine::GameObject> pickUp;  // trigger; tagged "Magnet" when of the tagged kind
    MagnetKind kind = MagnetKind::Magnet;
};

// A prop's object, drawn and (for obstacles) solid, with what its behaviour needs from the file.
struct PropHandles {
    engine::Ref<engine::GameObject> object;
    PropKind kind = PropKind::Screen;
    engine::Ref<engine::GameObject> farEnd;     // slider: where it slides to (its child); line: its end
    engine::Ref<engine::GameObject> lineStart;  // line: its start
    engine::Prefab spectators;                  // crowd: the people on the stand, made under it
    // Grower, popup, swing bridge: the trigger across the road the car sets it off by. Plane: the
    // object itself is that trigger.
    engine::Ref<engine::GameObject> trigger;
    // Plane: its circuit, hidden until shown; popup: its obstacle, hidden until shown; swing bridge:
    // its deck, which turns.
    engine::Ref<engine::GameObject> part;
    std::vector<engine::Ref<engine::GameObject>> spots;  // bollards: where each post goes
    std::vector<engine::Ref<engine::GameObject>> posts;  // bollards: built at the row's start
    float rate = 0;                      // rotator, plane: degrees per second about the vertical
    float seconds = 0;                   // slider: one pass from end to end; swing bridge: a turn
    float startWidth = 0, endWidth = 0;  // line
    float speed = 0;                     // water
    float small = 1;                     // grower: its size on foot, a share of its full size
    float angle = 0;                     // swing bridge
};

// What the scene assembly attaches the course's behaviours to. Objects are named as the game looks
// them up; triggers carry a trigger collider and nothing else of the game.
struct CourseHandles {
    int ramp = 0;
    engine::Ref<engine::GameObject> root;        // child 0 is startPoint
    engine::Ref<engine::GameObject> startPoint;  // vehicle placement at the start, the first respawn point
    std::vector<CheckpointHandles> checkpoints;  // in driving order
    std::vector<engine::Ref<engine::GameObject>> coins;     // tagged "Coin", under "Coins"; child 0 the disc
    std::vector<engine::Ref<engine::GameObject>> rowLeads;  // the coins that begin a row, or stand alone
    std::vector<MagnetHandles> magnets;
    engine::Ref<engine::GameObject> chests;              // "Chests": the items are its children
    std::vector<engine::Ref<engine::GameObject>> items;  // trigger boxes, in driving order
    std::vector<PropHandles> props;
    RampAreaHandles rampArea;
    std::vector<BarrierDoorHandles> barrierDoors;
    std::vector<BrakeZoneHandles> brakeZones;
    // One per gap, from its take-off to past its landing, tall enough to hold a flying car: where the
    // side camera and the vehicle's in-air levelling belong.
    std::vector<engine::Ref<engine::GameObject>> jumpZones;
    engine::Ref<engine::GameObject> endCutSceneZone;  // trigger tagged "ENDCS", when the course has one
    float endCutSceneSeconds = 0;
    engine::Ref<engine::GameObject> endPoint;                 // trigger where the vehicle parks
    engine::Ref<engine::GameObject> celebration;              // hidden; for the end point to show
    engine::Ref<engine::GameObject> fallVolume;               // trigger under the whole course
    std::vector<engine::Ref<engine::GameObject>> track;       // one per surfaced segment, mesh colliders
    std::vector<platform::vehicle::PathPoint> autopilotPath;  // world coordinates, start to end
    std::shared_ptr<const Palette> palette;
};

struct BuildOptions {
    // Parent of the course root (the scene's list of ramps); null: a root of the scene being built.
    engine::GameObject* parent = nullptr;
    // Shared parent of every course's ramp area. A ramp area takes its number from its place among
    // its siblings, so build the courses in ramp order under one such parent; null: the course root.
    engine::GameObject* rampAreaParent = nullptr;
    // Null: a fresh DefaultPalette().
    std::shared_ptr<const Palette> palette;
};

// Creates the course's objects with the root at CourseRootPosition(course), whatever the parent's pose. The
// course must be one the loader accepted. The objects are complete before any of them wakes, so this works
// inside a scene build as well as in a running scene; the road's and the dearer drawn meshes are made as
// the root first wakes, so a course kept hidden does without them.
CourseHandles BuildCourse(const Course& course, const BuildOptions& options = {});

// What courses are made of, for other roads built the same way (race circuits): a number as the object
// names write it ("07"); the road itself, one "Track_NN" piece per surfaced segment under root at origin
// (a deck through the segment's frames in the palette's colour for its kind, with a mesh collider; the
// decks are made when root is first active, and root must not have woken yet); and
// a gate of two posts and a beam over a road.
std::string TwoDigits(int number);
std::vector<engine::Ref<engine::GameObject>> BuildRoadPieces(engine::GameObject* root, engine::Vector3 origin,
                                                             const std::vector<Segment>& segments,
                                                             const CentreLine& line, const Palette& palette);
std::shared_ptr<const engine::Mesh> RoadGateMesh(float width, const std::string& name);
// Also: drawing an object with a mesh in a material; the trigger slab under a road's whole surface,
// reaching the planned margin past it, under root at origin; and where a road's root stands for its
// surface to be centred on a plot.
void Draw(engine::GameObject& object, std::shared_ptr<const engine::Mesh> mesh,
          const std::shared_ptr<engine::Material>& material);
engine::GameObject* AddFallVolume(engine::GameObject* root, engine::Vector3 origin, const CentreLine& line,
                                  const FallVolume& planned);
engine::Vector3 CentredOnPlot(const Course& road, engine::Vector3 plotCentre);

}  // namespace scenes::levels
