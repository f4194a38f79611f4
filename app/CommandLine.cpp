/*
 * Turns argv into an Options struct, a help text or a one-line refusal. ParseCommandLine has
 * Declare bind the options to fields of Options, or to raw texts where the wording of a bad number
 * matters, and lets CLI11 fill them. Errors thrown by CLI11 are reworded by Worded, and leftover
 * words by Unexpected. Check then works on the filled fields: names first, then combinations, then
 * the raw texts turned into numbers. The checks ask the parsed app how often an option was given,
 * so they have to run after parsing.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <cctype>
#include <charconv>
#include <limits>
#include <system_error>

#include "engine/compat/Charconv.h"

namespace app {
namespace {

constexpr const char* kDescription =
    "Skyramp: a driving and stunt game. With a display it opens a window; without one it plays your\n"
    "furthest open career level headless and prints an account of the run.";

constexpr const char* kExitStatuses =
    "Exit status:\n"
    "  0  the game ended normally; headless: the level was completed or the race finished\n"
    "  1  headless: the level was not completed, the race not finished; --script --strict: a command\n"
    "     failed; --script: the game quit before the script's last command; no window or screenshot\n"
    "     could be made\n"
    "  2  a bad command line, a level or vehicle that cannot be played, a broken course file,\n"
    "     a script that cannot be read\n"
    "With --replay: 0 the replay matches, 1 it does not (or was made by other physics or on another\n"
    "level file), 2 the file cannot be used (damaged, truncated, unknown version, no such level)\n"
    "With --player: 0 every invariant held, 1 one broke (its line on standard error, the run's replay\n"
    "written beside the save or to --record), 2 a level or race the save does not allow";

constexpr const char* kEnvironment =
    "Environment:\n"
    "  SKYRAMP_DATA_DIR   the save folder when --data-dir is not given\n"
    "  SKYRAMP_ASSET_DIR  the folder of the level files and sounds (default: the assets/ folder of\n"
    "                     the source tree the game was built from)\n";

// The limits from here on are inclusive. The refusals build their text from them, but the help for
// --frames spells out 100000 itself, so a change to kMostFrames has to be made there too.
constexpr int kSmallestSide = 64;
constexpr int kLargestSide = 16384;
constexpr int kMostFrames = 100000;
constexpr int kLongestAdLoadSeconds = 600;

// The raw texts of the options whose errors CLI11 would word as conversion failures.
struct RawOptions {
    // The texts without a default stay empty until their option is given, and Check converts them
    // only when the parsed app counts the option at least once.
    std::string seed;
    std::string level;
    std::string vehicle;
    std::string race;
    std::string frames;
    // Check parses this text on every run, given or not, so it needs a valid default: an empty one
    // would refuse each command line without --size. It also overwrites width and height in
    // Options, so the two defaults have to agree.
    std::string size = "1280x720";
    std::string adFill;
    std::string adDelay;
};

// Succeeds only when the whole text is one decimal int. A minus sign is accepted, a plus sign or a
// leading space is not. For "12x" the result is false although value already holds 12 and error is
// clear, so callers have to go by the returned bool.
bool ParseInt(std::string_view text, int& value, std::errc& error) {
    const char* end = text.data() + text.size();
    auto [stop, status] = std::from_chars(text.data(), end, value);
    error = status;
    // from_chars stops quietly at the first character it cannot use, so comparing stop with end is
    // what refuses trailing text.
    return status == std::errc() && stop == end;
}

// "level 999999999999 is out of range" rather than a conversion error.
std::optional<std::string> ParseNumber(const std::string& text, const std::string& what,
                                       std::optional<int>& into) {
    // Parsing goes into a local first, so a refused text leaves the optional unset. Zero and
    // negative numbers pass here, because only the form is judged: level 0, for instance, is
    // turned down later by LevelProblem.
    int value = 0;
    std::errc error{};
    if (ParseInt(text, value, error)) {
        into = value;
        return std::nullopt;
    }
    // Digits too many for an int arrive here, while "abc", an empty text and "12x" fall through to
    // the message that quotes the text.
    if (error == std::errc::result_out_of_range)
        return what + " " + text + " is out of range";
    return "--" + what + " takes a number N, not \"" + text + "\"";
}

// Reading into an unsigned keeps "-1" from wrapping to a huge seed, as from_chars takes no minus
// sign for unsigned types. A number above the maximum ends in the same refusal, which states the
// range.
std::optional<std::string> ParseSeed(const std::string& text, Options& options) {
    unsigned value = 0;
    const char* end = text.data() + text.size();
    auto [stop, status] = std::from_chars(text.data(), end, value);
    if (status == std::errc() && stop == end) {
        options.seed = value;
        return std::nullopt;
    }
    return "--seed takes a whole number N from 0 to " + std::to_string(std::numeric_limits<unsigned>::max()) +
           ", not \"" + text + "\"";
}

std::optional<std::string> ParseFrames(const std::string& text, Options& options) {
    std::errc ignored{};
    // ParseInt has to come first, since it writes the value that the two range tests read. A
    // refused number such as 0 stays in options.frames, so the options mean nothing once a problem
    // is returned.
    if (ParseInt(text, options.frames, ignored) && options.frames >= 1 && options.frames <= kMostFrames)
        return std::nullopt;
    return "--frames takes N from 1 to " + std::to_string(kMostFrames) + ", not \"" + text + "\"";
}

// A plain decimal from `lowest` to `highest`; anything else (NaN, "1e", "0.5s") is refused in one line.
std::optional<std::string> ParseBetween(const std::string& text, double lowest, double highest,
                                        const std::string& refusal, std::optional<double>& into) {
    double value = 0;
    const char* end = text.data() + text.size();
    auto [stop, status] = engine::compat::from_chars(text.data(), end, value);
    // Both ends are allowed, so a chance of exactly 0 or 1 passes. NaN fails both comparisons and
    // infinity fails the upper one, which is why neither needs a test of its own.
    if (status == std::errc() && stop == end && value >= lowest && value <= highest) {
        into = value;
        return std::nullopt;
    }
    return refusal + ", not \"" + text + "\"";
}

std::optional<std::string> ParseSize(const std::string& text, Options& options) {
    // One message serves each way the size can be wrong, so it is built before the first test.
    const std::string wrong = "--size takes WxH, e.g. 1280x720, each side from " +
                              std::to_string(kSmallestSide) + " to " + std::to_string(kLargestSide) +
                              " (got \"" + text + "\")";
    // "1280x720" splits at index 4 into "1280" and "720". Only the first x splits, so "1280x720x2"
    // leaves "720x2" for the height, which ParseInt refuses; a capital X is not found at all.
    const size_t x = text.find('x');
    std::errc ignored{};
    // The npos test guards the substr calls after it. A text ending in x is still fine for substr,
    // which gives an empty view there, and ParseInt refuses that.
    if (x == std::string::npos || !ParseInt(std::string_view(text).substr(0, x), options.width, ignored) ||
        !ParseInt(std::string_view(text).substr(x + 1), options.height, ignored))
        return wrong;
    for (int side : {options.width, options.height}) {
        if (side < kSmallestSide || side > kLargestSide)
            return wrong;
    }
    return std::nullopt;
}

// CLI11 keeps references to the fields bound here and writes them during parse, so options and raw
// have to outlive the app's parsing. Options bound to raw are plain strings to CLI11, which
// therefore has no number to convert and no conversion error to raise.
void Declare(CLI::App& app, Options& options, RawOptions& raw) {
    app.get_formatter()->column_width(21);
    app.add_option("--data-dir", options.dataDirectory,
                   "folder of the save and of skyramp.log\n"
                   "(default: $SKYRAMP_DATA_DIR, else $XDG_DATA_HOME/skyramp, else ~/.local/share/skyramp)")
        ->type_name("DIR");
    app.add_option("--seed", raw.seed,
                   "seed of the random numbers, for a repeatable run (default: new each run)")
        ->type_name("N");
    app.add_flag("--headless", options.headless,
                 "no window: play a career level with the autopilot, print an account");
    app.add_option("--level", raw.level,
                   "the career level to play, from 1 (default: headless the furthest open level,\n"
                   "in a window the menu)")
        ->type_name("N");
    app.add_option("--vehicle", raw.vehicle,
                   "the vehicle to take, 1 to 10, one you own (default: 1); in a window it starts\n"
                   "in it at the ramp's start (of --level, else of the furthest open level)")
        ->type_name("N");
    app.add_option("--race", raw.race,
                   "the race level to play, 1 to 20, one the save has opened: headless (or without a\n"
                   "display) with the autopilot, in a window from its grid")
        ->type_name("L");
    // The mode is checked by CLI11 itself during parse, so a wrong one reaches the player through
    // Worded, unlike a wrong --player name, which EmptyName refuses.
    app.add_option("--race-driving", options.raceDriving,
                   "with --headless --race: how the player's car is driven: autopilot (round and\n"
                   "through the line), stop (stands 10 s from 5 s after the start, then drives on),\n"
                   "coast (lets go at the finish line) (default: autopilot)")
        ->type_name("MODE")
        ->check(CLI::IsMember({"autopilot", "stop", "coast"}));
    app.add_option("--player", options.player,
                   "with --headless: a simulated novice, average or expert player (seeded by --seed)\n"
                   "plays the level or race, every frame checked against the game's invariants")
        ->type_name("NAME");
    app.add_option("--script", options.script, "run the automation driver on FILE, - for standard input")
        ->type_name("FILE");
    app.add_flag("--strict", options.strict, "with --script: stop at the first error, exit status 1");
    app.add_option("--record", options.record,
                   "write the run to a replay FILE (a --script run, and a window run without\n"
                   "--level, --vehicle or --race, from the game's first scene)")
        ->type_name("FILE");
    app.add_option("--replay", options.replay,
                   "play a replay FILE back headless; exit 0 when it matches, 1 when not, 2 when\n"
                   "the file cannot be used")
        ->type_name("FILE");
    app.add_flag("--watch", options.watch,
                 "with --replay: play it back in the window (Space pauses, +/- change the speed);\n"
                 "without a display, headless");
    app.add_option("--screenshot", options.screenshot,
                   "render --frames frames offscreen, write a PNG to FILE, exit")
        ->type_name("FILE");
    app.add_option("--frames", raw.frames,
                   "with --screenshot: frames before the picture, 1 to 100000 "
                   "(default: 120)")
        ->type_name("N");
    app.add_option("--size", raw.size, "window size (default: 1280x720)")->type_name("WxH");
    app.add_flag("--fullscreen", options.fullscreen, "fill the screen");
    app.add_flag("--mute", options.mute, "no sound");
    app.add_option("--ad-fill", raw.adFill,
                   "the chance, 0 to 1, that an ad the game asks for loads (default: 1; 0: every ad\n"
                   "fails)")
        ->type_name("F");
    // The upper limit in this help comes from the same constant that Check passes to ParseBetween,
    // so the two cannot drift apart.
    app.add_option("--ad-delay", raw.adDelay,
                   "seconds an ad takes to load or fail, 0 to " + std::to_string(kLongestAdLoadSeconds) +
                       " (default: 1)")
        ->type_name("SECONDS");
    app.add_flag("--no-network", options.noNetwork, "the device has no network: every ad fails to load");
    app.footer(std::string(kEnvironment) + "\n" + kExitStatuses);
}

// An empty value has to be refused here because the rest of the program reads an empty string as
// "not given": with --script "" ChooseRun would pass over the script and start some other kind of
// run.
std::optional<std::string> EmptyName(const CLI::App& app, const Options& options) {
    if (app.count("--data-dir") > 0 && options.dataDirectory.empty())
        return "--data-dir takes a folder DIR, not an empty name";
    if (app.count("--script") > 0 && options.script.empty())
        return "--script takes a FILE (or - for standard input), not an empty name";
    if (app.count("--screenshot") > 0 && options.screenshot.empty())
        return "--screenshot takes a FILE, not an empty name";
    if (app.count("--record") > 0 && options.record.empty())
        return "--record takes a FILE, not an empty name";
    if (app.count("--replay") > 0 && options.replay.empty())
        return "--replay takes a FILE, not an empty name";
    // The name is compared with the full list, so an empty one is refused by this test as well.
    if (app.count("--player") > 0 && options.player != "novice" && options.player != "average" &&
        options.player != "expert")
        return "--player takes novice, average or expert, not \"" + options.player + "\"";
    return std::nullopt;
}

// A replay plays with the ads stand-in's own settings: a run recorded with others would not repeat.
constexpr const char* kReplaysKeepDefaultAds =
    "does not apply with --replay or --record (replays play with the default ads)";

// An option that the chosen way of running would silently ignore, or that contradicts it, is refused
// instead; one that restates what the way of running implies (--headless with --script, --mute without a
// window) is accepted.
std::optional<std::string> Inapplicable(const CLI::App& app, const Options& options) {
    // Asks whether the option stood on the command line, not what its field holds. Fields with
    // defaults, such as raceDriving or frames, could not tell the two apart.
    auto given = [&](const char* name) { return app.count(name) > 0; };
    const bool script = given("--script");
    // A script counts as a run without a window even when --headless is not given, so the window
    // options are refused for both.
    const bool noWindow = script || options.headless;
    const bool screenshot = given("--screenshot");
    // One row says when an option is out of place and how the refusal goes on after the option's
    // name.
    struct Rule {
        const char* option;
        bool refused;
        const char* reason;
    };
    // Every condition is worked out here, whether or not its option was given; the loop below
    // sorts that out. The order of rows decides which refusal is shown when several apply. An
    // option may have several rows, each with its own reason, as --race, --size and --fullscreen
    // do.
    const Rule rules[] = {
        {"--strict", !script, "applies only with --script"},
        {"--player", !options.headless || script || given("--replay"),
         "applies only with --headless, and not with --script or --replay"},
        {"--watch", !given("--replay") || options.headless,
         "applies only with --replay, and not with --headless"},
        {"--replay",
         script || given("--record") || given("--level") || given("--vehicle") || given("--race") ||
             screenshot,
         "does not apply with --script, --record, --level, --vehicle, --race or --screenshot (the file holds "
         "the run)"},
        {"--level", script, "does not apply with --script (the script chooses the scene)"},
        {"--vehicle", script, "does not apply with --script (the script chooses the vehicle)"},
        {"--race", script, "does not apply with --script (the script chooses the scene)"},
        {"--race", given("--level") || given("--vehicle"),
         "does not apply with --level or --vehicle (a race level sets its own vehicle)"},
        {"--race-driving", !options.headless || !given("--race"), "applies only with --headless --race"},
        {"--screenshot", noWindow, "does not apply with --headless or --script"},
        {"--frames", !screenshot, "applies only with --screenshot"},
        {"--size", noWindow, "does not apply with --headless or --script (there is no window)"},
        {"--fullscreen", noWindow || screenshot, "does not apply with --headless, --script or --screenshot"},
        {"--size", given("--replay") && !options.watch, "applies with --replay only with --watch"},
        {"--ad-fill", given("--replay") || given("--record"), kReplaysKeepDefaultAds},
        {"--ad-delay", given("--replay") || given("--record"), kReplaysKeepDefaultAds},
        {"--no-network", given("--replay") || given("--record"), kReplaysKeepDefaultAds},
        {"--fullscreen", given("--replay") && !options.watch, "applies with --replay only with --watch"},
    };
    // With --replay run --size 800x600 and no --watch, the first --size row does not refuse, as a
    // window is not ruled out there, but the later one does: "--size applies with --replay only
    // with --watch".
    for (const Rule& rule : rules) {
        if (rule.refused && given(rule.option))
            return std::string(rule.option) + " " + rule.reason;
    }
    return std::nullopt;
}

// Returns the first problem found, or nothing when the options can be used. Combinations are
// judged before numbers, so --script f --level abc is told that --level does not apply, not that
// abc is no number.
std::optional<std::string> Check(const CLI::App& app, const RawOptions& raw, Options& options) {
    if (auto problem = EmptyName(app, options))
        return problem;
    if (auto problem = Inapplicable(app, options))
        return problem;
    if (app.count("--seed") > 0) {
        if (auto problem = ParseSeed(raw.seed, options))
            return problem;
    }
    if (app.count("--level") > 0) {
        if (auto problem = ParseNumber(raw.level, "level", options.level))
            return problem;
    }
    if (app.count("--vehicle") > 0) {
        if (auto problem = ParseNumber(raw.vehicle, "vehicle", options.vehicle))
            return problem;
    }
    if (app.count("--race") > 0) {
        if (auto problem = ParseNumber(raw.race, "race", options.race))
            return problem;
    }
    // Runs without a count test because raw.size has a default; the width and height used later
    // come from here.
    if (auto problem = ParseSize(raw.size, options))
        return problem;
    if (app.count("--ad-fill") > 0) {
        if (auto problem =
                ParseBetween(raw.adFill, 0, 1, "--ad-fill takes a chance F from 0 to 1", options.adFill))
            return problem;
    }
    if (app.count("--ad-delay") > 0) {
        if (auto problem =
                ParseBetween(raw.adDelay, 0, kLongestAdLoadSeconds,
                             "--ad-delay takes SECONDS from 0 to " + std::to_string(kLongestAdLoadSeconds),
                             options.adLoadSeconds))
            return problem;
    }
    if (app.count("--frames") > 0) {
        if (auto problem = ParseFrames(raw.frames, options))
            return problem;
    }
    // Only what Inapplicable let through gets this far. ChooseRun names the first entry when no
    // window can be had, so with both options given the player reads about --size.
    for (const char* option : {"--size", "--fullscreen"}) {
        if (app.count(option) > 0)
            options.windowOnly.emplace_back(option);
    }
    return std::nullopt;
}

constexpr const char* kSeeHelp = " (skyramp --help lists the options)";

// The word is one that CLI11 could not place. A leading dash marks it as a mistyped option;
// otherwise it is taken for a stray value, as "fast" in "skyramp fast".
std::string Unexpected(const std::string& word) {
    if (word.rfind('-', 0) == 0)
        return word + " is not an option";
    return "unexpected word \"" + word + "\": every value follows its option";
}

// CLI11's own wording ("--level: 1 required N missing") reads unlike the game's other refusals.
std::string Worded(const CLI::App& app, const CLI::ParseError& error) {
    // The text of the error is the only source for the option's name here, so the branch below
    // depends on CLI11's wording and has to be looked at again when that library is updated.
    const std::string text = error.what();
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr) {
        // From "--level: 1 required N missing" the part before the colon gives "--level". The
        // option's type name is "N", so the player reads "--level takes N, and none was given".
        const std::string name = text.substr(0, text.find(':'));
        const CLI::Option* option = app.get_option_no_throw(name);
        // An unknown name gives a null option, and the message then falls through to the general
        // wording below.
        if (option != nullptr && text.find("missing") != std::string::npos)
            return name + " takes " + option->get_type_name() + ", and none was given";
        if (option != nullptr)
            return name + " is given more than once";
    }
    std::string worded = text;
    // Lowers the first letter so that the text reads on after a prefix. front() needs a non-empty
    // string, and tolower is undefined for a negative char, hence the test and the cast.
    if (!worded.empty())
        worded.front() = static_cast<char>(std::tolower(static_cast<unsigned char>(worded.front())));
    return worded;
}

}  // namespace

// At most one of help and error is set in the result; with neither, the options are ready for use.
ParsedCommandLine ParseCommandLine(int argc, const char* const* argv) {
    CLI::App app{kDescription, "skyramp"};
    // Leaves unknown words in app.remaining() instead of having parse throw, so that Unexpected
    // can word them.
    app.allow_extras();
    ParsedCommandLine parsed;
    RawOptions raw;
    Declare(app, parsed.options, raw);
    // CallForHelp is itself a ParseError, so its handler has to stand first; the other way round
    // --help would come back as a refusal.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        parsed.help = app.help();
        return parsed;
    } catch (const CLI::ParseError& error) {
        parsed.error = Worded(app, error) + kSeeHelp;
        return parsed;
    }
    // Leftovers are refused before Check runs, and only the first is named, which keeps the
    // refusal to one line.
    if (!app.remaining().empty()) {
        parsed.error = Unexpected(app.remaining().front()) + kSeeHelp;
        return parsed;
    }
    // Check's messages already say what the option takes or where it applies, and they go out
    // without the pointer to --help.
    parsed.error = Check(app, raw, parsed.options);
    return parsed;
}

}  // namespace app
