#include "scenes/replays/StateHash.h"

#include "engine/prefs/Prefs.h"
#include "support/EngineFixture.h"

namespace scenes::replays {
namespace {

class StateHashTest : public EngineTest {};

// A run recorded by one build is verified by another (the desktop's and the browser's), so the hash
// must come from the state's values alone, never from the sizes of the machine's types.
TEST_F(StateHashTest, IsTheSameNumberInEveryBuild) {
    engine::Prefs::SetInt("Coins", 12);
    engine::Prefs::SetString("Name", "Ada");
    Step(3, 0.05);
    EXPECT_EQ(StateHash(runtime()), 0xb80890a4d2095dc1u);
}

}  // namespace
}  // namespace scenes::replays
