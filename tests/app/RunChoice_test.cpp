#include "app/RunChoice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using app::RunKind;

struct ChoiceCase {
    const char* name;
    std::vector<const char*> arguments;
    bool display;
    RunKind kind;
    // A part of the line said before the run, "" when none.
    const char* line;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const ChoiceCase& c, std::ostream* out) {
    *out << c.name;
}

class RunChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(RunChoiceTest, FollowsTheOptionsAndTheDisplay) {
    std::vector<const char*> arguments = GetParam().arguments;
    // The parser takes an argv-shaped list, so the program name goes in front: {"--race", "2"}
    // becomes three entries.
    arguments.insert(arguments.begin(), "skyramp");
    const app::ParsedCommandLine parsed =
        app::ParseCommandLine(static_cast<int>(arguments.size()), arguments.data());
    ASSERT_FALSE(parsed.error.has_value()) << *parsed.error;
    int probes = 0;
    // The first callable counts its calls for the check at the end; the second gives the reason
    // that the expected lines begin with.
    const app::Display display{[&] {
                                   ++probes;
                                   return GetParam().display;
                               },
                               [] { return std::string("there is no display"); }};

    const app::RunChoice choice = app::ChooseRun(parsed.options, display);

    EXPECT_EQ(choice.kind, GetParam().kind);
    // An absent line and an empty one compare equal here.
    EXPECT_EQ(choice.line.value_or(""), std::string(GetParam().line));
    // Zero is allowed too: a choice that does not depend on the display need not ask for it.
    EXPECT_LE(probes, 1);
}

// The names become part of the test names, so they must be unique and hold no spaces or dashes.
INSTANTIATE_TEST_SUITE_P(
    Cases, RunChoiceTest,
    ::testing::Values(
        ChoiceCase{"Window", {}, true, RunKind::Window, ""},
        ChoiceCase{"NoDisplay",
                   {},
                   false,
                   RunKind::HeadlessCareer,
                   "there is no display, so the game runs headless"},
        ChoiceCase{"HeadlessRace", {"--headless", "--race", "2"}, true, RunKind::HeadlessRace, ""},
        ChoiceCase{"RaceInAWindow", {"--race", "2"}, true, RunKind::Window, ""},
        ChoiceCase{"RaceWithoutADisplay",
                   {"--race", "2"},
                   false,
                   RunKind::HeadlessRace,
                   "there is no display, so the game runs headless"},
        ChoiceCase{"WatchedReplay", {"--replay", "a.rec", "--watch"}, true, RunKind::WatchReplay, ""},
        ChoiceCase{"WatchedReplayWithoutADisplay",
                   {"--replay", "a.rec", "--watch"},
                   false,
                   RunKind::Replay,
                   "there is no display, so the replay plays back headless"},
        ChoiceCase{"Replay", {"--replay", "a.rec"}, false, RunKind::Replay, ""},
        ChoiceCase{"Script", {"--script", "-"}, false, RunKind::Script, ""},
        ChoiceCase{"Screenshot", {"--screenshot", "a.png"}, false, RunKind::Window, ""},
        ChoiceCase{"SizeWithoutADisplay",
                   {"--size", "800x600"},
                   false,
                   RunKind::Refused,
                   "there is no display, and --size needs a window"},
        ChoiceCase{"WatchedAtASizeWithoutADisplay",
                   {"--replay", "a.rec", "--watch", "--size", "800x600"},
                   false,
                   RunKind::Refused,
                   "there is no display, and --size needs a window"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
