/*
 * Checks link opening, device queries, seeded random numbers and key input against a running
 * engine runtime. The fixture's headless runtime only records links, while the link tests below
 * build their own runtime with headless off, so that a real attempt is made. Outside the web build
 * that attempt finds its opener through PATH, so those tests put a scripted xdg-open in a
 * temporary folder, point PATH at it and restore the old value afterwards. PATH belongs to the
 * whole process, which is why the restoring matters to later tests.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/media/MediaLog.h"
#include "engine/random/Random.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class DeviceTest : public EngineTest {};

TEST_F(DeviceTest, OnlyWebLinksOpenAndHeadlessRunsLogThem) {
    struct Case {
        const char* url;
        bool opens;
    } cases[] = {
        {"https://example.org/game", true},
        {"HTTP://example.org", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://x.org/a b", false},
        {"https://x.org/\n--flag", false},
        {"", false},
    };
    // The scheme is matched without regard to case, and other schemes are refused. A space or a
    // line break refuses a link even behind https, and so does an empty string.
    for (const Case& test : cases)
        EXPECT_EQ(Device::OpenURL(test.url), test.opens) << test.url;
    EXPECT_TRUE(runtime().log().Contains("open link: https://example.org/game"));
    EXPECT_EQ(runtime().media().Count(MediaLog::Kind::LinkOpened, "https://example.org/game"), 1u);
}

#if defined(__EMSCRIPTEN__)

// Under Node, where the web build's tests run, there is no window to open a tab in; a browser that
// blocks the pop-up answers the same way.
TEST(DeviceLinkTest, APageWithoutAWindowHandsTheLinkBackForTheGameToShow) {
    RuntimeOptions options;
    options.headless = false;
    HeadlessRuntime runtime(options);
    EXPECT_FALSE(Device::OpenURL("https://example.org/policy"));
    // The refused link is queued as well as reported by the return value, so the game can fetch it
    // later and show it.
    EXPECT_EQ(Device::TakeUnopenedLinks(), std::vector<std::string>{"https://example.org/policy"});
}

#else

// Children of this process that have ended and were never waited for.
int ZombieChildren() {
    int zombies = 0;
    // Entries of /proc that are not processes have no readable status file. For them the loop
    // reads no line and parent stays 0, which never equals this process's id.
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::ifstream status(entry.path() / "status");
        std::string line, state;
        int parent = 0;
        while (std::getline(status, line)) {
            if (line.starts_with("State:"))
                state = line;
            if (line.starts_with("PPid:"))
                parent = std::atoi(line.c_str() + 5);
        }
        // The state line of a zombie reads like "State: Z (zombie)", so a capital Z in it is
        // enough to tell. The comparison yields 0 or 1, which is added to the count.
        zombies += parent == getpid() && state.find('Z') != std::string::npos;
    }
    return zombies;
}

TEST(DeviceLinkTest, AnOpenedLinkNeitherBlocksTheFrameNorLeavesAZombie) {
    std::string folder = (std::filesystem::temp_directory_path() / "skyramp-opener-XXXXXX").string();
    // mkdtemp writes the real name over the X's in place, so from here on folder holds the path
    // that was created.
    ASSERT_TRUE(mkdtemp(folder.data()));
    const std::filesystem::path opener = std::filesystem::path(folder) / "xdg-open";
    // The temporary stream closes at the end of this statement, so the script is fully written and
    // no longer open for writing when it is run.
    std::ofstream(opener) << "#!/bin/sh\nsleep 0.3\n";
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    // Copied into a string, because the pointer from getenv may stop being valid once setenv
    // changes the variable.
    const std::string path = getenv("PATH") ? getenv("PATH") : "";
    // The old path stays behind the folder: the script itself still has to find sleep.
    setenv("PATH", (folder + ":" + path).c_str(), 1);
    {
        RuntimeOptions options;
        options.headless = false;
        HeadlessRuntime runtime(options);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_TRUE(Device::OpenURL("https://example.org/a"));
        EXPECT_TRUE(Device::OpenURL("https://example.org/b"));
        // One opener sleeps for 300 ms, so if either call waited for its child the pair could not
        // finish within 200 ms.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
    }
    setenv("PATH", path.c_str(), 1);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Both openers need time to end first. A child that still runs is not a zombie, so counting at
    // once would give 0 and prove nothing.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    // Ended children may be collected a little later, so the count is polled until it reaches 0 or
    // the five seconds, which include the sleep above, are over.
    while (ZombieChildren() > 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(ZombieChildren(), 0);
    std::filesystem::remove_all(folder);
}

// Each case puts an xdg-open of its own (or none) first on the PATH of a windowed runtime.
TEST(DeviceLinkTest, ALinkThatNoOpenerTookIsHandedBackOnceForTheGameToShow) {
    struct Case {
        const char* what;
        const char* opener;  // a shell script, or null for no opener at all
        bool opened;
    } cases[] = {
        {"no opener", nullptr, false},
        {"an opener that finds no browser", "#!/bin/sh\nexit 3\n", false},
        {"an opener that opens it", "#!/bin/sh\nexit 0\n", true},
    };
    const std::string path = getenv("PATH") ? getenv("PATH") : "";
    for (const Case& test : cases) {
        std::string folder = (std::filesystem::temp_directory_path() / "skyramp-opener-XXXXXX").string();
        ASSERT_TRUE(mkdtemp(folder.data()));
        if (test.opener != nullptr) {
            const std::filesystem::path opener = std::filesystem::path(folder) / "xdg-open";
            std::ofstream(opener) << test.opener;
            std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
        }
        // Without an opener of its own the case must not find the machine's.
        setenv("PATH", test.opener != nullptr ? (folder + ":" + path).c_str() : folder.c_str(), 1);
        RuntimeOptions options;
        options.headless = false;
        HeadlessRuntime runtime(options);
        Device::OpenURL("https://example.org/policy");
        std::vector<std::string> unopened;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(800);
        // An opener's failure is known only after it has run, so the queue is polled. The failing
        // cases leave as soon as the link turns up; the case that opens waits the full 800 ms to
        // show that nothing does.
        while (unopened.empty() && std::chrono::steady_clock::now() < deadline) {
            unopened = Device::TakeUnopenedLinks();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        EXPECT_EQ(unopened, test.opened ? std::vector<std::string>{}
                                        : std::vector<std::string>{"https://example.org/policy"})
            << test.what;
        // Taking the links empties the queue, so a second call must not return the same link
        // again.
        EXPECT_TRUE(Device::TakeUnopenedLinks().empty()) << test.what;
        setenv("PATH", path.c_str(), 1);
        std::filesystem::remove_all(folder);
    }
}

#endif

TEST_F(DeviceTest, QueriesCanBeOverridden) {
    Device::SetOverrides({2048, "TestOS 1", NetworkReachability::NotReachable});
    EXPECT_EQ(Device::SystemMemoryMegabytes(), 2048);
    EXPECT_EQ(Device::OperatingSystem(), "TestOS 1");
    EXPECT_EQ(Device::InternetReachability(), NetworkReachability::NotReachable);
    // Default overrides bring back the real query, which must report some memory.
    Device::SetOverrides({});
    EXPECT_GT(Device::SystemMemoryMegabytes(), 0);
}

TEST_F(DeviceTest, QuitAndScreenSleepAreRecorded) {
    Device::SetNeverSleep(true);
    EXPECT_TRUE(Device::NeverSleep());
    // Under the fixture's runtime this only files a request: the process goes on, and the next
    // line reads it.
    Device::Quit();
    EXPECT_TRUE(runtime().QuitRequested());
}

TEST_F(DeviceTest, SameSeedGivesTheSameNumbers) {
    // Draws 20 numbers from the shared generator, so the result depends only on the seed set just
    // before.
    auto draw = [] {
        std::vector<int> values;
        for (int i = 0; i < 20; ++i)
            values.push_back(Random::Range(300, 500));
        return values;
    };
    Random::Seed(42);
    auto first = draw();
    Random::Seed(42);
    EXPECT_EQ(draw(), first);
    for (int value : first) {
        EXPECT_GE(value, 300);
        EXPECT_LT(value, 500);
    }
    // The upper bound is exclusive, as the loop above checks, but an empty range such as 5 to 5
    // gives back its lower bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
}

TEST_F(DeviceTest, KeyPressReachesExactlyTheNextFrame) {
    class Watcher : public Component {
      public:
        int downs = 0;
        // Adds 1 for each frame that sees the key go down, so a press reported in two frames would
        // make the count 2.
        void Update() override { downs += Input::GetKeyDown(Key::Escape); }
    };
    Watcher* watcher = nullptr;
    Build([&] { watcher = GameObject::Create("W")->AddComponent<Watcher>(); });
    runtime().input().PressKey(Key::Escape);
    Step(3);
    EXPECT_EQ(watcher->downs, 1);
    // The key was never released, so it still counts as held after the three frames, although its
    // press was reported in just one.
    EXPECT_TRUE(Input::GetKey(Key::Escape));
}

}  // namespace
