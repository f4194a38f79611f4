// Coins on the track: who collects them, what they pay, the pop-up and every label that shows the
// balance.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "game/rewards/ChestBoxController.h"
#include "game/rewards/RewardScene.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using rewards_test::Coin;

constexpr Vector3 CoinAt{0, 0, 20};
constexpr Vector3 Away{0, 0, -50};

class CoinPickUpTest : public RewardTest {};

TEST_F(CoinPickUpTest, TheVehicleCollectsACoinAndItsPopUpShowsThenHides) {
    SetBalance(100);
    GameObject* coin = nullptr;
    BuildScene([&](auto&) { coin = Coin(CoinAt); });
    engine::Ref<GameObject> coinRef = coin;
    DriveTo(CoinAt);

    EXPECT_EQ(Balance(), 125);
    EXPECT_EQ(scene.counter->text, "125");
    EXPECT_EQ(scene.coinLabel->text, "125");
    EXPECT_TRUE(scene.coinPopUp->activeSelf());
    EXPECT_EQ(scene.coinPopUp->GetComponent<engine::Text>()->text, "+25");
    EXPECT_FALSE(coinRef);

    Step(50, 0.02);  // the pop-up's second
    EXPECT_FALSE(scene.coinPopUp->activeSelf());
    EXPECT_EQ(scene.coinPopUp->GetComponent<engine::Text>()->text, "");
    EXPECT_EQ(PassSounds(), 1u);
    EXPECT_EQ(Balance(), 125) << "the pop-up pays nothing of its own";
}

// Only the vehicle's solid body collects: not its detector trigger, nor another body.
TEST_F(CoinPickUpTest, OnlyTheVehiclesSolidBodyCollects) {
    SetBalance(0);
    GameObject* stranger = nullptr;
    BuildScene([&](rewards_test::RewardScene& s) {
        Coin(CoinAt);
        s.detector->SetActive(true);
        stranger = GameObject::Create("Stranger");
        stranger->AddComponent<engine::Rigidbody>()->SetKinematic(true);
        GameObject* body = GameObject::Create("Body", stranger);
        body->SetTag("Player");
        body->AddComponent<engine::BoxCollider>();
        stranger->transform().SetPosition(Away);
    });
    DriveTo(CoinAt + Vector3{0, 0, -5});  // the detector reaches the coin, the body does not
    stranger->transform().SetPosition(CoinAt);
    Step(1, 0.02);
    EXPECT_EQ(Balance(), 0);
    EXPECT_FALSE(scene.coinPopUp->activeSelf());
}

// A second coin within the pop-up's display pays again and starts the animation over, but the pop-up
// still ends on the first coin's schedule.
TEST_F(CoinPickUpTest, TwoCoinsInOnePopUpPayTwiceAndRestartItsAnimation) {
    SetBalance(0);
    BuildScene([&](auto&) {
        Coin(CoinAt);
        Coin(CoinAt + Vector3{0, 0, 10});
    });
    DriveTo(CoinAt);
    Step(25, 0.02);
    DriveTo(CoinAt + Vector3{0, 0, 10});
    EXPECT_EQ(Balance(), 50);
    EXPECT_EQ(scene.coinPopUp->GetComponent<engine::Animator>()->RebindCount(), 2);
    Step(25, 0.02);  // one second after the first coin
    EXPECT_FALSE(scene.coinPopUp->activeSelf());
    EXPECT_EQ(PassSounds(), 1u);
    EXPECT_EQ(scene.counter->text, "50");
}

TEST_F(CoinPickUpTest, PaymentSaturatesAtTheLargestBalance) {
    SetBalance(std::numeric_limits<int>::max() - 10);
    BuildScene([&](auto&) { Coin(CoinAt); });
    DriveTo(CoinAt);
    EXPECT_EQ(Balance(), std::numeric_limits<int>::max());
    EXPECT_EQ(scene.coinLabel->text, "2147483647");
}

TEST_F(CoinPickUpTest, CoinLabelShowsANegativeBalanceAsZero) {
    const struct {
        int balance;
        const char* shown;
    } cases[] = {{-5, "0"}, {0, "0"}, {1250, "1250"}};
    BuildScene();
    for (const auto& c : cases) {
        SetBalance(c.balance);
        scene.coinLabel->gameObject()->SetActive(false);
        scene.coinLabel->gameObject()->SetActive(true);
        EXPECT_EQ(scene.coinLabel->text, c.shown) << c.balance;
    }
}

TEST_F(CoinPickUpTest, ChestHolderNumbersItsChildrenInOrder) {
    ChestBoxController* holder = nullptr;
    Build([&] {
        GameObject* row = GameObject::Create("Chests");
        for (const char* name : {"Gold", "Silver", "Wood"})
            GameObject::Create(name, row);
        holder = row->AddComponent<ChestBoxController>();
    });
    Step();
    GameObject* row = holder->gameObject();
    ASSERT_EQ(holder->ChestBoxObj.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(row->Child(i)->name(), std::to_string(i));
        EXPECT_EQ(holder->ChestBoxObj[i].Get(), row->Child(i));
    }
}

}  // namespace
