#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

// What the player asked for on the command line, checked for form and for options that cannot apply
// together. Whether a level is open or a vehicle owned depends on the save and is checked later.
struct Options {
    std::string dataDirectory;  // empty: the default folder
    std::optional<unsigned> seed;
    bool headless = false;
    std::optional<int> level;
    std::optional<int> vehicle;
    std::optional<int> race;                // a race level, 1 to 20
    std::string raceDriving = "autopilot";  // headless --race: autopilot, stop or coast
    std::string script;
    std::string player;  // with --headless: "novice", "average" or "expert" plays instead of the autopilot
    bool strict = false;
    std::string record;  // write the run to this replay file
    std::string replay;  // play this replay file back and say whether it matches
    bool watch = false;  // with replay: in the window
    std::string screenshot;
    int frames = 120;
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool mute = false;
    // The ads stand-in's network: the chance that a load fills (every kind of ad), the seconds a load
    // takes, and no network at all. Unset: the stand-in's own settings.
    std::optional<double> adFill;
    std::optional<double> adLoadSeconds;
    bool noNetwork = false;
    // The given options that only a window uses, for the run that finds no display.
    std::vector<std::string> windowOnly;
};

inline constexpr int kExitBadCommandLine = 2;

struct [[nodiscard]] ParsedCommandLine {
    Options options;
    // Set for --help: the text for standard output; the program then exits 0.
    std::optional<std::string> help;
    // Set when the command line is refused: one line, without the program's name in front.
    std::optional<std::string> error;
};

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv);

}  // namespace app
