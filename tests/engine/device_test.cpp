/*
 * Exercises the engine's device, input and random calls inside the headless fixture. The static
 * calls act on the runtime that the fixture owns, so a test can cause something through one side
 * and check it on the other, as with a link that then appears in the runtime's log and media
 * record. No browser is started and no process is ended.
 */
#include <gtest/gtest.h>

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
    // Every address goes through the same call, and the address is printed on failure to tell the
    // cases apart.
    for (const Case& test : cases)
        EXPECT_EQ(Device::OpenURL(test.url), test.opens) << test.url;
    EXPECT_TRUE(runtime().log().Contains("open link: https://example.org/game"));
    EXPECT_EQ(runtime().media().Count(MediaLog::Kind::LinkOpened, "https://example.org/game"), 1u);
}

TEST_F(DeviceTest, QueriesCanBeOverridden) {
    Device::SetOverrides({2048, "TestOS 1", NetworkReachability::NotReachable});
    EXPECT_EQ(Device::SystemMemoryMegabytes(), 2048);
    EXPECT_EQ(Device::OperatingSystem(), "TestOS 1");
    EXPECT_EQ(Device::InternetReachability(), NetworkReachability::NotReachable);
    // Clears the overrides, so the last check reads the machine's own memory size.
    Device::SetOverrides({});
    EXPECT_GT(Device::SystemMemoryMegabytes(), 0);
}

TEST_F(DeviceTest, QuitAndScreenSleepAreRecorded) {
    Device::SetNeverSleep(true);
    EXPECT_TRUE(Device::NeverSleep());
    // Only sets a request on the runtime; the test keeps running and reads it back.
    Device::Quit();
    EXPECT_TRUE(runtime().QuitRequested());
}

TEST_F(DeviceTest, SameSeedGivesTheSameNumbers) {
    auto draw = [] {
        std::vector<int> values;
        for (int i = 0; i < 20; ++i)
            values.push_back(Random::Range(300, 500));
        return values;
    };
    Random::Seed(42);
    auto first = draw();
    // Seeding again restarts the sequence, so the second draw of twenty must repeat the first.
    Random::Seed(42);
    EXPECT_EQ(draw(), first);
    for (int value : first) {
        EXPECT_GE(value, 300);
        EXPECT_LT(value, 500);
    }
    // Equal bounds are allowed and return that value, although the upper bound is otherwise left
    // out.
    EXPECT_EQ(Random::Range(5, 5), 5);
}

TEST_F(DeviceTest, KeyPressReachesExactlyTheNextFrame) {
    class Watcher : public Component {
      public:
        int downs = 0;
        void Update() override { downs += Input::GetKeyDown(Key::Escape); }
    };
    Watcher* watcher = nullptr;
    Build([&] { watcher = GameObject::Create("W")->AddComponent<Watcher>(); });
    runtime().input().PressKey(Key::Escape);
    // Three steps, so that a press reported late or more than once would show in the count.
    Step(3);
    EXPECT_EQ(watcher->downs, 1);
    EXPECT_TRUE(Input::GetKey(Key::Escape));
}

}  // namespace
