/*
 * Turns the text of a level file into JSON and course segments, or into a message that names the
 * file, the field and the reason. Code that finds a fault calls Refuse, which throws;
 * ReadLevelText parses the text, runs the caller's reader over the result and turns that throw
 * into its return value, so readers such as ReadSegment need no error returns. During the parse a
 * KeyTracker keeps the path to the current value, for faults found before there is a document to
 * walk. ReadSegment checks fields one at a time, while CheckSteepness weighs height against length
 * and has to be called separately, on a segment already read.
 */
#include "scenes/levels/LevelFile.h"

#include <cmath>
#include <set>
#include <sstream>
#include <vector>

#include "engine/math/PortableMath.h"

namespace scenes::levels::file {

void Refuse(std::string field, std::string reason) {
    throw Refusal{std::move(field), std::move(reason)};
}

// A stream drops trailing zeros, so -5.0 reads "-5" in a message, where std::to_string would give
// "-5.000000".
std::string Show(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

std::string TypeName(const json& value) {
    if (value.is_number())
        return "number";
    return value.type_name();
}

// An empty path stands for the top level, so its keys get no leading dot: "" and "segments" give
// "segments", while "segments[3]" and "length" give "segments[3].length".
std::string Join(const std::string& path, std::string_view key) {
    return path.empty() ? engine::Excerpt(key) : path + "." + engine::Excerpt(key);
}

std::string Element(const std::string& path, size_t index) {
    return path + "[" + std::to_string(index) + "]";
}

namespace {

SegmentType ReadSegmentType(const json& value, const std::string& path) {
    // The type is not known yet, so this list is the union of the key lists in ReadSegment. A key
    // added to one of those belongs here too.
    Fields f(value, path,
             {"type", "length", "width", "height", "profile", "drop", "angle", "radius", "speed", "boost"});
    // Needed before Choice, whose fallback of 0 would otherwise turn a missing type into a
    // straight.
    f.Required("type");
    // In the order of SegmentType.
    return static_cast<SegmentType>(
        f.Choice("type", {"straight", "rise", "drop", "gap", "narrow", "turn"}, 0));
}

void ReadDriving(const Fields& f, Segment& segment) {
    // 0 lies outside the range 10 to 160, so it can stand for a segment without a speed of its
    // own.
    segment.speed = f.Number("speed", 10, 160, 0.0f);
    segment.boost = f.Flag("boost", false);
}

}  // namespace

// Reads the type first, then the fields that go with it; members that the type does not use keep
// their defaults from Segment. Throws a Refusal on the first bad field, so a returned segment has
// passed every check here.
Segment ReadSegment(const json& value, const std::string& path) {
    Segment segment;
    segment.type = ReadSegmentType(value, path);
    switch (segment.type) {
        case SegmentType::Straight:
        case SegmentType::Narrow: {
            Fields f(value, path, {"type", "speed", "boost", "length", "width"});
            segment.length = f.Number("length", 2, 400);
            bool narrow = segment.type == SegmentType::Narrow;
            // A narrow segment has to state its width, 3 to 8; a straight one may leave it out,
            // which gives 0.
            segment.width = narrow ? f.Number("width", 3, 8) : f.Number("width", 3, 30, 0.0f);
            ReadDriving(f, segment);
            break;
        }
        case SegmentType::Rise:
        case SegmentType::Drop: {
            Fields f(value, path, {"type", "speed", "boost", "length", "width", "height", "profile"});
            segment.length = f.Number("length", 2, 400);
            segment.width = f.Number("width", 3, 30, 0.0f);
            segment.height = f.Number("height", 0.5, 40);
            bool rise = segment.type == SegmentType::Rise;
            // The second name depends on the type: a rise takes "smooth" or "kicker", a drop
            // "smooth" or "landing". Index 1 therefore means Kicker or Landing, which the next
            // line sorts out.
            int bent = f.Choice("profile", {"smooth", rise ? "kicker" : "landing"}, 0);
            segment.profile = bent == 0 ? Profile::Smooth : (rise ? Profile::Kicker : Profile::Landing);
            ReadDriving(f, segment);
            break;
        }
        case SegmentType::Gap: {
            // No speed of its own: the car is in the air.
            Fields f(value, path, {"type", "length", "drop"});
            segment.length = f.Number("length", 2, 60);
            segment.drop = f.Number("drop", -6, 30, 0.0f);
            break;
        }
        case SegmentType::Turn: {
            Fields f(value, path, {"type", "speed", "boost", "width", "angle", "radius"});
            segment.angle = f.Number("angle", -180, 180);
            // The range above still lets through angles around zero, so the middle is cut out
            // here: 4.9 is refused, 5 and -5 pass.
            if (std::abs(segment.angle) < 5)
                Refuse(f.Path("angle"),
                       "must turn at least 5 degrees either way (got " + Show(segment.angle) + ")");
            segment.radius = f.Number("radius", 20, 500);
            segment.width = f.Number("width", 3, 30, 0.0f);
            ReadDriving(f, segment);
            break;
        }
    }
    return segment;
}

// Relies on a length above zero, which ReadSegment ensures with its minimum of 2. A smooth rise of
// height 10 over length 30 has slope 1.5 * 10 / 30 = 0.5, about 27 degrees, and passes; as a
// kicker it has 2 * 10 / 30 = 0.67, about 34 degrees, and is refused.
void CheckSteepness(const Segment& segment, const std::string& path) {
    if (segment.type != SegmentType::Rise && segment.type != SegmentType::Drop)
        return;
    // Steepest slope of the profile: 1.5 h/L for the smooth one, 2 h/L for the others.
    float factor = segment.profile == Profile::Smooth ? 1.5f : 2.0f;
    float degrees = engine::math::Atan(factor * segment.height / segment.length) * engine::kRadToDeg;
    if (degrees > 30) {
        Refuse(Join(path, "height"), "too steep for its length (steepest slope " + Show(std::round(degrees)) +
                                         " degrees, at most 30)");
    }
}

namespace {

// Both numbers start at 1, and columns count bytes, so a UTF-8 letter of two bytes takes two
// columns. An offset past the end gives the position just after the text.
std::string LineAndColumn(std::string_view text, size_t offset) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Follows the parse key by key: nlohmann keeps the last of two equal keys without a word, so a stack
// of the keys seen in each open object catches the second one, and a value nlohmann cannot hold (a
// number too large for a double) is named by the path where it stood.
class KeyTracker {
  public:
    bool Visit(json::parse_event_t event, const json& parsed) {
        switch (event) {
            case json::parse_event_t::object_start:
            case json::parse_event_t::array_start:
                // Must come before the push: the new container counts as an element of its parent,
                // and afterwards back() would be the container itself.
                EnterValue();
                open_.push_back({event == json::parse_event_t::object_start, {}, {}, 0});
                break;
            case json::parse_event_t::object_end:
            case json::parse_event_t::array_end:
                open_.pop_back();
                break;
            case json::parse_event_t::key: {
                Container& object = open_.back();
                const auto& key = parsed.get_ref<const std::string&>();
                // Stored before the duplicate check so that ValuePath names the repeated key. Each
                // object has its own set, so neighbouring segments may both have a "length".
                object.key = key;
                if (!object.keys.insert(key).second)
                    Refuse(ValuePath(), "duplicate key");
                break;
            }
            case json::parse_event_t::value:
                EnterValue();
                break;
        }
        // nlohmann drops a value from the result when the callback returns false.
        return true;
    }

    // Where the value being read stands: every open object's current key, every open array's element.
    std::string ValuePath() const {
        std::string path;
        for (size_t i = 0; i < open_.size(); ++i) {
            const Container& open = open_[i];
            // Outer arrays have already counted the element that is open, hence the minus 1. The
            // innermost has not yet counted a number that failed to parse, as no value event came
            // for it: in [1, 2, 1e999] two elements are counted, and the path ends in [2].
            bool innermost = i + 1 == open_.size();
            path = open.object ? Join(path, open.key)
                               : Element(path, innermost ? open.elements : open.elements - 1);
        }
        return path.empty() ? "(top level)" : path;
    }

  private:
    struct Container {
        bool object = false;
        std::set<std::string> keys;
        std::string key;      // an object's current member
        size_t elements = 0;  // an array's elements begun so far
    };

    void EnterValue() {
        if (!open_.empty() && !open_.back().object)
            ++open_.back().elements;
    }

    std::vector<Container> open_;
};

}  // namespace

// nlohmann's parse messages carry a prefix of their own and a byte offset; ours say line and column.
// The reason quotes the text last read, so it is cut to a readable length.
std::string ParseFailure(std::string_view text, const json::parse_error& error) {
    std::string what = error.what();
    // Skips past the position in nlohmann's message to the text after the next ": ". If "column"
    // is missing, both searches find nothing and the whole message is kept.
    size_t detail = what.find(": ", what.find("column"));
    std::string reason = detail == std::string::npos ? what : what.substr(detail + 2);
    // error.byte counts from 1 and LineAndColumn takes an offset from 0; a byte of 0 stays 0
    // rather than wrapping round.
    return LineAndColumn(text, error.byte == 0 ? 0 : error.byte - 1) + ": not valid JSON (" +
           engine::Excerpt(reason, 160) + ")";
}

json ParseDocument(std::string_view text) {
    // nlohmann's lexer takes a NUL for the end of the input, so whatever followed it would go
    // unread.
    if (size_t nul = text.find('\0'); nul != std::string_view::npos)
        Refuse("(file)", "contains a NUL byte at " + LineAndColumn(text, nul));
    // Lives outside the try block and is captured by reference, so the handler still sees the
    // containers that were open when the number failed. Syntax errors are not caught here and go
    // on to ReadLevelText.
    KeyTracker keys;
    try {
        return json::parse(text, [&keys](int, json::parse_event_t event, json& parsed) {
            return keys.Visit(event, parsed);
        });
    } catch (const json::out_of_range&) {
        Refuse(keys.ValuePath(), "number is too large to be read");
    }
}

engine::OutsideFile ReadLevelFile(const std::filesystem::path& path, std::string_view kind) {
    return engine::ReadOutsideFile(path, kLargestLevelFile, kind);
}

std::string RefusalLine(const std::string& fileName, const std::string& detail) {
    return engine::Printable(engine::Excerpt(fileName, 80) + ": " + detail);
}

std::optional<std::string> ReadLevelText(std::string_view text, const std::string& fileName,
                                         std::string_view level,
                                         const std::function<void(const json&)>& read) {
    // Returns nullopt on success and the message otherwise. The reader may have filled part of its
    // result before it refused, so that result counts only when nullopt comes back. The
    // parse_error handler has to stand before the one for json::exception, its base class.
    try {
        read(ParseDocument(text));
        return std::nullopt;
    } catch (const Refusal& refusal) {
        return RefusalLine(fileName, refusal.field + ": " + refusal.reason);
    } catch (const json::parse_error& error) {
        return RefusalLine(fileName, ParseFailure(text, error));
    } catch (const json::exception& error) {
        // Whatever else nlohmann throws is still a file we refuse, never a crash.
        return RefusalLine(fileName, "(file): not readable as a " + std::string(level) + " (" +
                                         engine::Excerpt(error.what(), 160) + ")");
    }
}

// Returns the finished line instead of throwing, file name included, so it must not go through
// RefusalLine again: "ramp07.json: ramp: must match the file's number 7 (got 8)".
std::string WrongNumber(const std::string& fileName, std::string_view field, int number, int got) {
    return fileName + ": " + std::string(field) + ": must match the file's number " + std::to_string(number) +
           " (got " + std::to_string(got) + ")";
}

}  // namespace scenes::levels::file
