#include <gtest/gtest.h>

#include "engine/objects/ClassWide.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class Marker : public Component {};

class ObjectsTest : public EngineTest {};

TEST_F(ObjectsTest, ChildLookUpsReturnNoneOutOfRange) {
    GameObject* root = nullptr;
    Build([&] {
        root = GameObject::Create("Root");
        GameObject::Create("A", root);
        GameObject::Create("B", root);
    });
    EXPECT_EQ(root->Child(1)->name(), "B");
    EXPECT_EQ(root->Child(2), nullptr);
    EXPECT_EQ(root->Child(-1), nullptr);
    EXPECT_EQ(root->FindChild("A")->name(), "A");
    EXPECT_EQ(root->FindChild("Missing"), nullptr);
}

TEST_F(ObjectsTest, FindByTagAndTypeSeeActiveObjectsInSceneOrder) {
    Build([] {
        GameObject* hidden = GameObject::Create("Hidden");
        hidden->SetTag("Coin");
        hidden->AddComponent<Marker>();
        hidden->SetActive(false);
        GameObject* first = GameObject::Create("First");
        first->SetTag("Coin");
        first->AddComponent<Marker>();
        GameObject* second = GameObject::Create("Second", first);
        second->SetTag("Coin");
        second->AddComponent<Marker>();
    });
    auto coins = GameObject::FindGameObjectsWithTag("Coin");
    ASSERT_EQ(coins.size(), 2u);
    EXPECT_EQ(coins[0]->name(), "First");
    EXPECT_EQ(coins[1]->name(), "Second");
    EXPECT_EQ(GameObject::FindObjectOfType<Marker>()->gameObject()->name(), "First");
    EXPECT_EQ(GameObject::FindObjectsOfType<Marker>().size(), 2u);
    EXPECT_EQ(GameObject::FindWithTag("Nothing"), nullptr);
}

TEST_F(ObjectsTest, ActiveInHierarchyFollowsAncestors) {
    GameObject *parent = nullptr, *child = nullptr;
    Build([&] {
        parent = GameObject::Create("P");
        child = GameObject::Create("C", parent);
    });
    parent->SetActive(false);
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    child->SetParent(nullptr);
    EXPECT_TRUE(child->activeInHierarchy());
}

TEST_F(ObjectsTest, WorldPoseComposesThroughParentsAndKeepsWhenReparented) {
    GameObject *parent = nullptr, *child = nullptr;
    Build([&] {
        parent = GameObject::Create("P");
        child = GameObject::Create("C", parent);
    });
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetRotation(Quaternion::Euler(0, 90, 0));
    child->transform().SetLocalPosition({0, 0, 1});
    Vector3 world = child->transform().Position();
    EXPECT_NEAR(world.x, 11, 1e-4);
    EXPECT_NEAR(world.z, 0, 1e-4);
    child->SetParent(nullptr, true);
    EXPECT_NEAR(child->transform().Position().x, 11, 1e-4);
}

TEST_F(ObjectsTest, EulerAnglesRoundTrip) {
    for (Vector3 angles : {Vector3{10, 20, 30}, Vector3{0, 270, 0}, Vector3{45, 0, 350}}) {
        Vector3 back = Quaternion::Euler(angles).EulerAngles();
        EXPECT_NEAR(back.x, angles.x, 1e-3);
        EXPECT_NEAR(back.y, angles.y, 1e-3);
        EXPECT_NEAR(back.z, angles.z, 1e-3);
    }
}

ClassWide<int> counter{5};

TEST(ClassWideTest, NewRuntimeResetsClassWideMembers) {
    {
        HeadlessRuntime first;
        counter = 9;
        first.BuildScene([] {}, "One");
        first.BuildScene([] {}, "Two");  // survives a scene load
        EXPECT_EQ(counter, 9);
    }
    HeadlessRuntime second;
    EXPECT_EQ(counter, 5);
}

}  // namespace
