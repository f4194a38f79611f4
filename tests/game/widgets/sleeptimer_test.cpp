/*
 * Builds the same scene three times, as reloads would, and checks that one sleeptimer remains,
 * that it is the first one, and that the device is kept awake.
 */
#include <gtest/gtest.h>

#include "engine/device/Device.h"
#include "engine/objects/GameObject.h"
#include "game/widgets/sleeptimer.h"
#include "support/GameFixture.h"

namespace {

class SleepTimerTest : public GameTest {};

TEST_F(SleepTimerTest, EveryReloadOfItsSceneStillLeavesOneKeeperAwake) {
    auto build = [] { engine::GameObject::Create("ScreenAwake")->AddComponent<sleeptimer>(); };
    engine::Ref<sleeptimer> first;
    for (int load = 0; load < 3; ++load) {
        Build(build);
        Step(2);
        if (load == 0)
            first = engine::GameObject::FindObjectOfType<sleeptimer>();
    }
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<sleeptimer>().size(), 1u);
    // The reference was taken after load 0, so it tells the surviving first instance from a later
    // one.
    EXPECT_TRUE(first) << "the first keeper is the one that lives on";
    EXPECT_TRUE(engine::Device::NeverSleep());
}

}  // namespace
