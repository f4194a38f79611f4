#include "scenes/levels/CourseLoader.h"

#include <cmath>

#include "game/core/Numbering.h"
#include "scenes/levels/CentreLine.h"
#include "scenes/levels/LevelFile.h"
#include "scenes/levels/RoadSamples.h"

namespace scenes::levels {

using namespace file;

namespace {

// ---- reading the fields -------------------------------------------------------------------------

constexpr double kFar = 10000;  // upper bound of distances before they are checked against the track

// Where a small thing hangs over the road: a distance along it, an offset and a height above it.
void ReadPlacement(const Fields& f, float& at, float& offset, float& height) {
    at = f.Number("at", 0, kFar);
    // The caller's current offset and height go in as the fallbacks, so a field left out keeps the
    // value the struct was built with. The at field has no fallback.
    offset = f.Number("offset", -15, 15, offset);
    height = f.Number("height", 0.5, 15, height);
}

// How many coins a row holds, from its count or from its end and spacing.
int RowCount(const Fields& f, float from, float every, int most) {
    // With count the row's length is given outright. Otherwise it is the number of whole spacings
    // that fit, plus one for the coin at from: 100 to 130 every 10 gives 4 coins, and so does 100
    // to 135, whose last coin stays at 130.
    if (f.Has("count")) {
        if (f.Has("to"))
            Refuse(f.path(), "needs either to or count, not both");
        return f.Integer("count", 1, most);
    }
    // The lower bound is from, so the difference below is never negative and a row holds at least
    // one coin.
    float to = f.Number("to", from, kFar);
    // The small addend keeps a quotient that rounding left just under a whole number, such as
    // 2.99999, from being floored to 2 and losing the last coin.
    double count = std::floor((to - from) / every + 1e-4) + 1;
    if (count > most)
        Refuse(f.path(), "holds " + Show(count) + " coins, more than the " + std::to_string(most) +
                             " a course may have");
    return static_cast<int>(count);
}

void ReadCoins(const Fields& top, Course& course, std::vector<size_t>& entryOfCoin) {
    constexpr int kMostCoins = 500;
    const json& list = top.Array("coins", false);
    for (size_t i = 0; i < list.size(); ++i) {
        Fields f(list[i], Element(top.Path("coins"), i),
                 {"at", "from", "to", "count", "every", "offset", "height", "arc"});
        Coin coin;
        coin.offset = f.Number("offset", -15, 15, 0.0f);
        coin.height = f.Number("height", 0.5, 15, 1.0f);
        bool single = f.Has("at");
        if (single == (f.Has("from") || f.Has("to") || f.Has("count")))
            Refuse(f.path(), "needs either at, or from with to or count");
        if (single && (f.Has("every") || f.Has("arc")))
            Refuse(f.path(), "a single coin has no every or arc: give from with to or count for a row");
        // A single coin, or a row of them every so many metres, straight or bowed up by `arc` in the middle
        // (a row over a jump follows the car's flight).
        float from = single ? f.Number("at", 0, kFar) : f.Number("from", 0, kFar);
        float every = f.Number("every", 2, 100, 10.0f);
        float arc = f.Number("arc", 0, 20, 0.0f);
        int room = kMostCoins - static_cast<int>(course.coins.size());
        int count = single ? 1 : RowCount(f, from, every, kMostCoins);
        if (count > room)
            Refuse(top.Path("coins"),
                   "too many coins (at most " + std::to_string(kMostCoins) + " on a course)");
        for (int k = 0; k < count; ++k) {
            float t = count > 1 ? static_cast<float>(k) / static_cast<float>(count - 1) : 0;
            Coin placed = coin;
            placed.at = from + every * static_cast<float>(k);
            placed.height += arc * 4 * t * (1 - t);
            placed.leadsRow = k == 0;
            course.coins.push_back(placed);
            entryOfCoin.push_back(i);
        }
    }
}

void ReadMagnets(const Fields& top, Course& course) {
    const json& list = top.Array("magnets", false);
    for (size_t i = 0; i < list.size(); ++i) {
        Fields f(list[i], Element(top.Path("magnets"), i), {"at", "offset", "height", "kind"});
        Magnet magnet;
        ReadPlacement(f, magnet.at, magnet.offset, magnet.height);
        // Choice gives the position in the list, so the order of the words matters here; position
        // 0 is also what an entry without a kind gets.
        magnet.kind =
            f.Choice("kind", {"magnet", "tagged"}, 0) == 0 ? MagnetKind::Magnet : MagnetKind::Tagged;
        course.magnets.push_back(magnet);
    }
}

// An optional list of at most `most` entries.
const json& ShortList(const Fields& top, std::string_view key, size_t most) {
    const json& list = top.Array(key, false);
    if (list.size() > most)
        Refuse(top.Path(key),
               "at most " + std::to_string(most) + " on a course (got " + std::to_string(list.size()) + ")");
    return list;
}

void ReadItems(const Fields& top, Course& course) {
    const json& list = ShortList(top, "items", 50);
    for (size_t i = 0; i < list.size(); ++i) {
        Fields f(list[i], Element(top.Path("items"), i), {"at", "offset", "height"});
        Item item;
        ReadPlacement(f, item.at, item.offset, item.height);
        course.items.push_back(item);
    }
}

// In the order of PropKind, with the fields each kind takes: a field of another kind is refused, so a
// value meant for one is never silently ignored.
const std::initializer_list<std::string_view> kPropFields[] = {
    {"kind", "at", "offset", "height", "width", "tall"},                                    // screen
    {"kind", "at", "offset", "height", "width", "tall"},                                    // arrow
    {"kind", "at", "offset", "height", "width", "tall", "rate"},                            // rotator
    {"kind", "at", "offset", "height", "width", "tall", "length", "seconds"},               // slider
    {"kind", "at", "offset", "height", "width", "tall"},                                    // crowd
    {"kind", "at", "to", "offset", "height", "start_width", "end_width"},                   // line
    {"kind", "at", "to", "offset", "height", "width", "speed"},                             // water
    {"kind", "at", "height", "radius", "rate"},                                             // plane
    {"kind", "at", "offset", "height", "width", "tall", "small", "trigger_at"},             // grower
    {"kind", "at", "offset", "height", "width", "tall", "trigger_at"},                      // popup
    {"kind", "at", "to", "offset", "height", "tall", "every"},                              // bollards
    {"kind", "at", "offset", "height", "width", "tall", "trigger_at", "angle", "seconds"},  // swing bridge
    {"kind", "at", "offset", "height"},                                                     // diamond
};

PropKind ReadPropKind(const json& value, const std::string& path) {
    Fields f(value, path,
             {"kind", "at", "offset", "height", "width", "tall", "rate", "length", "seconds", "to",
              "start_width", "end_width", "speed", "radius", "small", "trigger_at", "every", "angle"});
    f.Required("kind");
    return static_cast<PropKind>(f.Choice("kind",
                                          {"screen", "arrow", "rotator", "slider", "crowd", "line", "water",
                                           "plane", "grower", "popup", "bollards", "swing_bridge", "diamond"},
                                          0));
}

// What stands beside the road: where it is and how big.
void ReadBeside(const Fields& f, Prop& prop) {
    prop.offset = f.Number("offset", -60, 60);
    prop.height = f.Number("height", -10, 30, 0.0f);
    prop.width = f.Number("width", 0.5, 30, prop.width);
    prop.tall = f.Number("tall", 0.5, 30, prop.tall);
}

// Where the car sets a prop off: before the prop, `lead` metres unless the file says.
void ReadTrigger(const Fields& f, Prop& prop, float lead) {
    prop.triggerAt = f.Number("trigger_at", 0, kFar, std::max(0.0f, prop.at - lead));
}

void ReadPropValues(const Fields& f, Prop& prop) {
    switch (prop.kind) {
        case PropKind::Line:
            prop.to = f.Number("to", 0, kFar);
            prop.offset = f.Number("offset", -15, 15, 0.0f);
            prop.height = f.Number("height", 0, 15, 0.05f);
            prop.startWidth = f.Number("start_width", 0.05, 5, prop.startWidth);
            prop.endWidth = f.Number("end_width", 0.05, 5, prop.endWidth);
            return;
        case PropKind::Water:
            prop.to = f.Number("to", 0, kFar);
            prop.offset = f.Number("offset", -200, 200, 0.0f);
            prop.height = f.Number("height", -60, -3, -10.0f);
            prop.width = f.Number("width", 4, 400, 60.0f);
            prop.speed = f.Number("speed", -2, 2, prop.speed);
            return;
        case PropKind::Plane:
            prop.height = f.Number("height", 20, 150, 40.0f);
            prop.radius = f.Number("radius", 20, 300, prop.radius);
            prop.rate = f.Number("rate", -90, 90, 20.0f);
            return;
        case PropKind::Bollards:
            prop.to = f.Number("to", 0, kFar);
            prop.offset = f.Number("offset", -60, 60);
            prop.height = f.Number("height", -10, 30, 0.0f);
            prop.tall = f.Number("tall", 0.3, 5, 1.2f);
            prop.every = f.Number("every", 2, 50, prop.every);
            prop.width = kBollardWidth;
            return;
        case PropKind::Diamond:
            prop.offset = f.Number("offset", -15, 15, 0.0f);
            prop.height = f.Number("height", 0.5, 15, 1.2f);
            return;
        default:
            break;
    }
    ReadBeside(f, prop);
    prop.rate = f.Number("rate", -720, 720, prop.rate);
    prop.length = f.Number("length", 2, 200, prop.length);
    prop.seconds = f.Number("seconds", 1, 120, prop.seconds);
    if (prop.kind == PropKind::Grower) {
        prop.small = f.Number("small", 0.1, 1, prop.small);
        ReadTrigger(f, prop, 60);
    } else if (prop.kind == PropKind::Popup) {
        ReadTrigger(f, prop, 40);
    } else if (prop.kind == PropKind::SwingBridge) {
        prop.width = f.Number("width", 0.5, 30, 16.0f);
        prop.tall = f.Number("tall", 0.5, 30, 1.0f);
        prop.angle = f.Number("angle", -180, 180, prop.angle);
        prop.seconds = f.Number("seconds", 0.5, 20, 4.0f);
        ReadTrigger(f, prop, 60);
    }
}

Prop ReadProp(const json& value, const std::string& path) {
    Prop prop;
    prop.kind = ReadPropKind(value, path);
    Fields f(value, path, kPropFields[static_cast<size_t>(prop.kind)]);
    prop.at = f.Number("at", 0, kFar);
    ReadPropValues(f, prop);
    return prop;
}

void ReadProps(const Fields& top, Course& course) {
    const json& list = ShortList(top, "props", 200);
    for (size_t i = 0; i < list.size(); ++i)
        course.props.push_back(ReadProp(list[i], Element(top.Path("props"), i)));
}

void ReadRampArea(const Fields& top, Course& course) {
    Fields f(top.Required("ramp_area"), top.Path("ramp_area"),
             {"from", "to", "barrier_at", "closed", "open"});
    // Only ranges are held here. That from, to and barrier_at follow one another with enough room
    // is left to CheckRampArea, which also needs the start point.
    RampArea& area = course.rampArea;
    area.from = f.Number("from", 0, kFar);
    area.to = f.Number("to", 0, kFar);
    area.barrierAt = f.Number("barrier_at", 0, kFar);
    area.closed = f.Angles("closed", area.closed);
    area.open = f.Angles("open", area.open);
}

void ReadDoors(const Fields& top, Course& course) {
    const json& list = top.Array("barrier_doors", false);
    for (size_t i = 0; i < list.size(); ++i) {
        Fields f(list[i], Element(top.Path("barrier_doors"), i),
                 {"at", "trigger_at", "speed", "closed", "open", "fireworks"});
        BarrierDoor door;
        door.at = f.Number("at", 0, kFar);
        door.speed = f.Number("speed", 0.2, 5, door.speed);
        // Must come after at, which the fallback uses: a door at 300 gets its trigger at 240.
        // Those 60 m are not enough for a slow door. At a speed of 2 CheckDoors asks for 90 m, so
        // such a door has to give its own trigger_at.
        door.triggerAt = f.Number("trigger_at", 0, kFar, door.at - 60);
        door.closed = f.Angles("closed", door.closed);
        door.open = f.Angles("open", door.open);
        door.fireworks = f.Flag("fireworks", door.fireworks);
        course.barrierDoors.push_back(door);
    }
}

void ReadBrakeZones(const Fields& top, Course& course) {
    const json& list = top.Array("brake_zones", false);
    for (size_t i = 0; i < list.size(); ++i) {
        std::string path = Element(top.Path("brake_zones"), i);
        BrakeZone zone;
        // This temporary exists only to find the kind, so it admits the keys of both kinds; the
        // entry is then opened again below.
        zone.kind = Fields(list[i], path, {"from", "to", "kind", "drag", "angular_drag"})
                                .Choice("kind", {"drag", "player"}, 0) == 0
                        ? BrakeZoneKind::Drag
                        : BrakeZoneKind::Player;
        // Each kind takes only its own values, so one meant for the other kind is not silently ignored.
        bool drag = zone.kind == BrakeZoneKind::Drag;
        Fields f(list[i], path,
                 drag ? std::initializer_list<std::string_view>{"from", "to", "kind", "drag", "angular_drag"}
                      : std::initializer_list<std::string_view>{"from", "to", "kind"});
        zone.from = f.Number("from", 0, kFar);
        zone.to = f.Number("to", 0, kFar);
        // For the player kind neither drag key is admitted, so both reads give back the defaults.
        zone.drag = f.Number("drag", 0, 50, zone.drag);
        zone.angularDrag = f.Number("angular_drag", 0, 50, zone.angularDrag);
        course.brakeZones.push_back(zone);
    }
}

void ReadCheckpoints(const Fields& top, Course& course) {
    const json& list = top.Array("checkpoints", true);
    // The lower limit also matters to CheckEnd, which takes the last checkpoint without asking
    // whether there is one.
    if (list.size() < 2 || list.size() > 20) {
        Refuse(top.Path("checkpoints"),
               "needs between 2 and 20 checkpoints (got " + std::to_string(list.size()) + ")");
    }
    for (size_t i = 0; i < list.size(); ++i) {
        Fields f(list[i], Element(top.Path("checkpoints"), i), {"at", "spawn_at"});
        Checkpoint checkpoint;
        checkpoint.at = f.Number("at", 0, kFar);
        // A checkpoint at 200 without its own spawn_at respawns the vehicle at 206, past its gate.
        checkpoint.spawnAt = f.Number("spawn_at", 0, kFar, checkpoint.at + 6);
        course.checkpoints.push_back(checkpoint);
    }
}

// Fills a Course from the top-level object. A field with a fallback keeps the struct's default
// when left out. Nothing here knows the shape of the track, so a Course returned from here is not
// usable until CheckGeometry has passed it.
Course ReadCourse(const json& document, std::vector<size_t>& entryOfCoin) {
    Fields top(document, "",
               {"ramp", "name", "description", "width", "elevation", "heading", "start", "segments",
                "checkpoints", "coins", "magnets", "items", "props", "ramp_area", "barrier_doors",
                "brake_zones", "end", "end_cutscene", "fall_volume"});
    Course course;
    course.ramp = top.Integer("ramp", 1, core::RampCount);
    // Needs the ramp number read above, which makes up the name when the file gives none.
    course.name = top.Text("name", "Ramp " + std::to_string(course.ramp));
    // The value is not kept; naming the key here and in the list above lets a file carry a
    // description.
    top.Text("description", "");
    course.width = top.Number("width", 3, 30, course.width);
    course.elevation = top.Number("elevation", 20, 400, course.elevation);
    course.heading = top.Number("heading", -360, 360, course.heading);

    // The start object must be present but may leave out at, unlike end below, whose at has no
    // fallback.
    course.startAt =
        Fields(top.Required("start"), top.Path("start"), {"at"}).Number("at", 0, kFar, course.startAt);

    const json& segments = top.Array("segments", true);
    if (segments.empty() || segments.size() > 100)
        Refuse(top.Path("segments"),
               "needs between 1 and 100 segments (got " + std::to_string(segments.size()) + ")");
    for (size_t i = 0; i < segments.size(); ++i) {
        course.segments.push_back(ReadSegment(segments[i], Element(top.Path("segments"), i)));
        // Looks at the segment just added, so a refusal carries the index of that same entry.
        CheckSteepness(course.segments.back(), Element(top.Path("segments"), i));
    }

    ReadCheckpoints(top, course);
    ReadCoins(top, course, entryOfCoin);
    ReadMagnets(top, course);
    ReadItems(top, course);
    ReadProps(top, course);
    ReadRampArea(top, course);
    ReadDoors(top, course);
    ReadBrakeZones(top, course);
    course.endAt = Fields(top.Required("end"), top.Path("end"), {"at"}).Number("at", 0, kFar);
    if (top.Has("end_cutscene")) {
        Fields f(top.Required("end_cutscene"), top.Path("end_cutscene"), {"at", "seconds"});
        EndCutScene cutScene;
        cutScene.at = f.Number("at", 0, kFar);
        cutScene.seconds = f.Number("seconds", 2, 15, cutScene.seconds);
        // Set only when the file has the key. CheckEndCutScene takes an empty value to mean that
        // the course has no cut-scene.
        course.endCutScene = cutScene;
    }
    if (top.Has("fall_volume")) {
        Fields f(top.Required("fall_volume"), top.Path("fall_volume"), {"depth", "margin"});
        course.fallVolume.depth = f.Number("depth", 5, 100, course.fallVolume.depth);
        course.fallVolume.margin = f.Number("margin", 150, kMaxFallMargin, course.fallVolume.margin);
    }
    return course;
}

// ---- checks against the track's geometry --------------------------------------------------------

std::string SegmentPath(size_t index) {
    return Element("segments", index);
}

void CheckGaps(const Course& course) {
    const auto& segments = course.segments;
    for (size_t i = 0; i < segments.size(); ++i) {
        if (segments[i].type != SegmentType::Gap)
            continue;
        // Comparing with the segment before is enough to catch two gaps in a row: the second of
        // them is refused. The test for index 0 must stand first, as it guards the look at the
        // segment before.
        if (i == 0 || i + 1 == segments.size() || segments[i - 1].type == SegmentType::Gap)
            Refuse(Join(SegmentPath(i), "type"), "a gap must lie between two track segments");
    }
}

// Only the span matters, not where the track lies, because the course root is later shifted to
// centre the road on its plot. The longer side in plan is compared with the full side of the
// square.
void CheckPlot(const Course& course, const CentreLine& line) {
    CentreLine::Bounds bounds = line.SurfaceBounds();
    float across = std::max(bounds.high.x - bounds.low.x, bounds.high.z - bounds.low.z);
    if (across > 2 * kPlotHalfSize) {
        Refuse("segments", "the track does not fit its plot of " + Show(2 * kPlotHalfSize) + " by " +
                               Show(2 * kPlotHalfSize) + " m (it spans " + Show(std::round(across)) + " m)");
    }
    for (size_t i = 0; i < course.segments.size(); ++i) {
        // The elevation field was held to its range when read, but slopes may carry the road
        // elsewhere, so the sampled heights are tested and the segment that first leaves the range
        // is named.
        for (const TrackFrame& frame : line.Samples(static_cast<int>(i))) {
            if (frame.position.y < 10 || frame.position.y > 500) {
                Refuse(SegmentPath(i), "the track must stay between 10 and 500 m high (reaches " +
                                           Show(std::round(frame.position.y)) + " m)");
            }
        }
    }
}

void CheckAlong(const CentreLine& line, const std::string& field, float at) {
    if (at < 0 || at > line.Length()) {
        // The length is rounded down so that the limit shown is itself a place the check accepts:
        // a track of 1234.7 m reads as 1234.
        Refuse(field, "must be on the track, between 0 and " + Show(std::floor(line.Length())) + " (got " +
                          Show(at) + ")");
    }
}

// A place on the track: within it, and level (with room for a car) or at least over track.
enum class Footing { Track, Level };

// clear is measured along the road, not across it: a place at 50 with 4 m clear asks about the
// stretch from 46 to 54. The place itself is tested first, so a point off the track gets the
// plainer message.
void CheckPlace(const CentreLine& line, const std::string& field, float at, Footing footing, float clear) {
    CheckAlong(line, field, at);
    bool ok = footing == Footing::Level ? line.Level(at - clear, at + clear)
                                        : line.Surfaced(at - clear, at + clear);
    if (!ok) {
        std::string what = footing == Footing::Level ? "level track (straight, narrow or turn)" : "track";
        Refuse(field, "must stand on " + what + " with " + Show(clear) + " m clear either side (got " +
                          Show(at) + ")");
    }
}

// The callers have already tested from with CheckPlace. A to that lies before from gives a
// negative length and fails the lower limit, so it needs no test of its own.
void CheckStretch(const CentreLine& line, const std::string& path, float from, float to, float shortest,
                  float longest) {
    if (to - from < shortest || to - from > longest) {
        Refuse(Join(path, "to"), "must be " + Show(shortest) + " to " + Show(longest) + " m past " +
                                     Join(path, "from") + " (got " + Show(to - from) + " m)");
    }
    if (!line.OnOneStraight(from, to))
        Refuse(path, "must lie on one straight or narrow segment");
}

void CheckRampArea(const Course& course, const CentreLine& line) {
    const RampArea& area = course.rampArea;
    CheckPlace(line, "ramp_area.from", area.from, Footing::Track, 0);
    CheckStretch(line, "ramp_area", area.from, area.to, 4, 60);
    // The area may begin before the start point; only its end has to lie past it.
    if (area.to <= course.startAt) {
        Refuse("ramp_area.to", "must be past the start point (" + Show(course.startAt) +
                                   ") so the vehicle drives into the area (got " + Show(area.to) + ")");
    }
    // The barrier swings open over three seconds from the moment the car enters the area.
    if (area.barrierAt < area.from + 50) {
        Refuse("ramp_area.barrier_at",
               "must be at least 50 m past ramp_area.from so the barrier is open in time (got " +
                   Show(area.barrierAt) + ")");
    }
    CheckPlace(line, "ramp_area.barrier_at", area.barrierAt, Footing::Level, 1);
}

void CheckCheckpoints(const Course& course, const CentreLine& line) {
    const auto& checkpoints = course.checkpoints;
    for (size_t i = 0; i < checkpoints.size(); ++i) {
        std::string path = Element("checkpoints", i);
        const Checkpoint& checkpoint = checkpoints[i];
        // Each checkpoint is measured from the spawn point before it, and the first from the
        // barrier. With the barrier at 100, the first may stand at 120 and respawn at 126, and the
        // second then stands at 146 or later. This forces the list into driving order, which is
        // why CheckEnd can take the last entry as the furthest.
        float floor = i == 0 ? course.rampArea.barrierAt : checkpoints[i - 1].spawnAt;
        if (checkpoint.at < floor + 20) {
            std::string after =
                i == 0 ? "the ramp's barrier" : Element("checkpoints", i - 1) + "'s spawn point";
            Refuse(Join(path, "at"), "must be at least 20 m past " + after + " at " + Show(floor) + " (got " +
                                         Show(checkpoint.at) + ")");
        }
        CheckPlace(line, Join(path, "at"), checkpoint.at, Footing::Track, 1.5f);
        if (checkpoint.spawnAt < checkpoint.at) {
            Refuse(Join(path, "spawn_at"), "must not be before its checkpoint at " + Show(checkpoint.at) +
                                               " (got " + Show(checkpoint.spawnAt) + ")");
        }
        CheckPlace(line, Join(path, "spawn_at"), checkpoint.spawnAt, Footing::Level, 4);
    }
}

// Past every respawn, and short of the end point so the car never parks before the cut-scene.
void CheckEndCutScene(const Course& course, const CentreLine& line, float lastSpawn) {
    if (!course.endCutScene)
        return;
    const float at = course.endCutScene->at;
    // The two limits together need 40 m between the last spawn point and the end: with those at
    // 800 and 850 the cut-scene may begin from 820 to 830. With less than 40 m no place passes.
    if (at < lastSpawn + 20 || at > course.endAt - 20) {
        Refuse("end_cutscene.at", "must be at least 20 m past the last checkpoint's spawn point at " +
                                      Show(lastSpawn) + " and 20 m before the end point at " +
                                      Show(course.endAt) + " (got " + Show(at) + ")");
    }
    CheckPlace(line, "end_cutscene.at", at, Footing::Track, 3);
}

void CheckEnd(const Course& course, const CentreLine& line) {
    float last = course.checkpoints.back().spawnAt;
    if (course.endAt < last + 20) {
        Refuse("end.at", "must be at least 20 m past the last checkpoint's spawn point at " + Show(last) +
                             " (got " + Show(course.endAt) + ")");
    }
    CheckPlace(line, "end.at", course.endAt, Footing::Level, 4);
    // Room to stop after parking.
    if (!line.Surfaced(course.endAt, course.endAt + 30))
        Refuse("end.at",
               "needs 30 m of track after the end point to stop on (got " + Show(course.endAt) + ")");
    CheckEndCutScene(course, line, last);
}

// A coin, magnet or item: along the course, and over the road where it hangs.
void CheckOverRoad(const CentreLine& line, const std::string& path, float at, float offset) {
    // Has to come before the width is looked up at this distance. No surface is asked for, so a
    // coin may hang over a gap.
    CheckAlong(line, Join(path, "at"), at);
    // Half the road less half a metre: on a road 10 m wide the offset may reach 4.5 m to either
    // side.
    float room = line.At(at).width / 2 - 0.5f;
    if (std::abs(offset) > room) {
        Refuse(Join(path, "offset"), "must lie over the road, at most " + Show(room) +
                                         " m either side there (got " + Show(offset) + ")");
    }
}

void CheckPickUps(const Course& course, const CentreLine& line, const std::vector<size_t>& entryOfCoin) {
    // All the coins of a row report the same entry, the one written in the file.
    for (size_t i = 0; i < course.coins.size(); ++i)
        CheckOverRoad(line, Element("coins", entryOfCoin[i]), course.coins[i].at, course.coins[i].offset);
    for (size_t i = 0; i < course.magnets.size(); ++i)
        CheckOverRoad(line, Element("magnets", i), course.magnets[i].at, course.magnets[i].offset);
    for (size_t i = 0; i < course.items.size(); ++i)
        CheckOverRoad(line, Element("items", i), course.items[i].at, course.items[i].offset);
}

// A prop beside the road keeps a metre clear of every part of it, so no car on the road meets it. Only
// the samples near the prop can come that close; they are looked at in order along the line, so the
// nearest, and the first of equals, is the one a walk along the whole line finds.
void CheckClearOfRoad(const CentreLine& line, const RoadSamples& road, const std::string& path, float at,
                      float offset, float radius) {
    constexpr float kClearance = 1;
    constexpr float kRounding = 1;  // keeps the search wide of float rounding at its edge
    engine::Vector3 place = line.At(at).Offset(offset, 0);
    float nearest = kClearance, nearestAt = 0;
    for (const RoadSamples::Sample* sample :
         road.Near(place, kClearance + road.HalfWidest() + radius + kRounding)) {
        const TrackFrame& frame = sample->frame;
        engine::Vector3 apart = frame.position - place;
        float fromEdge = std::sqrt(apart.x * apart.x + apart.z * apart.z) - frame.width / 2 - radius;
        if (frame.surface && fromEdge < nearest) {
            nearest = fromEdge;
            nearestAt = sample->at;
        }
    }
    if (nearest < kClearance) {
        std::string where = nearest <= 0 ? "reaches over it"
                                         : "comes within " + Show(std::round(nearest * 10) / 10) + " m of it";
        Refuse(Join(path, "offset"), "must stand " + Show(kClearance) + " m clear of the road: it " + where +
                                         " at " + Show(std::round(nearestAt)) + " (got " + Show(offset) +
                                         ")");
    }
}

void CheckStretchOfProp(const CentreLine& line, const std::string& path, const Prop& prop) {
    CheckAlong(line, Join(path, "to"), prop.to);
    if (prop.to <= prop.at)
        Refuse(Join(path, "to"), "must be past " + Join(path, "at") + " (got " + Show(prop.to) + ")");
}

// Where the car sets a prop off: on the road, on its way to the prop.
void CheckTriggerOfProp(const CentreLine& line, const std::string& path, const Prop& prop) {
    CheckPlace(line, Join(path, "trigger_at"), prop.triggerAt, Footing::Track, 2);
    if (prop.triggerAt >= prop.at)
        Refuse(Join(path, "trigger_at"),
               "must be before " + Join(path, "at") + " (got " + Show(prop.triggerAt) + ")");
}

// Water is drawn under the road, never through it, and above the fall volume's top, where the field
// round the course would hide it.
void CheckWater(const Course& course, const CentreLine& line, const std::string& path, const Prop& prop) {
    constexpr float kUnderRoad = 3;
    CheckStretchOfProp(line, path, prop);
    if (prop.to - prop.at > 400)
        Refuse(Join(path, "to"),
               "water reaches at most 400 m along the road (got " + Show(prop.to - prop.at) + " m)");
    const float surface = line.At(prop.at).position.y + prop.height;
    for (float s = prop.at; s <= prop.to; s += 2) {
        if (line.At(s).position.y - surface < kUnderRoad)
            Refuse(Join(path, "height"), "water must lie " + Show(kUnderRoad) +
                                             " m under the road all along it (at " + Show(std::round(s)) +
                                             " it does not)");
    }
    if (surface <= line.SurfaceBounds().low.y - course.fallVolume.depth)
        Refuse(Join(path, "height"), "water must lie above the fall volume's top");
}

// A plane circles high over the road round where it is set off: every stretch of road under its
// circle stays well below it, so no car and no camera behind one meets it.
void CheckPlane(const CentreLine& line, const RoadSamples& road, const std::string& path, const Prop& prop) {
    constexpr float kClearAbove = 15, kMargin = 20;
    CheckPlace(line, Join(path, "at"), prop.at, Footing::Track, 2);
    const engine::Vector3 centre = line.At(prop.at).position;
    const float flight = centre.y + prop.height;
    for (const RoadSamples::Sample& sample : road.All()) {
        const TrackFrame& frame = sample.frame;
        const float dx = frame.position.x - centre.x, dz = frame.position.z - centre.z;
        if (frame.surface && std::sqrt(dx * dx + dz * dz) < prop.radius + kMargin &&
            flight - frame.position.y < kClearAbove) {
            Refuse(Join(path, "height"), "the plane must fly " + Show(kClearAbove) +
                                             " m over the road under its circle: it comes lower at " +
                                             Show(std::round(sample.at)) + " (got " + Show(prop.height) +
                                             ")");
        }
    }
}

void CheckProp(const Course& course, const CentreLine& line, const RoadSamples& road, const std::string& path,
               const Prop& prop) {
    constexpr float kSlideStep = 2;
    CheckAlong(line, Join(path, "at"), prop.at);
    switch (prop.kind) {
        case PropKind::Line:
            CheckStretchOfProp(line, path, prop);
            CheckOverRoad(line, path, prop.at, prop.offset);
            CheckOverRoad(line, path, prop.to, prop.offset);
            return;
        case PropKind::Diamond:
            CheckOverRoad(line, path, prop.at, prop.offset);
            return;
        case PropKind::Water:
            CheckWater(course, line, path, prop);
            return;
        case PropKind::Plane:
            CheckPlane(line, road, path, prop);
            return;
        case PropKind::Bollards:
            CheckStretchOfProp(line, path, prop);
            if ((prop.to - prop.at) / prop.every >= 100)
                Refuse(Join(path, "every"), "a row holds at most 100 bollards");
            for (float at = prop.at; at <= prop.to; at += prop.every)
                CheckClearOfRoad(line, road, path, at, prop.offset, prop.width / 2);
            return;
        case PropKind::Grower:
        case PropKind::Popup:
        case PropKind::SwingBridge:
            CheckTriggerOfProp(line, path, prop);
            break;
        default:
            break;
    }
    float end = prop.kind == PropKind::Slider ? prop.at + prop.length : prop.at;
    if (prop.kind == PropKind::Slider)
        CheckAlong(line, Join(path, "length"), end);
    for (float at = prop.at; at <= end; at += kSlideStep)
        CheckClearOfRoad(line, road, path, at, prop.offset, prop.width / 2);
}

void CheckProps(const Course& course, const CentreLine& line) {
    const RoadSamples road(line);
    for (size_t i = 0; i < course.props.size(); ++i)
        CheckProp(course, line, road, Element("props", i), course.props[i]);
}

void CheckDoors(const Course& course, const CentreLine& line) {
    for (size_t i = 0; i < course.barrierDoors.size(); ++i) {
        const BarrierDoor& door = course.barrierDoors[i];
        std::string path = Element("barrier_doors", i);
        CheckPlace(line, Join(path, "at"), door.at, Footing::Level, 1);
        if (door.at >= course.endAt)
            Refuse(Join(path, "at"), "must be before the end point (got " + Show(door.at) + ")");
        // A car at the autopilot's top speed covers about 45 m in each second the door takes.
        float lead = 45 * door.speed;
        // A trigger placed past its door gives a negative distance and is refused here as well.
        if (door.at - door.triggerAt < lead) {
            Refuse(Join(path, "trigger_at"), "must be at least " + Show(lead) +
                                                 " m before the door so it is open in time (got " +
                                                 Show(door.at - door.triggerAt) + " m before)");
        }
        CheckPlace(line, Join(path, "trigger_at"), door.triggerAt, Footing::Track, 2);
    }
}

void CheckBrakeZones(const Course& course, const CentreLine& line) {
    // A drag zone slows a car to a crawl; it takes a long run to be fast enough for a jump again.
    constexpr float kRunToGap = 150;
    for (size_t i = 0; i < course.brakeZones.size(); ++i) {
        const BrakeZone& zone = course.brakeZones[i];
        std::string path = Element("brake_zones", i);
        CheckPlace(line, Join(path, "from"), zone.from, Footing::Track, 0);
        CheckStretch(line, path, zone.from, zone.to, 2, 100);
        // The kind is part of the loop's condition, so a player zone skips the search for gaps
        // altogether.
        for (size_t gap = 0; gap < course.segments.size() && zone.kind == BrakeZoneKind::Drag; ++gap) {
            float edge = line.SegmentStart(static_cast<int>(gap));
            // Gaps before the zone do not count. For a zone from 300 to 340, a gap that begins at
            // 480 is refused, being 140 m after it, while one at 495 passes.
            if (course.segments[gap].type == SegmentType::Gap && edge >= zone.from &&
                edge <= zone.to + kRunToGap) {
                Refuse(path, "a drag zone needs " + Show(kRunToGap) + " m of track after it before a gap (" +
                                 SegmentPath(gap) + " begins " + Show(edge - zone.to) + " m after it)");
            }
        }
    }
}

// The order matters. CheckRampArea settles the barrier before CheckCheckpoints measures from it,
// CheckCheckpoints settles the spawn points before CheckEnd measures from the last, and CheckEnd
// settles the end point before CheckDoors compares with it.
void CheckGeometry(const Course& course, const std::vector<size_t>& entryOfCoin) {
    CheckGaps(course);
    CentreLine line(course);
    CheckPlot(course, line);
    CheckPlace(line, "start.at", course.startAt, Footing::Level, 4);
    CheckRampArea(course, line);
    CheckCheckpoints(course, line);
    CheckEnd(course, line);
    CheckPickUps(course, line, entryOfCoin);
    CheckProps(course, line);
    CheckDoors(course, line);
    CheckBrakeZones(course, line);
}

}  // namespace

CourseResult ParseCourse(std::string_view text, const std::string& fileName) {
    Course course;
    std::vector<size_t> entryOfCoin;
    std::optional<std::string> refused = ReadLevelText(text, fileName, "course", [&](const json& document) {
        course = ReadCourse(document, entryOfCoin);
        CheckGeometry(course, entryOfCoin);
    });
    if (refused)
        return CourseResult::Refused(std::move(*refused));
    course.file = fileName;
    return CourseResult::Accepted(std::move(course));
}

CourseResult LoadCourseFile(const std::filesystem::path& path) {
    return LoadLevelFile<CourseResult>(path, "course", ParseCourse);
}

std::string CourseFileName(int ramp) {
    std::string number = std::to_string(ramp);
    // Pads to two digits: 7 gives ramp07.json and 12 gives ramp12.json. The size is compared first
    // because the subtraction is unsigned and would wrap to a huge count for a number of three
    // digits.
    return "ramp" + std::string(number.size() < 2 ? 2 - number.size() : 0, '0') + number + ".json";
}

CourseResult LoadCourse(const std::filesystem::path& directory, int ramp) {
    CourseResult result = LoadCourseFile(directory / CourseFileName(ramp));
    if (result.ok() && result.course().ramp != ramp)
        return CourseResult::Refused(WrongNumber(CourseFileName(ramp), "ramp", ramp, result.course().ramp));
    return result;
}

}  // namespace scenes::levels
