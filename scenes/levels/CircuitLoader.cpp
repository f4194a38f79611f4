/*
 * Reads a circuit in two stages and turns the first problem into a refusal. ReadCircuit takes the
 * fields from the document and checks what can be judged from the values alone. CheckGeometry then
 * lays out the centre line and checks what depends on the road: that it closes, fits its plot, and
 * has its grid and dressing in the right places. The second stage relies on rules the first has
 * enforced, so their order matters. Code after a Refuse counts on it not returning.
 */
#include "scenes/levels/CircuitLoader.h"

#include <cmath>

#include "engine/math/PortableMath.h"
#include "scenes/levels/CentreLine.h"
#include "scenes/levels/LevelFile.h"

namespace scenes::levels {

using namespace file;

namespace {

// The finish line's trigger is a few metres deep: a car on the grid stands clear of it.
constexpr float kClosestGridSpot = 5;
// The road must come back to where it began, facing the way it began.
constexpr float kClosingMetres = 1.5f;
// Height is judged apart from the distance on the ground, and more strictly, as a step in the road
// is felt under the wheels.
constexpr float kClosingHeight = 0.5f;
constexpr float kClosingDegrees = 2;
// Metres from the road's edge to the middle of a dressing piece, not to its nearest side.
constexpr float kClearOfRoad = 2;
constexpr size_t kMostSegments = 80;
constexpr size_t kMostGridSpots = 8;
constexpr size_t kMostDressing = 120;

std::string SegmentPath(size_t index) {
    return Element("segments", index);
}

void ReadSegments(const Fields& top, Circuit& circuit) {
    const json& list = top.Array("segments", true);
    // Beyond limiting the size, this guarantees that front() and back() below have a segment to
    // return.
    if (list.size() < 3 || list.size() > kMostSegments)
        Refuse("segments", "must hold 3 to " + std::to_string(kMostSegments) + " segments (got " +
                               std::to_string(list.size()) + ")");
    for (size_t i = 0; i < list.size(); ++i) {
        Segment segment = ReadSegment(list[i], SegmentPath(i));
        CheckSteepness(segment, SegmentPath(i));
        circuit.segments.push_back(segment);
    }
    if (circuit.segments.front().type != SegmentType::Straight)
        Refuse(SegmentPath(0) + ".type", "must be straight: the finish line lies on it");
    // A speed of zero or less counts as not given. Only the first segment is held to this here.
    if (circuit.segments.front().speed <= 0)
        Refuse(SegmentPath(0) + ".speed", "required field is missing (the first segment sets the pace)");
    // Grid spots are measured back from the end of the loop, so they stand on the last segment. A
    // narrow one will do as well. CheckGrid depends on this rule when it reads that segment's
    // length.
    const SegmentType last = circuit.segments.back().type;
    if (last != SegmentType::Straight && last != SegmentType::Narrow)
        Refuse(SegmentPath(list.size() - 1) + ".type", "must be straight: the starting grid stands on it");
}

void ReadGrid(const Fields& top, Circuit& circuit) {
    const json& list = top.Array("grid", true);
    if (list.size() > kMostGridSpots)
        Refuse("grid", "must hold at most " + std::to_string(kMostGridSpots) + " spots");
    for (size_t i = 0; i < list.size(); ++i) {
        Fields f(list[i], Element("grid", i), {"behind", "offset"});
        // These ranges only catch wild values. Whether a spot really lies on the road is left to
        // CheckGrid, which has the centre line. A missing offset means the middle of the road.
        circuit.grid.push_back({f.Number("behind", -1000, 1000), f.Number("offset", -15, 15, 0.0f)});
    }
    if (circuit.grid.size() < static_cast<size_t>(kMostRacers))
        Refuse("grid", "must have a spot for each of " + std::to_string(kMostRacers) + " racers (got " +
                           std::to_string(circuit.grid.size()) + ")");
}

void ReadOpponents(const Fields& top, Circuit& circuit) {
    const json& list = top.Array("opponents", true);
    // With at most 4 racers there is room for 3 opponents, which leaves one place on the grid.
    if (list.empty() || list.size() > static_cast<size_t>(kMostRacers - 1))
        Refuse("opponents", "must name 1 to " + std::to_string(kMostRacers - 1) + " vehicles");
    for (size_t i = 0; i < list.size(); ++i) {
        // The type is tested first, so the text is fetched only from an entry that is a string.
        if (!list[i].is_string() || list[i].get<std::string>().empty())
            Refuse(Element("opponents", i), "must be a vehicle's name (got " + TypeName(list[i]) + ")");
        circuit.opponents.push_back(list[i].get<std::string>());
    }
}

void ReadDressing(const Fields& top, Circuit& circuit) {
    // Dressing may be left out, unlike the segments, grid and opponents.
    const json& list = top.Array("dressing", false);
    if (list.size() > kMostDressing)
        Refuse("dressing", "must hold at most " + std::to_string(kMostDressing) + " pieces");
    for (size_t i = 0; i < list.size(); ++i) {
        Fields f(list[i], Element("dressing", i), {"kind", "at", "offset"});
        Dressing piece;
        // Choice has a fallback, so without this call a piece lacking its kind would pass as a
        // stand.
        f.Required("kind");
        // The position of the word in the list becomes the enum value, so the list must keep the
        // order of DressingKind: "tyres" is at 2, and so is Tyres.
        piece.kind = static_cast<DressingKind>(f.Choice("kind", {"stand", "flag", "tyres", "tree"}, 0));
        piece.at = f.Number("at", 0, 100000);
        piece.offset = f.Number("offset", -80, 80);
        circuit.dressing.push_back(piece);
    }
}

Circuit ReadCircuit(const json& document) {
    Fields top(document, "",
               {"race", "name", "width", "elevation", "heading", "segments", "grid", "opponents",
                "opponentPace", "dressing", "fallVolume"});
    // Starts with the defaults of the struct, which are passed back in as fallbacks below; a
    // default is therefore changed in Circuit, not here.
    Circuit circuit;
    circuit.race = top.Integer("race", 1, kCircuitCount);
    circuit.name = top.Text("name", "");
    circuit.width = top.Number("width", 6, 30, circuit.width);
    circuit.elevation = top.Number("elevation", 10, 400, circuit.elevation);
    circuit.heading = top.Number("heading", -360, 360, circuit.heading);
    ReadSegments(top, circuit);
    ReadGrid(top, circuit);
    ReadOpponents(top, circuit);
    circuit.opponentPace = top.Number("opponentPace", 0.5, 1.5, circuit.opponentPace);
    ReadDressing(top, circuit);
    if (top.Has("fallVolume")) {
        Fields f(top.Required("fallVolume"), "fallVolume", {"depth", "margin"});
        circuit.fallVolume.depth = f.Number("depth", 5, 200, circuit.fallVolume.depth);
        circuit.fallVolume.margin = f.Number("margin", 20, 300, circuit.fallVolume.margin);
    }
    return circuit;
}

// ---- checks against the road's geometry ---------------------------------------------------------

float HeadingGap(float a, float b) {
    // Headings along the line add up without wrapping, so whole turns are removed first. Headings
    // 350 and 10 differ by 340, and the shorter way round is 20; 360 and 0 come out as equal.
    const float gap = std::fmod(std::abs(a - b), 360.0f);
    return std::min(gap, 360 - gap);
}

void CheckClosed(const CentreLine& line) {
    const TrackFrame begin = line.At(0);
    const TrackFrame end = line.At(line.Length());
    // Measured on the ground only; the height difference is tested separately.
    const float apart =
        engine::math::Hypot(end.position.x - begin.position.x, end.position.z - begin.position.z);
    const float rise = end.position.y - begin.position.y;
    const float turn = HeadingGap(end.heading, begin.heading);
    if (apart > kClosingMetres || std::abs(rise) > kClosingHeight || turn > kClosingDegrees) {
        Refuse("segments", "the road must be a closed loop: it ends " + Show(std::round(apart * 10) / 10) +
                               " m from where it began, " + Show(std::round(rise * 10) / 10) +
                               " m higher, turned " + Show(std::round(turn)) + " degrees");
    }
}

void CheckPlot(const CentreLine& line) {
    const CentreLine::Bounds bounds = line.SurfaceBounds();
    // The longer side of the box decides, wherever the box lies: a road may span 1400 m in either
    // direction.
    const float across = std::max(bounds.high.x - bounds.low.x, bounds.high.z - bounds.low.z);
    if (across > 2 * kCircuitHalfSize)
        Refuse("segments", "the road spans " + Show(std::round(across)) + " m; it must fit in " +
                               Show(2 * kCircuitHalfSize) + " m");
}

void CheckGrid(const Circuit& circuit, const CentreLine& line) {
    // The length field can be used directly because ReadSegments has made sure that the last
    // segment is no turn, whose length would come from its radius and angle.
    const float lastStraight = circuit.segments.back().length;
    for (size_t i = 0; i < circuit.grid.size(); ++i) {
        const GridSpot& spot = circuit.grid[i];
        const std::string path = Element("grid", i);
        if (spot.behind < kClosestGridSpot)
            Refuse(path + ".behind", "must stand behind the finish line, at least " + Show(kClosestGridSpot) +
                                         " m (got " + Show(spot.behind) + ")");
        // The same 5 m is kept free at the far end, so a last straight of 60 m takes spots from 5
        // to 55 m back.
        if (spot.behind > lastStraight - kClosestGridSpot)
            Refuse(path + ".behind", "must lie on the last straight, at most " +
                                         Show(lastStraight - kClosestGridSpot) + " m back (got " +
                                         Show(spot.behind) + ")");
        // Uses the width at the spot itself, as a segment can have its own. A road 14 m wide
        // allows offsets up to 5.5 m.
        const float halfWidth = line.At(line.Length() - spot.behind).width / 2;
        if (std::abs(spot.offset) > halfWidth - 1.5f)
            Refuse(path + ".offset", "must leave the car on the road, at most " + Show(halfWidth - 1.5f) +
                                         " m either way (got " + Show(spot.offset) + ")");
        // Comparing with earlier spots only covers each pair once. Spots clash when they are close
        // both ways: 4 m apart along the road is accepted if they are 3 m apart across it.
        for (size_t j = 0; j < i; ++j) {
            const GridSpot& other = circuit.grid[j];
            if (std::abs(other.behind - spot.behind) < 6 && std::abs(other.offset - spot.offset) < 3)
                Refuse(path, "stands on grid[" + std::to_string(j) + "]: spots need 6 m along or 3 m across");
        }
    }
}

void CheckDressing(const Circuit& circuit, const CentreLine& line) {
    for (size_t i = 0; i < circuit.dressing.size(); ++i) {
        const Dressing& piece = circuit.dressing[i];
        const std::string path = Element("dressing", i);
        // Must come before the call to At, which clamps: a piece beyond the loop would otherwise
        // be measured against the width at the finish.
        if (piece.at > line.Length())
            Refuse(path + ".at", "must lie on the loop, at most " + Show(std::floor(line.Length())) +
                                     " (got " + Show(piece.at) + ")");
        // On a road 14 m wide a piece must stand at least 9 m from the centre line.
        const float clear = line.At(piece.at).width / 2 + kClearOfRoad;
        if (std::abs(piece.offset) < clear)
            Refuse(path + ".offset", "must stand clear of the road, at least " + Show(clear) +
                                         " m either way (got " + Show(piece.offset) + ")");
    }
}

void CheckGeometry(const Circuit& circuit) {
    // The line copies the segments, so the temporary course may go once it is built.
    const CentreLine line(circuit.AsCourse());
    CheckClosed(line);
    CheckPlot(line);
    CheckGrid(circuit, line);
    CheckDressing(circuit, line);
}

}  // namespace

// Carries over only what describes the road and its surroundings. A new field of that sort must be
// added here as well, or the centre line and the builder will not see it.
Course Circuit::AsCourse() const {
    Course course;
    course.name = name;
    course.file = file;
    course.width = width;
    course.elevation = elevation;
    course.heading = heading;
    course.segments = segments;
    course.fallVolume = fallVolume;
    return course;
}

CircuitResult ParseCircuit(std::string_view text, const std::string& fileName) {
    Circuit circuit;
    // The callback fills the circuit outside it. After a refusal that circuit may be half filled,
    // so it is dropped and only the message is returned.
    std::optional<std::string> refused = ReadLevelText(text, fileName, "circuit", [&](const json& document) {
        circuit = ReadCircuit(document);
        CheckGeometry(circuit);
    });
    if (refused)
        return CircuitResult::Refused(std::move(*refused));
    circuit.file = fileName;
    return CircuitResult::Accepted(std::move(circuit));
}

CircuitResult LoadCircuitFile(const std::filesystem::path& path) {
    return LoadLevelFile<CircuitResult>(path, "circuit", ParseCircuit);
}

std::string CircuitFileName(int race) {
    // Single digits are padded to two: 7 gives race07.json and 12 gives race12.json.
    return std::string("race") + (race >= 0 && race < 10 ? "0" : "") + std::to_string(race) + ".json";
}

CircuitResult LoadCircuit(const std::filesystem::path& directory, int race) {
    CircuitResult result = LoadCircuitFile(directory / CircuitFileName(race));
    // The number can be compared only when a circuit was read; an earlier refusal is passed on
    // with its own message. A race03.json that says it is race 4 is refused here.
    if (result.ok() && result.circuit().race != race)
        return CircuitResult::Refused(
            WrongNumber(CircuitFileName(race), "race", race, result.circuit().race));
    return result;
}

}  // namespace scenes::levels
