#pragma once

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/files/OutsideFile.h"
#include "engine/log/Printable.h"
#include "scenes/levels/Course.h"

// What every level file shares: reading the file, parsing its JSON with the path of each value, the
// checked members of its objects, and the grammar of road segments that courses and circuits both use.
namespace scenes::levels::file {

using json = nlohmann::json;

// Why a file is refused; thrown inside a loader, turned into the one-line message at its edge.
struct Refusal {
    std::string field;
    std::string reason;
};

[[noreturn]] void Refuse(std::string field, std::string reason);
std::string Show(double value);
std::string TypeName(const json& value);
// Keys come from the file: a long or strange one is cut and escaped before it reaches a message.
std::string Join(const std::string& path, std::string_view key);
std::string Element(const std::string& path, size_t index);

// The members of one JSON object, read with their place in the file for messages. Unknown members are
// refused, so a misspelt name does not silently fall back to a default.
class Fields {
  public:
    Fields(const json& object, std::string path, std::initializer_list<std::string_view> allowed)
        : object_(object), path_(std::move(path)) {
        if (!object_.is_object())
            Refuse(Where(), "must be an object (got " + TypeName(object_) + ")");
        for (const auto& [key, value] : object_.items()) {
            bool known = false;
            for (std::string_view name : allowed)
                known = known || key == name;
            if (!known)
                Refuse(Join(path_, key), "unknown field");
        }
    }

    const std::string& path() const { return path_; }
    std::string Path(std::string_view key) const { return Join(path_, key); }
    bool Has(std::string_view key) const { return object_.contains(key); }

    const json& Required(std::string_view key) const {
        if (!Has(key))
            Refuse(Path(key), "required field is missing");
        return object_.at(std::string(key));
    }

    float Number(std::string_view key, double low, double high) const {
        const json& value = Required(key);
        if (!value.is_number())
            Refuse(Path(key), "must be a number (got " + TypeName(value) + ")");
        double number = value.get<double>();
        if (!(number >= low && number <= high)) {
            Refuse(Path(key),
                   "must be between " + Show(low) + " and " + Show(high) + " (got " + Show(number) + ")");
        }
        return static_cast<float>(number);
    }
    float Number(std::string_view key, double low, double high, float fallback) const {
        return Has(key) ? Number(key, low, high) : fallback;
    }

    int Integer(std::string_view key, int low, int high) const {
        const json& value = Required(key);
        if (!value.is_number_integer())
            Refuse(Path(key), "must be a whole number (got " + Describe(value) + ")");
        // Compared as a double: an unsigned number past the signed range must not wrap into it.
        auto number = value.get<double>();
        if (number < low || number > high) {
            Refuse(Path(key), "must be between " + std::to_string(low) + " and " + std::to_string(high) +
                                  " (got " + engine::Excerpt(value.dump()) + ")");
        }
        return static_cast<int>(number);
    }

    bool Flag(std::string_view key, bool fallback) const {
        if (!Has(key))
            return fallback;
        const json& value = object_.at(std::string(key));
        if (!value.is_boolean())
            Refuse(Path(key), "must be true or false (got " + TypeName(value) + ")");
        return value.get<bool>();
    }

    std::string Text(std::string_view key, std::string fallback) const {
        if (!Has(key))
            return fallback;
        const json& value = object_.at(std::string(key));
        if (!value.is_string())
            Refuse(Path(key), "must be a string (got " + TypeName(value) + ")");
        return value.get<std::string>();
    }

    // One of the names, as its position in the list.
    int Choice(std::string_view key, std::initializer_list<std::string_view> names, int fallback) const {
        if (!Has(key))
            return fallback;
        std::string text = Text(key, "");
        int index = 0;
        std::string listed;
        for (std::string_view name : names) {
            if (text == name)
                return index;
            listed += (index++ > 0 ? ", " : "") + std::string(name);
        }
        Refuse(Path(key), "must be one of " + listed + " (got \"" + engine::Excerpt(text) + "\")");
    }

    engine::Vector3 Angles(std::string_view key, engine::Vector3 fallback) const {
        if (!Has(key))
            return fallback;
        const json& value = object_.at(std::string(key));
        if (!value.is_array() || value.size() != 3)
            Refuse(Path(key), "must be three angles in degrees, [x, y, z] (got " + Describe(value) + ")");
        float angles[3];
        for (size_t i = 0; i < 3; ++i) {
            if (!value[i].is_number() || std::abs(value[i].get<double>()) > 360)
                Refuse(Element(Path(key), i),
                       "must be a number between -360 and 360 (got " + Describe(value[i]) + ")");
            angles[i] = value[i].get<float>();
        }
        return {angles[0], angles[1], angles[2]};
    }

    const json& Array(std::string_view key, bool required) const {
        static const json empty = json::array();
        if (!Has(key)) {
            if (required)
                Required(key);
            return empty;
        }
        const json& value = object_.at(std::string(key));
        if (!value.is_array())
            Refuse(Path(key), "must be a list (got " + TypeName(value) + ")");
        return value;
    }

  private:
    std::string Where() const { return path_.empty() ? "(top level)" : path_; }
    static std::string Describe(const json& value) {
        if (value.is_number() || value.is_boolean())
            return value.dump();
        return TypeName(value);
    }

    const json& object_;
    std::string path_;
};

// One road segment ("type" and the members of its kind) and the check that it is not too steep.
Segment ReadSegment(const json& value, const std::string& path);
void CheckSteepness(const Segment& segment, const std::string& path);

// The document, refusing duplicate keys and numbers too large to hold by the path where they stand.
json ParseDocument(std::string_view text);
// A parse error as "line L, column C: not valid JSON (...)".
std::string ParseFailure(std::string_view text, const json::parse_error& error);
// The largest level file read: the biggest shipped one is a few kilobytes.
inline constexpr size_t kLargestLevelFile = 4 << 20;
// A course or circuit file (`kind`: "a course file"), read as every outside file is; the level-file hash
// reads it this way too, so nothing reaches a FIFO or a device in a level file's place.
engine::OutsideFile ReadLevelFile(const std::filesystem::path& path, std::string_view kind);

// What courses and circuits share round their own schemas. Every message is one printable line
// "file: field: reason", whatever the file held; `level` ("course", "circuit") names the kind in it.
std::string RefusalLine(const std::string& fileName, const std::string& detail);
// Parses the text and hands the document to `read`, which builds and checks the level and throws a
// Refusal at its first fault. The refusal's line, or nothing when the level was accepted.
std::optional<std::string> ReadLevelText(std::string_view text, const std::string& fileName,
                                         std::string_view level,
                                         const std::function<void(const json&)>& read);
// The line refusing a level whose number is not the one in its file's name.
std::string WrongNumber(const std::string& fileName, std::string_view field, int number, int got);

// Reads the file as an outside file and hands its bytes to `parse` (text, file name), or refuses it.
template <typename Result, typename Parse>
Result LoadLevelFile(const std::filesystem::path& path, std::string_view level, Parse parse) {
    const std::string fileName = path.filename().string();
    const engine::OutsideFile file = ReadLevelFile(path, "a " + std::string(level) + " file");
    if (!file.ok())
        return Result::Refused(RefusalLine(fileName, "(file): " + file.problem));
    return parse(file.bytes, fileName);
}

}  // namespace scenes::levels::file
