/*
 * Checks an object that, when it appears, sets the time scale back to 1 and, depending on its
 * restart and next flags, swaps objects on and off. BuildHolder makes a new holder with its lists
 * filled and steps one frame, so the swaps have happened by the time it returns, and swaps keeps
 * the objects to look at. The holder is also a singleton: a later one destroys its own object and
 * leaves the first in place.
 */
#include <gtest/gtest.h>

#include "engine/objects/GameObject.h"
#include "engine/time/Time.h"
#include "game/gameplay/StatsHolder.h"
#include "support/GameFixture.h"

using engine::GameObject;

namespace {

// Groups of objects the holder swaps; the next-level groups are entries 3 and 10 of their lists.
struct Swaps {
    GameObject* toDisable;
    GameObject* toEnable;
    GameObject* enableGroup;
    GameObject* disableGroup;
};

class StatsHolderTest : public GameTest {
  protected:
    // The pointers in swaps are overwritten on each call, so they belong to the latest holder
    // only.
    StatsHolder* BuildHolder(bool restart, bool next) {
        StatsHolder* holder = nullptr;
        Build([&] {
            holder = GameObject::Create("Stats")->AddComponent<StatsHolder>();
            holder->isRestart = restart;
            holder->isNext = next;
            swaps.toDisable = GameObject::Create("Menu");
            swaps.toEnable = GameObject::Create("Hud");
            swaps.toEnable->SetActive(false);
            holder->objectToDisable = {swaps.toDisable};
            holder->objectToEnable = {swaps.toEnable};
            // Eleven entries, 0 to 10, because the disable list is used at index 10. Each child
            // starts in the state opposite to the one that the swap should give it.
            for (int i = 0; i <= 10; ++i) {
                GameObject* on = GameObject::Create("On" + std::to_string(i));
                GameObject::Create("Child", on)->SetActive(false);
                holder->objToEnableOnNext.push_back(on);
                GameObject* off = GameObject::Create("Off" + std::to_string(i));
                GameObject::Create("Child", off);
                holder->objToDisableOnNext.push_back(off);
            }
            swaps.enableGroup = holder->objToEnableOnNext[3].Get();
            swaps.disableGroup = holder->objToDisableOnNext[10].Get();
        });
        Step();
        return holder;
    }
    Swaps swaps{};
};

TEST_F(StatsHolderTest, RestartAndNextSwapTheirObjectsWhenShown) {
    struct Case {
        bool restart, next;
        bool swapped, groupsSwapped;
        const char* pressLine;
    };
    const Case cases[] = {
        {true, false, true, false, "Restart Press"},
        {false, true, true, true, "Next Or Home Press"},
        {false, false, false, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pressLine != nullptr ? c.pressLine : "neither");
        // Stopped before each build, so that a scale of 1 afterwards must be the holder's work.
        engine::Time::SetTimeScale(0);
        BuildHolder(c.restart, c.next);
        EXPECT_EQ(engine::Time::TimeScale(), 1.0);
        EXPECT_EQ(swaps.toDisable->activeSelf(), !c.swapped);
        EXPECT_EQ(swaps.toEnable->activeSelf(), c.swapped);
        // The swap acts on the children of a group, so the child's flag is read and not that of
        // the group.
        EXPECT_EQ(swaps.enableGroup->Child(0)->activeSelf(), c.groupsSwapped);
        EXPECT_EQ(swaps.disableGroup->Child(0)->activeSelf(), !c.groupsSwapped);
        EXPECT_TRUE(runtime().log().Contains("Enable Stats Holder"));
        EXPECT_TRUE(runtime().log().Contains("Start Stats Holder"));
        if (c.pressLine != nullptr) {
            EXPECT_EQ(runtime().log().Count(c.pressLine), 1u);
        }
        // Cleared so that the counts and the Contains checks of the next case cannot be met by
        // lines from this one.
        runtime().log().Clear();
    }
}

TEST_F(StatsHolderTest, ASecondHolderRemovesItself) {
    StatsHolder* first = BuildHolder(false, false);
    // Created after the first holder has registered itself. The step gives the copy time to start
    // and to remove its object.
    GameObject::Create("Copy")->AddComponent<StatsHolder>();
    Step();
    EXPECT_EQ(engine::HeadlessRuntime::FindPath("Copy"), nullptr);
    EXPECT_EQ(StatsHolder::instance.Value().Get(), first);
}

}  // namespace
