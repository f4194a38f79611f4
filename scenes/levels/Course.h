#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/math/Math.h"

// A ramp course as plain data, read from assets/levels/rampNN.json (docs/LEVELS.md).
//
// Everything is placed by distance along the course's centre line ("at", metres from the beginning of
// the first segment), with a lateral offset (positive to the right) and a height above the surface
// where that makes sense. Defaults are what a file may leave out.
namespace scenes::levels {

// Each course is built on a plot of its own, centred on it: its road fits in a square of twice
// kPlotHalfSize, and its fall volume reaches at most kMaxFallMargin past the road.
inline constexpr float kPlotHalfSize = 1000;
inline constexpr float kMaxFallMargin = 400;

enum class SegmentType { Straight, Rise, Drop, Gap, Narrow, Turn };

// How a rise or drop bends. Smooth is level at both ends; a kicker is steepest where it ends (a launch
// ramp), a landing steepest where it begins (it catches a car coming down).
enum class Profile { Smooth, Kicker, Landing };

struct Segment {
    SegmentType type = SegmentType::Straight;
    float length = 0;  // along the centre line; for a turn worked out from radius and angle
    float width = 0;   // road width; 0 takes the course's
    float height = 0;  // rise and drop: height gained or lost over the length
    Profile profile = Profile::Smooth;
    float drop = 0;    // gap: how much lower the far side is
    float angle = 0;   // turn: degrees, positive to the right
    float radius = 0;  // turn: of the centre line
    float speed = 0;   // autopilot target in km/h; 0 keeps the speed of the segment before
    bool boost = false;
};

struct Checkpoint {
    float at = 0;
    float spawnAt = 0;  // where the vehicle comes back after a fall past this checkpoint
};

struct Coin {
    float at = 0;
    float offset = 0;
    float height = 1;
    bool leadsRow = true;  // the first of its row, or a coin on its own
};

// Magnet: the vehicle drives through it and its coin detectors switch on for a while. Tagged: a
// pick-up tagged "Magnet" that the vehicle's item picker collects.
enum class MagnetKind { Magnet, Tagged };

struct Magnet {
    float at = 0;
    float offset = 0;
    float height = 1.2f;
    MagnetKind kind = MagnetKind::Magnet;
};

// A collectible item (a chest) over the road, counted when the vehicle hits it.
struct Item {
    float at = 0;
    float offset = 0;
    float height = 1;
};

// Props dress the course beside the road; only a line, water and a diamond may lie over or under it,
// and none of those has a collider.
//   water: a surface scrolling under the road from `at` to `to`, `height` below it (negative);
//   plane: circles `height` over the road round `at`, shown when the car first passes `at`;
//   grower: an obstacle beside the road, `small` of its size while the player walks, full size once
//           the car passes `triggerAt`;
//   popup: an obstacle beside the road, shown when the car passes `triggerAt`, closing a little later;
//   bollards: posts beside the road from `at` to `to`, `every` metres apart;
//   swing_bridge: a deck `width` long beside the road that turns by `angle` over `seconds` each time
//                 the car passes `triggerAt`;
//   diamond: a pick-up over the road, counted in the player's inventory.
enum class PropKind {
    Screen,
    Arrow,
    Rotator,
    Slider,
    Crowd,
    Line,
    Water,
    Plane,
    Grower,
    Popup,
    Bollards,
    SwingBridge,
    Diamond
};

inline constexpr float kBollardWidth = 0.5f;

struct Prop {
    PropKind kind = PropKind::Screen;
    float at = 0;
    float offset = 0;    // to the right of the centre line; props other than lines stand clear of the road
    float height = 0;    // of the prop's foot above the road
    float width = 6;     // across its face (a rotator: its span; water: across the road)
    float tall = 4;      // its own height
    float rate = 90;     // rotator, plane: degrees per second about the vertical
    float length = 20;   // slider: metres along the road to its far end
    float seconds = 20;  // slider: time for one pass from end to end; swing bridge: one turn
    float to = 0;        // line, water, bollards: where it ends along the road
    float startWidth = 0.3f;  // line widths at its two ends
    float endWidth = 0.3f;
    float speed = 0.1f;   // water: texture offset units per second
    float radius = 80;    // plane: of its circle
    float small = 0.3f;   // grower: its size on foot, as a share of its full size
    float triggerAt = 0;  // grower, popup, swing bridge: where the car sets it off
    float every = 6;      // bollards: apart along the road
    float angle = 90;     // swing bridge: degrees it turns each time
};

// Rotations are Euler angles in degrees, local to a frame that faces along the road.
struct RampArea {
    float from = 0;
    float to = 0;
    float barrierAt = 0;
    engine::Vector3 closed{0, 0, 0};
    engine::Vector3 open{0, 0, 85};
};

struct BarrierDoor {
    float at = 0;
    float triggerAt = 0;
    float speed = 1;  // seconds one motion takes
    engine::Vector3 closed{0, 0, 0};
    engine::Vector3 open{0, -90, 0};
    bool fireworks = true;
};

// Player: brakes a very fast vehicle hard while inside. Drag: swaps the body's drag while inside.
enum class BrakeZoneKind { Player, Drag };

struct BrakeZone {
    float from = 0;
    float to = 0;
    BrakeZoneKind kind = BrakeZoneKind::Drag;
    float drag = 2;
    float angularDrag = 2;
};

// A trigger slab under the whole course: its top lies `depth` below the lowest track surface and it
// reaches `margin` past the track on every side, so a car that leaves the track lands in it.
struct FallVolume {
    float depth = 25;
    float margin = 250;
};

// A zone before the end point where a cut-scene takes the car over and completes the level after
// `seconds`.
struct EndCutScene {
    float at = 0;
    float seconds = 5;
};

struct Course {
    int ramp = 0;
    std::string name;
    std::string file;  // for messages

    float width = 10;       // default road width
    float elevation = 100;  // height of the centre line where the first segment begins
    float heading = 0;      // direction of the first segment, degrees about the vertical

    float startAt = 8;
    std::vector<Segment> segments;
    std::vector<Checkpoint> checkpoints;
    std::vector<Coin> coins;
    std::vector<Magnet> magnets;
    std::vector<Item> items;
    std::vector<Prop> props;
    RampArea rampArea;
    std::vector<BarrierDoor> barrierDoors;
    std::vector<BrakeZone> brakeZones;
    float endAt = 0;
    std::optional<EndCutScene> endCutScene;
    FallVolume fallVolume;
};

}  // namespace scenes::levels
