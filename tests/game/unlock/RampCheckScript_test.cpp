/*
 * Checks how a ramp area finds its number, paints its lock and barrier from the stored key,
 * reports a visiting vehicle to the controller and turns its barrier. AddRampArea gives each ramp
 * distinctly named materials, so a test can tell from a name which state was painted, or that
 * nothing was. Number and paint are settled as the scene starts, so keys are written before the
 * build; visits and barrier motions are then driven frame by frame.
 */
#include "game/unlock/RampCheckScript.h"

#include <gtest/gtest.h>

#include <string>

#include "UnlockScene.h"
#include "engine/prefs/Prefs.h"
#include "game/core/PrefsKeys.h"
#include "game/gameplay/GameManager.h"
#include "support/GameFixture.h"

namespace {

using engine::Prefs;
using namespace unlock_test;
namespace keys = core::keys;

// Lock and barrier begin with the "editor" material, so finding that name later means the ramp
// never painted them.
RampCheckScript* AddRampArea(engine::GameObject& area) {
    auto* ramp = area.AddComponent<RampCheckScript>();
    ramp->LockObj = Drawn("Lock", Paint("editor"), &area);
    ramp->Barrier = Drawn("Barrier", Paint("editor"), &area);
    ramp->LockMaterialTransparent = Paint("locked");
    ramp->UnLockMaterialTransparent = Paint("unlocked");
    ramp->BarrierLockMat = Paint("locked barrier");
    ramp->BarrierUnlockMat = Paint("unlocked barrier");
    return ramp;
}

class RampAreaTest : public GameTest {};

TEST_F(RampAreaTest, TheNumberIsThePositionOfTheLastSiblingOfTheSameName) {
    std::vector<RampCheckScript*> ramps;
    Build([&] {
        engine::GameObject* parent = Object("Ramps");
        for (const char* name : {"Ramp", "Other", "Ramp", "Ramp 4"}) {
            auto* ramp = AddRampArea(*Object(name, parent));
            // A deliberately wrong number, which the ramp must replace with its own position.
            ramp->rampNumber = 99;
            ramps.push_back(ramp);
        }
    });
    // Positions count from 1 among the children of the parent. Two children are called "Ramp", at
    // 1 and 3, and both ramps get 3 because the later match wins.
    EXPECT_EQ(ramps[0]->rampNumber, 3);
    EXPECT_EQ(ramps[1]->rampNumber, 2);
    EXPECT_EQ(ramps[2]->rampNumber, 3);
    EXPECT_EQ(ramps[3]->rampNumber, 4);
}

TEST_F(RampAreaTest, TheFirstTenRampsArePaintedOnceFromTheirKey) {
    struct Case {
        int ramp;
        int key;
        const char* marker;
        const char* barrier;
    };
    // Key 0 paints locked and key 1 unlocked. Any other value, such as 2, leaves the materials
    // alone, and so does ramp 11, which lies past the tenth.
    const Case cases[] = {
        {4, 0, "locked", "locked barrier"},
        {4, 1, "unlocked", "unlocked barrier"},
        {10, 1, "unlocked", "unlocked barrier"},
        {4, 2, "editor", "editor"},
        {11, 1, "editor", "editor"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.ramp) + " with key " + std::to_string(c.key));
        Prefs::SetInt(keys::RampNumber(c.ramp), c.key);
        RampCheckScript* ramp = nullptr;
        Build([&] {
            engine::GameObject* parent = Object("Ramps");
            // Builds as many ramps as the number under test, so the last one stands at that
            // position. `ramp` is overwritten on each turn and ends up pointing at it.
            for (int n = 1; n <= c.ramp; ++n)
                ramp = AddRampArea(*Object("Ramp " + std::to_string(n), parent));
        });
        Step();
        EXPECT_EQ(ramp->rampNumber, c.ramp);
        EXPECT_EQ(MaterialOf(ramp->LockObj), c.marker);
        EXPECT_EQ(MaterialOf(ramp->Barrier), c.barrier);
        if (c.key == 0) {
            // The key changes after the ramp was painted, and another frame must not pick it up.
            Prefs::SetInt(keys::RampNumber(c.ramp), 1);
            Step();
            EXPECT_EQ(MaterialOf(ramp->LockObj), c.marker) << "a later unlock does not repaint";
        }
    }
}

TEST_F(RampAreaTest, EachVisitOfThePlayersVehicleReportsTheRampOnce) {
    RampCheckScript* ramp = nullptr;
    engine::GameObject* vehicle = nullptr;
    Gameplay gameplay;
    Build([&] {
        gameplay = MakeGameplay();
        // An Area instead of the plain Object used in the other tests, since a visit needs a
        // trigger to enter.
        ramp = AddRampArea(*Area("Ramp", Object("Ramps")));
        ramp->FromBarrierRotations = {0, 10, 0};
        ramp->ToBarrierRotations = {0, 80, 0};
        vehicle = Visitor("Player");
    });
    Step();
    const std::string report = "Car chaliiiii_--------------------";
    // Moves the vehicle in or out and runs one frame, so the crossing is noticed before the next
    // check.
    auto visit = [&](bool inside) {
        Inside(*vehicle, inside);
        Step(1, 0.05);
    };

    visit(true);
    EXPECT_EQ(runtime().log().Count(report), 1u);
    // The visit also hands the ramp's barrier and its open rotation to the controller.
    EXPECT_EQ(gameplay.manager->barrierSelectedWhenInRampArea, ramp->Barrier);
    EXPECT_EQ(gameplay.manager->ToBarrierRotationsSelectedWhenInRampArea, (engine::Vector3{0, 80, 0}));
    vehicle->transform().SetPosition({0.5f, 0, 0});
    Step(3);
    EXPECT_EQ(runtime().log().Count(report), 1u) << "moving about inside is the same visit";
    visit(false);
    visit(true);
    EXPECT_EQ(runtime().log().Count(report), 2u) << "locked or not, each visit reports";
}

TEST_F(RampAreaTest, TheBarrierMotionsTurnOnlyARotatingBarrierAndSaySo) {
    RampCheckScript* ramp = nullptr;
    Build([&] {
        ramp = AddRampArea(*Object("Ramp", Object("Ramps")));
        ramp->FromBarrierRotations = {0, 0, 0};
        ramp->ToBarrierRotations = {0, 90, 0};
    });
    // `isRotate` has not been set here, so the motion neither turns the barrier nor logs anything.
    ramp->StartCoroutine(ramp->OpenBarrier());
    Step(4, 0.25);
    EXPECT_FALSE(runtime().log().Contains("OpenBarrier"));
    EXPECT_EQ(ramp->Barrier->transform().LocalEulerAngles().y, 0.0f);

    ramp->isRotate = true;
    ramp->StartCoroutine(ramp->OpenBarrier());
    // Checked before any frame runs: the line is logged as soon as the motion starts.
    EXPECT_TRUE(runtime().log().Contains("OpenBarrier"));
    Step(4, 0.25);
    EXPECT_NEAR(ramp->Barrier->transform().LocalEulerAngles().y, 90.0f, 1e-3);
    ramp->StartCoroutine(ramp->CloseBarrier());
    EXPECT_TRUE(runtime().log().Contains("CloseBarrier"));
    // Half of the one-second motion, so the barrier is halfway back from 90, at 45.
    Step(2, 0.25);
    EXPECT_NEAR(ramp->Barrier->transform().LocalEulerAngles().y, 45.0f, 1e-3);
    Step(2, 0.25);
    EXPECT_NEAR(ramp->Barrier->transform().LocalEulerAngles().y, 0.0f, 1e-3);
}

}  // namespace
