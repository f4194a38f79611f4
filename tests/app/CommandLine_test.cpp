/*
 * Checks how command lines are parsed, from the argument list to the options, error or help text
 * that comes back. Two tables drive the parameterized tests: one of lines that must be refused
 * with a given message, one of lines that must pass. The single tests after them look at the
 * parsed values, the defaults and the help text. All of them go through Parse, so the cases list
 * only what follows the program's name.
 */
#include "app/CommandLine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ::testing::HasSubstr;

app::ParsedCommandLine Parse(std::vector<const char*> arguments) {
    // argv[0] is the program's name by convention, so it is put in front; an empty list still
    // gives a count of 1.
    arguments.insert(arguments.begin(), "skyramp");
    return app::ParseCommandLine(static_cast<int>(arguments.size()), arguments.data());
}

struct RefusedCase {
    const char* name;
    std::vector<const char*> arguments;
    // Matched as a substring, so a case can give just the telling part: "fast" is enough to show
    // that the message names the rejected value.
    const char* error;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in its messages;
// without it, it would fall back to dumping the struct's bytes.
void PrintTo(const RefusedCase& c, std::ostream* out) {
    *out << c.name;
}

class RefusedCommandLine : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedCommandLine, IsOneLineSayingWhy) {
    const app::ParsedCommandLine parsed = Parse(GetParam().arguments);
    // Fatal on purpose: the lines below dereference the error, which is undefined when there is
    // none.
    ASSERT_TRUE(parsed.error.has_value());
    EXPECT_THAT(*parsed.error, HasSubstr(GetParam().error));
    // The message is streamed only on failure, so the log then shows the text that broke over
    // several lines.
    EXPECT_EQ(parsed.error->find('\n'), std::string::npos) << *parsed.error;
}

// The lambda at the end names each test after its case, as in
// Cases/RefusedCommandLine.IsOneLineSayingWhy/LevelNotANumber, so names must be unique and free of
// spaces and punctuation. Several cases sit on an edge: seed 4294967296 is one more than 32 bits
// can hold, "2b", "5s" and "800x600px" start with a valid value and must not be cut down to it,
// and "nan" is text that C's number parsing accepts though it lies in no range. Conflicting
// options appear in both orders, with --headless first or last.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedCommandLine,
    ::testing::Values(
        RefusedCase{
            "LevelBeyondAnyNumber", {"--level", "999999999999"}, "level 999999999999 is out of range"},
        RefusedCase{"LevelNotANumber", {"--level", "2b"}, "--level takes a number N, not \"2b\""},
        RefusedCase{"VehicleNotANumber", {"--vehicle", "one"}, "--vehicle takes a number N"},
        RefusedCase{"EmptyDataDir", {"--data-dir", ""}, "--data-dir takes a folder DIR, not an empty name"},
        RefusedCase{"EmptyScript", {"--script", ""}, "--script takes a FILE"},
        RefusedCase{"StrictWithoutScript", {"--strict"}, "--strict applies only with --script"},
        RefusedCase{"PlayerWithoutHeadless", {"--player", "novice"}, "--player applies only with --headless"},
        RefusedCase{"PlayerUnknown",
                    {"--headless", "--player", "pro"},
                    "--player takes novice, average or expert, not \"pro\""},
        RefusedCase{
            "SizeHeadless", {"--headless", "--size", "800x600"}, "--size does not apply with --headless"},
        RefusedCase{"FullscreenHeadless", {"--fullscreen", "--headless"}, "--fullscreen does not apply"},
        RefusedCase{
            "LevelWithScript", {"--script", "-", "--level", "2"}, "--level does not apply with --script"},
        RefusedCase{
            "ScreenshotHeadless", {"--headless", "--screenshot", "a.png"}, "--screenshot does not apply"},
        RefusedCase{"FramesWithoutScreenshot", {"--frames", "10"}, "--frames applies only with --screenshot"},
        RefusedCase{
            "FramesOutOfRange", {"--screenshot", "a.png", "--frames", "0"}, "--frames takes N from 1"},
        RefusedCase{"FramesNotANumber",
                    {"--screenshot", "a.png", "--frames", "ten"},
                    "--frames takes N from 1 to 100000, not \"ten\""},
        RefusedCase{"NegativeSeed", {"--seed", "-1"}, "--seed takes a whole number N from 0 to 4294967295"},
        RefusedCase{"SeedBeyondAnyNumber", {"--seed", "4294967296"}, "--seed takes a whole number N"},
        RefusedCase{"ValueMissing", {"--level"}, "--level takes N, and none was given"},
        RefusedCase{
            "GivenTwice", {"--data-dir", "a", "--data-dir", "b"}, "--data-dir is given more than once"},
        RefusedCase{"StrayWord", {"--headless", "3"}, "unexpected word \"3\""},
        RefusedCase{
            "FullscreenScreenshot", {"--screenshot", "a.png", "--fullscreen"}, "--fullscreen does not"},
        RefusedCase{"SizeWithoutAnX", {"--size", "1280"}, "--size takes WxH"},
        RefusedCase{"SizeTooSmall", {"--size", "10x10"}, "--size takes WxH"},
        RefusedCase{"SizeWithTrailingText", {"--size", "800x600px"}, "--size takes WxH"},
        RefusedCase{"WatchWithoutReplay", {"--watch"}, "--watch applies only with --replay"},
        RefusedCase{"WatchHeadless", {"--replay", "a.rec", "--watch", "--headless"}, "--watch applies only"},
        RefusedCase{"SizeForAHeadlessReplay",
                    {"--replay", "a.rec", "--size", "800x600"},
                    "--size applies with --replay only with --watch"},
        RefusedCase{"UnknownOption", {"--bogus"}, "--bogus is not an option"},
        RefusedCase{"EmptyRecord", {"--headless", "--record", ""}, "--record takes a FILE"},
        RefusedCase{
            "ReplayOfAChosenLevel", {"--replay", "run.replay", "--level", "2"}, "--replay does not apply"},
        RefusedCase{"ReplayWhileRecording",
                    {"--headless", "--replay", "a", "--record", "b"},
                    "--replay does not apply"},
        RefusedCase{"RaceDrivingInAWindow",
                    {"--race", "3", "--race-driving", "stop"},
                    "--race-driving applies only with --headless --race"},
        RefusedCase{"RaceDrivingUnknown", {"--headless", "--race", "3", "--race-driving", "fast"}, "fast"},
        RefusedCase{
            "AdFillAboveOne", {"--ad-fill", "1.5"}, "--ad-fill takes a chance F from 0 to 1, not \"1.5\""},
        RefusedCase{"AdFillNotANumber", {"--ad-fill", "nan"}, "--ad-fill takes a chance F from 0 to 1"},
        RefusedCase{"AdDelayNegative", {"--ad-delay", "-1"}, "--ad-delay takes SECONDS from 0 to 600"},
        RefusedCase{
            "AdDelayWithAUnit", {"--ad-delay", "5s"}, "--ad-delay takes SECONDS from 0 to 600, not \"5s\""},
        RefusedCase{"AdFillRecorded",
                    {"--headless", "--record", "a", "--ad-fill", "0"},
                    "--ad-fill does not apply with --replay or --record"},
        RefusedCase{"NoNetworkReplayed", {"--replay", "a", "--no-network"}, "--no-network does not apply"}),
    [](const auto& info) { return std::string(info.param.name); });

// Has no expected text: a case passes when no error comes back, whatever the options hold.
struct AcceptedCase {
    const char* name;
    std::vector<const char*> arguments;
};

// The overload for RefusedCase does not cover this type, so it needs its own to be printed by
// name.
void PrintTo(const AcceptedCase& c, std::ostream* out) {
    *out << c.name;
}

class AcceptedCommandLine : public ::testing::TestWithParam<AcceptedCase> {};

// An option that restates what the way of running implies is no contradiction.
TEST_P(AcceptedCommandLine, IsNotRefused) {
    const app::ParsedCommandLine parsed = Parse(GetParam().arguments);
    // Dereferencing the error in the message is sound because GoogleTest evaluates the streamed
    // part only when the expectation fails, which is when there is an error.
    EXPECT_FALSE(parsed.error.has_value()) << *parsed.error;
}

// LargestSeed is the other side of SeedBeyondAnyNumber: 4294967295 passes and one more is refused.
// HeadlessReplay and SizeForAHeadlessReplay likewise belong together, since a replay without
// --watch is already headless. PlayerRace shows that --player, refused without --headless, goes
// together with a race once that is given.
INSTANTIATE_TEST_SUITE_P(
    Cases, AcceptedCommandLine,
    ::testing::Values(AcceptedCase{"HeadlessScript", {"--headless", "--script", "-"}},
                      AcceptedCase{"MuteScreenshot", {"--mute", "--screenshot", "a.png"}},
                      AcceptedCase{"MuteHeadless", {"--headless", "--mute"}},
                      AcceptedCase{"MuteScript", {"--script", "-", "--mute"}},
                      AcceptedCase{"MuteHeadlessReplay", {"--replay", "a.rec", "--mute"}},
                      AcceptedCase{"HeadlessReplay", {"--replay", "a.rec", "--headless"}},
                      AcceptedCase{"LargestSeed", {"--seed", "4294967295"}},
                      AcceptedCase{"PlayerRace", {"--headless", "--player", "expert", "--race", "3"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CommandLineTest, AcceptedOptionsArriveChecked) {
    const app::ParsedCommandLine parsed =
        Parse({"--level", "3", "--vehicle", "2", "--size", "800x1280", "--mute", "--seed", "7"});
    // Stops the test here on a refusal, so the checks below never judge the options of a refused
    // line.
    ASSERT_FALSE(parsed.error.has_value()) << *parsed.error;
    EXPECT_EQ(parsed.options.level, 3);
    EXPECT_EQ(parsed.options.vehicle, 2);
    // The size is taller than it is wide and its sides differ, so swapping width and height would
    // fail.
    EXPECT_EQ(parsed.options.width, 800);
    EXPECT_EQ(parsed.options.height, 1280);
    EXPECT_EQ(parsed.options.seed, 7u);
    // Without a display the game runs headless, which is already mute; a size cannot be kept.
    EXPECT_EQ(parsed.options.windowOnly, (std::vector<std::string>{"--size"}));
}

TEST(CommandLineTest, AHeadlessRaceTakesHowThePlayersCarIsDriven) {
    const app::ParsedCommandLine parsed = Parse({"--headless", "--race", "3", "--race-driving", "coast"});
    ASSERT_FALSE(parsed.error.has_value()) << *parsed.error;
    EXPECT_EQ(parsed.options.raceDriving, "coast");
    // Without --race-driving the option reads "autopilot", not an empty string, so code that uses
    // it need not supply a default.
    EXPECT_EQ(Parse({"--headless", "--race", "3"}).options.raceDriving, "autopilot");
}

// The same ad options are refused with --replay or --record in the table above; with a script they
// are allowed.
TEST(CommandLineTest, TheAdsNetworkArrivesChecked) {
    const app::ParsedCommandLine parsed =
        Parse({"--script", "-", "--ad-fill", "0.25", "--ad-delay", "12.5", "--no-network"});
    ASSERT_FALSE(parsed.error.has_value()) << *parsed.error;
    // Exact comparison works because 0.25 and 12.5 have exact binary forms; a value such as 0.1
    // would depend on how the parser rounds and on the field's type.
    EXPECT_EQ(parsed.options.adFill, 0.25);
    EXPECT_EQ(parsed.options.adLoadSeconds, 12.5);
    EXPECT_TRUE(parsed.options.noNetwork);
}

TEST(CommandLineTest, WithoutOptionsNothingIsChosen) {
    const app::ParsedCommandLine parsed = Parse({});
    ASSERT_FALSE(parsed.error.has_value()) << *parsed.error;
    // Level and vehicle are optionals, so "not chosen" stays distinct from every number, 0
    // included.
    EXPECT_FALSE(parsed.options.level.has_value());
    EXPECT_FALSE(parsed.options.vehicle.has_value());
    EXPECT_TRUE(parsed.options.dataDirectory.empty());
    EXPECT_TRUE(parsed.options.windowOnly.empty());
}

TEST(CommandLineTest, HelpNamesWhatEachOptionTakesTheEnvironmentAndTheExitStatuses) {
    const app::ParsedCommandLine parsed = Parse({"--help"});
    // Help comes back in its own field with no error set, so a caller can tell a request for help
    // from a refused line.
    ASSERT_TRUE(parsed.help.has_value());
    EXPECT_FALSE(parsed.error.has_value());
    // EXPECT rather than ASSERT in the loop, so one run reports every missing text. The two
    // defaults are matched with their brackets and numbers, so changing either in the help means
    // changing it here too.
    for (const char* expected : {"Usage: skyramp", "--data-dir DIR", "--script FILE", "--screenshot FILE",
                                 "--level N", "--vehicle N", "--player NAME", "--size WxH",
                                 "(default: 1280x720)", "(default: 120)", "--ad-fill F", "--ad-delay SECONDS",
                                 "--no-network", "SKYRAMP_DATA_DIR", "SKYRAMP_ASSET_DIR", "Exit status:"})
        EXPECT_THAT(*parsed.help, HasSubstr(expected));
}

}  // namespace
