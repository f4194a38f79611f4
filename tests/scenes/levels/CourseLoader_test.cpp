/*
 * Checks the course loader from both ends: JSON text goes into ParseCourse and files on disk go
 * into LoadCourseFile or LoadCourse, and what comes back is either a filled-in Course or one line
 * of error. The refusal tests start from a small valid course and spoil one thing in it, so the
 * expected message can have only one cause. Messages are compared by their start, as file name,
 * field path and reason, where the tail may vary. The tests at the end load the shipped courses in
 * ramp order and compare each with its predecessor, so they fail on a change to the level data as
 * well as on a change to the code.
 */
#include "scenes/levels/CourseLoader.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/core/Numbering.h"
#include "scenes/assets/Assets.h"
#include "support/SpecialFiles.h"

namespace scenes::levels {
namespace {

using nlohmann::json;

// Small but complete: a run-up, a kicker, a gap and a landing straight (384 m in all).
json MinimalCourse() {
    // The segments lie end to end: run-up 0 to 150, kicker 150 to 174, gap 174 to 184, landing 184
    // to 384. The fault cases further down pick their positions from this layout, for instance a
    // checkpoint at 178 to hit the gap and a spawn point at 160 to hit the kicker, so a changed
    // length here shifts what they test. Optional fields such as the name and the width are left
    // out on purpose for the defaults test.
    return json::parse(R"({
        "ramp": 7,
        "start": {"at": 8},
        "segments": [
            {"type": "straight", "length": 150},
            {"type": "rise", "profile": "kicker", "length": 24, "height": 4},
            {"type": "gap", "length": 10},
            {"type": "straight", "length": 200, "speed": 50}
        ],
        "checkpoints": [{"at": 120}, {"at": 250}],
        "coins": [{"at": 40}, {"from": 200, "to": 220, "offset": 2}],
        "ramp_area": {"from": 12, "to": 30, "barrier_at": 80},
        "barrier_doors": [{"at": 300}],
        "end": {"at": 330}
    })");
}

// Each expected value below is absent from the JSON or worked out from a neighbouring field, so
// this test pins the defaults that course files may rely on.
TEST(CourseLoader, AcceptsAMinimalCourseAndFillsInTheDefaults) {
    CourseResult result = ParseCourse(MinimalCourse().dump(), "ramp07.json");
    ASSERT_TRUE(result.ok()) << result.error();
    const Course& course = result.course();
    EXPECT_EQ(course.name, "Ramp 7");
    EXPECT_EQ(course.width, 10);
    // The checkpoint gives no spawn point, so it lands 6 m further on: 250 + 6 = 256.
    EXPECT_EQ(course.checkpoints[1].spawnAt, 256);
    ASSERT_EQ(course.coins.size(), 4u);  // one, then a row of three every 10 m
    // A row includes its far end: from 200 to 220 at the default spacing gives 200, 210 and 220,
    // and index 3 is the last of them, after the single coin.
    EXPECT_EQ(course.coins[3].at, 220);
    EXPECT_EQ(course.coins[3].offset, 2);
    // Without a trigger_at the door's trigger stands 60 m ahead of it: 300 - 60 = 240.
    EXPECT_EQ(course.barrierDoors[0].triggerAt, 240);
    EXPECT_EQ(course.fallVolume.depth, 25);
    EXPECT_TRUE(result.error().empty());
}

// Covers the optional lists that the minimal course lacks, mixing values given in the file with
// defaults for the fields left out.
TEST(CourseLoader, ReadsRowsArcsMagnetsItemsPropsAndZoneValues) {
    json file = MinimalCourse();
    // This row has a count and no end, so its last coin is at 160 + 4 * 5 = 180. The coins at 175
    // and 180 hang over the gap, which is allowed for coins though not for checkpoints.
    file["coins"] = json::parse(R"([{"from": 160, "count": 5, "every": 5, "height": 2, "arc": 4}])");
    file["magnets"] = json::parse(R"([{"at": 100}, {"at": 110, "offset": -2, "kind": "tagged"}])");
    file["items"] = json::parse(R"([{"at": 200, "offset": 3}])");
    // The order matters: the checks below find each prop by its index, 0 for the rotator up to 6
    // for the bollards.
    file["props"] = json::parse(R"([
        {"kind": "rotator", "at": 60, "offset": -12, "width": 4, "rate": -45},
        {"kind": "slider", "at": 200, "offset": 10, "width": 2, "length": 30, "seconds": 8},
        {"kind": "line", "at": 190, "to": 380, "offset": -4.5, "end_width": 1},
        {"kind": "water", "at": 40, "to": 140},
        {"kind": "grower", "at": 100, "offset": 12, "small": 0.5},
        {"kind": "swing_bridge", "at": 120, "offset": -16},
        {"kind": "bollards", "at": 40, "to": 70, "offset": 7}
    ])");
    file["brake_zones"] = json::parse(R"([{"from": 300, "to": 320, "kind": "player"}])");
    CourseResult result = ParseCourse(file.dump(), "ramp07.json");
    ASSERT_TRUE(result.ok()) << result.error();
    const Course& course = result.course();

    // Five coins from 160 every 5 m, bowed 4 m up in the middle of the row.
    ASSERT_EQ(course.coins.size(), 5u);
    // The bow is a parabola added to the row's own height: 2 + 4 * 4t(1 - t), with t running from
    // 0 at the first coin to 1 at the last. For k = 1, t is 0.25 and the bow adds 3, giving 5; in
    // the middle it adds the full 4, giving 6; at both ends it adds nothing.
    const float heights[] = {2, 5, 6, 5, 2};
    for (size_t k = 0; k < 5; ++k) {
        EXPECT_EQ(course.coins[k].at, 160 + 5 * static_cast<float>(k));
        EXPECT_FLOAT_EQ(course.coins[k].height, heights[k]) << k;
    }
    ASSERT_EQ(course.magnets.size(), 2u);
    // The first magnet names no kind and gets the plain one; the second asks for "tagged".
    EXPECT_EQ(course.magnets[0].kind, MagnetKind::Magnet);
    EXPECT_EQ(course.magnets[1].kind, MagnetKind::Tagged);
    EXPECT_EQ(course.magnets[1].offset, -2);
    ASSERT_EQ(course.items.size(), 1u);
    EXPECT_EQ(course.props[0].rate, -45);
    EXPECT_EQ(course.props[1].seconds, 8);
    EXPECT_EQ(course.props[1].length, 30);
    EXPECT_EQ(course.props[2].to, 380);
    // The line gives only its end width, so the start width is the default while the end width
    // comes from the file.
    EXPECT_EQ(course.props[2].startWidth, 0.3f);
    EXPECT_EQ(course.props[2].endWidth, 1);
    ASSERT_EQ(course.props.size(), 7u);
    EXPECT_EQ(course.props[3].height, -10);  // under the road unless the file says
    // The grower stands at 100 and names no trigger, so it is set off 60 m earlier, at 40.
    EXPECT_EQ(course.props[4].triggerAt, 40);
    EXPECT_EQ(course.props[4].small, 0.5f);
    EXPECT_EQ(course.props[5].width, 16);
    EXPECT_EQ(course.props[5].seconds, 4);
    EXPECT_EQ(course.props[6].every, 6);
    EXPECT_EQ(course.brakeZones[0].kind, BrakeZoneKind::Player);
}

// A change that leaves one entry in a list of the course.
std::function<void(json&)> OneEntry(const std::string& list, const json& entry) {
    // Captures by value because the returned function is stored in the fault table and called
    // after the arguments, often temporaries, are gone. Assigning through c[list] replaces an
    // existing list or creates one that the minimal course does not have, such as "props", so the
    // faulty entry is at index 0 in the message.
    return [=](json& c) { c[list] = json::array({entry}); };
}

// One way to spoil the minimal course, and where the loader must place the blame. The field is the
// full path with list indices, as in "segments[3].length", and must match completely, since the
// colon after it is part of the comparison.
struct Fault {
    const char* what;
    std::function<void(json&)> change;
    std::string field;
    std::string reason;  // the start of it
};

// Every row must trip exactly the rule it names. If an edit to the minimal course makes another
// rule fail first, the row fails on the message, not on acceptance.
TEST(CourseLoader, RefusesAFaultyFileWithOneLineNamingFileFieldAndReason) {
    // Several rows hinge on distances in the minimal course. Ending at 370 leaves 384 - 370 = 14 m
    // of the 30 needed to stop. A barrier at 40 is 28 m past the ramp area's start at 12, short of
    // 50. A door trigger at 280 is 20 m before the door at 300, short of 45. The coin limit of 4.5
    // m is half the default 10 m width less half a metre.
    const std::vector<Fault> faults = {
        {"missing field", [](json& c) { c.erase("end"); }, "end", "required field is missing"},
        {"out of range", [](json& c) { c["segments"][3]["length"] = -5; }, "segments[3].length",
         "must be between 2 and 400 (got -5)"},
        {"wrong type", [](json& c) { c["ramp_area"]["from"] = "12"; }, "ramp_area.from",
         "must be a number (got string)"},
        {"misspelt field", [](json& c) { c["segments"][0]["lenght"] = 150; }, "segments[0].lenght",
         "unknown field"},
        {"unknown kind", [](json& c) { c["segments"][1]["type"] = "loop"; }, "segments[1].type",
         "must be one of straight, rise, drop, gap, narrow, turn (got \"loop\")"},
        {"whole number", [](json& c) { c["ramp"] = 7.5; }, "ramp", "must be a whole number (got 7.5)"},
        {"one checkpoint", [](json& c) { c["checkpoints"].erase(1); }, "checkpoints",
         "needs between 2 and 20 checkpoints (got 1)"},
        {"checkpoint over the gap", [](json& c) { c["checkpoints"][1]["at"] = 178; }, "checkpoints[1].at",
         "must stand on track"},
        {"spawn on the kicker", [](json& c) { c["checkpoints"][0]["spawn_at"] = 160; },
         "checkpoints[0].spawn_at", "must stand on level track"},
        {"gap at the end",
         [](json& c) {
             // The minimal course has segments 0 to 3, so the added gap is segments[4], with no
             // track after it to land on.
             c["segments"].push_back({{"type", "gap"}, {"length", 5}});
         },
         "segments[4].type", "a gap must lie between two track segments"},
        {"too steep", [](json& c) { c["segments"][1]["height"] = 20; }, "segments[1].height",
         "too steep for its length"},
        {"outgrows its plot",
         [](json& c) {
             // 400 m is the longest segment allowed, so no single length is at fault, only the
             // sum: 5 * 400 + 384 = 2384 m against a plot of 2000. begin() is fetched anew on each
             // pass because inserting may invalidate earlier iterators.
             for (int i = 0; i < 5; ++i)
                 c["segments"].insert(c["segments"].begin(),
                                      json::object({{"type", "straight"}, {"length", 400}}));
         },
         "segments", "the track does not fit its plot of 2000 by 2000 m (it spans 2384 m)"},
        {"no room to stop", [](json& c) { c["end"]["at"] = 370; }, "end.at",
         "needs 30 m of track after the end point"},
        {"cut-scene past the end",
         [](json& c) {
             // The cut-scene may start between 256 + 20 = 276 and 330 - 20 = 310, so 320 is
             // refused although it is still before the end point.
             c["end_cutscene"] = {{"at", 320}};
         },
         "end_cutscene.at",
         "must be at least 20 m past the last checkpoint's spawn point at 256 and 20 m before the end point"},
        {"cut-scene too long",
         [](json& c) {
             // 290 lies inside the allowed 276 to 310, which leaves the duration as the only
             // fault.
             c["end_cutscene"] = {{"at", 290}, {"seconds", 60}};
         },
         "end_cutscene.seconds", "must be between 2 and 15 (got 60)"},
        {"start past the ramp area", [](json& c) { c["start"]["at"] = 40; }, "ramp_area.to",
         "must be past the start point (40)"},
        {"barrier too close to open in time", [](json& c) { c["ramp_area"]["barrier_at"] = 40; },
         "ramp_area.barrier_at", "must be at least 50 m past ramp_area.from"},
        {"door trigger too late", [](json& c) { c["barrier_doors"][0]["trigger_at"] = 280; },
         "barrier_doors[0].trigger_at", "must be at least 45 m before the door"},
        {"coin off the road", [](json& c) { c["coins"][1]["offset"] = 7; }, "coins[1].offset",
         "must lie over the road, at most 4.5 m"},
        {"negative coin count",
         [](json& c) {
             // Replaces the whole row instead of adding a count to it, because a row with both an
             // end and a count is refused for that reason, as the next case shows.
             c["coins"][1] = {{"from", 200}, {"count", -3}};
         },
         "coins[1].count", "must be between 1 and 500 (got -3)"},
        {"row with both an end and a count", [](json& c) { c["coins"][1]["count"] = 3; }, "coins[1]",
         "needs either to or count, not both"},
        {"arc on a single coin", [](json& c) { c["coins"][0]["arc"] = 3; }, "coins[0]",
         "a single coin has no every or arc"},
        {"magnet off the road", OneEntry("magnets", {{"at", 100}, {"offset", 6}}), "magnets[0].offset",
         "must lie over the road"},
        {"prop of unknown kind", OneEntry("props", {{"kind", "tornado"}, {"at", 50}, {"offset", 12}}),
         "props[0].kind",
         "must be one of screen, arrow, rotator, slider, crowd, line, water, plane, grower, popup, bollards, "
         "swing_bridge, diamond (got \"tornado\")"},
        {"water up through the road",
         OneEntry("props", {{"kind", "water"}, {"at", 40}, {"to", 100}, {"height", -1}}), "props[0].height",
         "must be between -60 and -3 (got -1)"},
        {"water of no length", OneEntry("props", {{"kind", "water"}, {"at", 40}, {"to", 40}}), "props[0].to",
         "must be past props[0].at (got 40)"},
        {"plane too low", OneEntry("props", {{"kind", "plane"}, {"at", 60}, {"height", 10}}),
         "props[0].height", "must be between 20 and 150 (got 10)"},
        {"grower set off past itself",
         OneEntry("props", {{"kind", "grower"}, {"at", 60}, {"offset", 12}, {"trigger_at", 80}}),
         "props[0].trigger_at", "must be before props[0].at (got 80)"},
        {"bollards in the car's way",
         OneEntry("props", {{"kind", "bollards"}, {"at", 40}, {"to", 100}, {"offset", 5}}), "props[0].offset",
         "must stand 1 m clear of the road: it reaches over it at 40"},
        {"swing bridge turning over the road",
         OneEntry("props", {{"kind", "swing_bridge"}, {"at", 100}, {"offset", 12}, {"width", 20}}),
         "props[0].offset", "must stand 1 m clear of the road: it reaches over it"},
        {"diamond off the road", OneEntry("props", {{"kind", "diamond"}, {"at", 60}, {"offset", 6}}),
         "props[0].offset", "must lie over the road"},
        {"value of another kind on water",
         OneEntry("props", {{"kind", "water"}, {"at", 40}, {"to", 100}, {"rate", 5}}), "props[0].rate",
         "unknown field"},
        {"prop in the car's way",
         OneEntry("props", {{"kind", "rotator"}, {"at", 50}, {"offset", 6}, {"width", 3}}), "props[0].offset",
         "must stand 1 m clear of the road: it reaches over it at 50"},
        {"value of another kind of prop",
         OneEntry("props", {{"kind", "screen"}, {"at", 50}, {"offset", 12}, {"rate", 5}}), "props[0].rate",
         "unknown field"},
        {"slider running off the track",
         OneEntry("props", {{"kind", "slider"}, {"at", 370}, {"offset", 12}, {"length", 40}}),
         "props[0].length", "must be on the track"},
        {"zone with no size", OneEntry("brake_zones", {{"from", 60}, {"to", 60}}), "brake_zones[0].to",
         "must be 2 to 100 m past brake_zones[0].from (got 0 m)"},
        {"drag on a player zone",
         OneEntry("brake_zones", {{"from", 300}, {"to", 320}, {"kind", "player"}, {"drag", 3}}),
         "brake_zones[0].drag", "unknown field"},
    };
    for (const Fault& fault : faults) {
        // A fresh copy for each fault, so that changes do not pile up from one row to the next.
        json course = MinimalCourse();
        fault.change(course);
        CourseResult result = ParseCourse(course.dump(), "ramp07.json");
        // Stops the whole test at the first fault that is accepted, since the checks below need an
        // error message to look at.
        ASSERT_FALSE(result.ok()) << fault.what;
        // rfind with position 0 can only match at the very start, so this is a "starts with" test
        // that does not search the rest of the message.
        EXPECT_EQ(result.error().rfind("ramp07.json: " + fault.field + ": " + fault.reason, 0), 0u)
            << fault.what << ": " << result.error();
        EXPECT_EQ(result.error().find('\n'), std::string::npos) << fault.what;
    }
}

// A hairpin: the road comes back 40 m to the right of its first straight, so a prop beside one leg
// can stand on, or too near, the other.
json HairpinCourse() {
    // The bend is pi * 20, about 62.8 m long, so the second straight runs from about 262.8 to
    // 462.8. A point at 100 on the first leg therefore faces the one at about 362.8 on the second,
    // which is why the errors below name 362 for a prop placed at 100.
    return json::parse(R"({
        "ramp": 7,
        "start": {"at": 8},
        "segments": [
            {"type": "straight", "length": 200},
            {"type": "turn", "angle": 180, "radius": 20},
            {"type": "straight", "length": 200}
        ],
        "checkpoints": [{"at": 120}, {"at": 300}],
        "ramp_area": {"from": 12, "to": 30, "barrier_at": 80},
        "end": {"at": 400}
    })");
}

// A prop is placed relative to one stretch of road, but its clearance has to be measured against
// the whole track. Checking only the stretch around its own position would let the far-leg cases
// through.
TEST(CourseLoader, APropStandsClearOfEveryPartOfTheRoadNotOnlyTheNearestStretch) {
    struct Case {
        const char* what;
        float at, offset, width;
        const char* error;  // empty: accepted
    };
    // The road is 5 m wide to each side and the far leg's centre is at offset 40, so its near edge
    // is at 35. A 2 m screen at 33.5 ends at 34.5, clear of the road but by less than the required
    // metre; at 38 it stands on it. Inside the bend, a 26 m screen centred at 17 reaches back to
    // offset 4, over the inner edge at 5. At -12 the screen's nearest edge is 6 m clear.
    const Case cases[] = {
        {"between the legs", 100, 20, 2, ""},
        {"near the far leg", 100, 33.5f, 2,
         "must stand 1 m clear of the road: it comes within 0.6 m of it at 362"},
        {"on the far leg", 100, 38, 2, "must stand 1 m clear of the road: it reaches over it at 362"},
        {"inside the bend", 231, 17, 26, "must stand 1 m clear of the road: it reaches over it at 232"},
        {"outside the bend", 231, -12, 2, ""},
    };
    for (const Case& c : cases) {
        json course = HairpinCourse();
        course["props"] = {{{"kind", "screen"}, {"at", c.at}, {"offset", c.offset}, {"width", c.width}}};
        CourseResult result = ParseCourse(course.dump(), "ramp07.json");
        if (*c.error == '\0') {
            EXPECT_TRUE(result.ok()) << c.what << ": " << result.error();
            continue;
        }
        ASSERT_FALSE(result.ok()) << c.what;
        EXPECT_EQ(result.error().rfind(std::string("ramp07.json: props[0].offset: ") + c.error, 0), 0u)
            << c.what << ": " << result.error();
    }
}

TEST(CourseLoader, RefusesTextThatIsNotJsonWithTheLineAndColumn) {
    // The comma after 7 makes the closing brace the unexpected character, and that brace is the
    // third character of the third line.
    CourseResult result = ParseCourse("{\n  \"ramp\": 7,\n  }", "ramp07.json");
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().rfind("ramp07.json: line 3, column 3: not valid JSON (", 0), 0u)
        << result.error();
}

// The minimal course as text with one piece of it replaced.
std::string MinimalText(const std::string& piece, const std::string& replacement) {
    // dump() writes compact JSON without spaces, so a piece must be spelt that way, as in
    // "\"at\":40". Only the first match is replaced, in the order dump() writes the keys, which is
    // sorted and not the order of the source text.
    std::string text = MinimalCourse().dump();
    size_t at = text.find(piece);
    // Names the missing piece before replace() throws std::out_of_range for a position of npos.
    EXPECT_NE(at, std::string::npos) << piece;
    return text.replace(at, piece.size(), replacement);
}

TEST(CourseLoader, RefusesNumbersKeysAndBytesThatJsonAloneLetsThrough) {
    // The cases are raw text because a json value could not carry them: it keeps one value per key
    // and has no way to write NaN. The largest unsigned 64-bit number would turn into -1 if it
    // were read as signed, so the message must quote it in full. substr(1) drops the opening brace
    // to put a second "ramp" in front of the real one. The NUL case passes a length of 3, as a
    // plain C string would end at its first byte.
    const struct {
        const char* what;
        std::string text;
        std::string error;  // the start of it
    } cases[] = {
        {"number past a double", MinimalText("\"from\":12,", "\"from\":1e400,"),
         "ramp07.json: ramp_area.from: number is too large to be read"},
        {"400-digit integer", MinimalText("\"length\":10,", "\"length\":" + std::string(400, '9') + ","),
         "ramp07.json: segments[2].length: number is too large to be read"},
        {"unsigned past the signed range", MinimalText("\"ramp\":7", "\"ramp\":18446744073709551615"),
         "ramp07.json: ramp: must be between 1 and 20 (got 18446744073709551615)"},
        {"duplicate top-level key", "{\"ramp\":8," + MinimalCourse().dump().substr(1),
         "ramp07.json: ramp: duplicate key"},
        {"duplicate nested key",
         MinimalText("\"profile\":\"kicker\"", R"("profile":"kicker","profile":"smooth")"),
         "ramp07.json: segments[1].profile: duplicate key"},
        {"NaN for a position", MinimalText("\"at\":40", "\"at\":NaN"), "ramp07.json: line 1, column "},
        {"NUL byte after the document", MinimalCourse().dump() + std::string("\0{}", 3),
         "ramp07.json: (file): contains a NUL byte at line 1, column "},
    };
    for (const auto& fault : cases) {
        CourseResult result = ParseCourse(fault.text, "ramp07.json");
        ASSERT_FALSE(result.ok()) << fault.what;
        EXPECT_EQ(result.error().rfind(fault.error, 0), 0u) << fault.what << ": " << result.error();
    }
}

// Error text can quote whatever a file contains. A raw newline would split the message into what
// looks like two log lines, and an escape sequence would act on the terminal that shows it.
TEST(CourseLoader, MessagesEscapeControlCharactersAndCutLongQuotes) {
    // JSON escapes: the parsed key holds a real newline and escape character.
    const std::string forged = R"(x\n[info] loaded ramp07.json\u001b[2K)";
    // The four texts reach the message by different routes: an unknown key with control
    // characters, a key of 100000 characters, a bad value that is both forged and long, and raw
    // control bytes that break the JSON syntax itself.
    const std::string texts[] = {
        MinimalText("\"ramp\":7", "\"ramp\":7,\"" + forged + "\":1"),
        MinimalText("\"ramp\":7", "\"ramp\":7,\"" + std::string(100000, 'k') + "\":1"),
        MinimalText("\"type\":\"rise\"", "\"type\":\"" + forged + std::string(5000, 'r') + "\""),
        "{\"ramp\": 7,\x01\x1b]0;title\x07" + std::string(5000, 'z'),
    };
    for (const std::string& text : texts) {
        CourseResult result = ParseCourse(text, "ramp07.json");
        ASSERT_FALSE(result.ok());
        const std::string& error = result.error();
        EXPECT_LT(error.size(), 300u) << error;
        // The cast is needed where char is signed: bytes from 0x80 up would be negative there and
        // count as control characters.
        for (char c : error)
            EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20 || c == 0x7f) << error;
    }
    // The exact form of the escapes: the newline shows as \n and the escape character as \x1b,
    // while the printable characters around them stay as they were.
    std::string unknown = ParseCourse(texts[0], "ramp07.json").error();
    EXPECT_EQ(unknown, "ramp07.json: x\\n[info] loaded ramp07.json\\x1b[2K: unknown field");
}

// Things that may stand where a course file should, each refused at once without reading it.
TEST(CourseLoader, SaysWhatStandsInPlaceOfACourseFileWithoutBlockingOrReadingItAll) {
    // The process number keeps test runs going on at the same time out of each other's directory.
    std::filesystem::path directory =
        std::filesystem::temp_directory_path() / ("skyramp_levels_kinds-" + std::to_string(getpid()));
    const std::filesystem::path file = directory / "ramp07.json";
    for (const test_support::SpecialFile& kind : test_support::SpecialFiles()) {
        test_support::PutSpecialFile(kind, file);
        EXPECT_EQ(LoadCourseFile(file).error(),
                  std::string("ramp07.json: (file): ") + kind.named + ", not a course file");
    }
    // Clears whatever the last special kind left at this path, so that the next line creates an
    // ordinary file.
    std::filesystem::remove_all(file);
    // A valid course followed by 4 MiB of spaces is still valid JSON, so only its size can be the
    // reason for refusing it. The temporary stream closes at the end of the statement, which puts
    // all the text on disk before the file is loaded.
    std::ofstream(file) << MinimalCourse().dump() << std::string(4 << 20, ' ');
    const std::string oversized = LoadCourseFile(file).error();
    EXPECT_EQ(oversized.rfind("ramp07.json: (file): is too large for a course file", 0), 0u) << oversized;
    std::filesystem::remove_all(directory);
}

TEST(CourseLoader, AFileMustCarryTheNumberOfItsName) {
    std::filesystem::path directory =
        std::filesystem::temp_directory_path() / ("skyramp_levels_test-" + std::to_string(getpid()));
    std::filesystem::create_directories(directory);
    json course = MinimalCourse();
    // 8 is a valid ramp number in itself, so only the clash with the 07 in the file name can be
    // refused.
    course["ramp"] = 8;
    std::ofstream(directory / "ramp07.json") << course.dump();

    CourseResult mismatch = LoadCourse(directory, 7);
    CourseResult missing = LoadCourse(directory, 9);
    // Both results already hold their messages, so the directory can go before they are checked
    // and is not left behind when a check fails.
    std::filesystem::remove_all(directory);

    EXPECT_EQ(mismatch.error(), "ramp07.json: ramp: must match the file's number 7 (got 8)");
    EXPECT_EQ(missing.error().rfind("ramp09.json: (file): cannot be read", 0), 0u) << missing.error();
}

// Loads the courses in ramp order. One that fails to load is reported and left out, which moves
// the later ones down an index, so tests that compare by index first assert that all 20 are there.
std::vector<Course> ShippedCourses() {
    std::vector<Course> courses;
    for (int ramp = 1; ramp <= core::RampCount; ++ramp) {
        CourseResult result = LoadCourse(LevelDirectory(), ramp);
        EXPECT_TRUE(result.ok()) << result.error();
        if (result.ok())
            courses.push_back(result.course());
    }
    return courses;
}

TEST(CourseLoader, EveryShippedCourseLoadsWithCheckpointsAndCoins) {
    std::vector<Course> courses = ShippedCourses();
    ASSERT_EQ(courses.size(), 20u);
    for (const Course& course : courses) {
        EXPECT_GE(course.checkpoints.size(), 2u) << course.file;
        EXPECT_GE(course.coins.size(), 10u) << course.file;
    }
}

// Measures of how hard a course is to drive, in metres.
struct Challenge {
    float totalGap = 0;
    float longestGap = 0;
    float narrowest = 0;
};

Challenge ChallengeOf(const Course& course) {
    // The narrowest width starts from the course's own, so a course without narrower segments
    // reports that.
    Challenge challenge{0, 0, course.width};
    for (const Segment& segment : course.segments) {
        if (segment.type == SegmentType::Gap) {
            challenge.totalGap += segment.length;
            challenge.longestGap = std::max(challenge.longestGap, segment.length);
        } else if (segment.width > 0) {
            // A segment width of 0 or less does not count, and a segment wider than the course
            // leaves the minimum alone. A 12 m course with gaps of 10 and 30 and one 4 m segment
            // gives a total gap of 40, a longest gap of 30 and a narrowest width of 4.
            challenge.narrowest = std::min(challenge.narrowest, segment.width);
        }
    }
    return challenge;
}

// The total gap must grow strictly from each ramp to the next, while the narrowest width may stay
// equal but not widen again. Anyone tuning one course has to keep it between its two neighbours.
TEST(CourseLoader, DifficultyRisesFromRampOneToRampTwenty) {
    std::vector<Course> courses = ShippedCourses();
    ASSERT_EQ(courses.size(), 20u);
    for (size_t i = 1; i < courses.size(); ++i) {
        Challenge before = ChallengeOf(courses[i - 1]), now = ChallengeOf(courses[i]);
        EXPECT_GT(now.totalGap, before.totalGap) << courses[i].file;
        EXPECT_LE(now.narrowest, before.narrowest) << courses[i].file;
    }
    Challenge first = ChallengeOf(courses.front()), last = ChallengeOf(courses.back());
    EXPECT_EQ(first.totalGap, 0);
    EXPECT_GE(first.narrowest, 12);
    EXPECT_GE(last.longestGap, 30);
    EXPECT_LE(last.narrowest, 4);
}

// No course has fewer kinds of prop than the one before, and the last one has every kind, so every
// prop's behaviour is met somewhere in the career.
TEST(CourseLoader, LaterCoursesCombineMoreKindsOfProp) {
    // Counts the kinds from the last enumerator, which holds only while Diamond stays last and the
    // values run from 0 without holes. A kind added after it would not be counted here.
    constexpr size_t kKinds = static_cast<size_t>(PropKind::Diamond) + 1;
    size_t before = 0;
    for (const Course& course : ShippedCourses()) {
        std::set<PropKind> kinds;
        for (const Prop& prop : course.props)
            kinds.insert(prop.kind);
        // Compares the number of distinct kinds, not the sets, so a course may drop one kind if it
        // brings in another.
        EXPECT_GE(kinds.size(), before) << course.file;
        before = kinds.size();
    }
    // After the loop this holds the count of the last course, which must be the full set.
    EXPECT_EQ(before, kKinds);
}

}  // namespace
}  // namespace scenes::levels
