/*
 * Checks how game objects are found, parented, placed and stored. Most tests build a small scene
 * through the fixture and then query it directly; those on storage compare raw component addresses
 * to see how slots are laid out and reused. Removal is deferred, so tests that destroy a component
 * step a frame before looking at the result. The last test makes its own runtimes, since it is
 * about what a new runtime resets.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/objects/ClassWide.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Has no behaviour of its own; it gives the searches by type something to find.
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
        // Made first and given the same tag and component as the others, the hidden object would
        // lead every result if inactive objects were counted.
        GameObject* hidden = GameObject::Create("Hidden");
        hidden->SetTag("Coin");
        hidden->AddComponent<Marker>();
        hidden->SetActive(false);
        GameObject* first = GameObject::Create("First");
        first->SetTag("Coin");
        first->AddComponent<Marker>();
        // Second is a child of First, so the search must go down the hierarchy and list a parent
        // before its child.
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
    // The child's own flag is untouched by the parent's; only the combined state changes. That is
    // why detaching it is enough to make it active again.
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
    // A turn of 90 degrees about y carries the local offset (0, 0, 1) to (1, 0, 0); added to the
    // parent's (10, 0, 0) this gives x = 11 and z = 0.
    parent->transform().SetRotation(Quaternion::Euler(0, 90, 0));
    child->transform().SetLocalPosition({0, 0, 1});
    Vector3 world = child->transform().Position();
    EXPECT_NEAR(world.x, 11, 1e-4);
    EXPECT_NEAR(world.z, 0, 1e-4);
    // The world position must survive the detaching, so the local one has to be rewritten. Were
    // (0, 0, 1) kept as it was, x would become 0.
    child->SetParent(nullptr, true);
    EXPECT_NEAR(child->transform().Position().x, 11, 1e-4);
}

TEST_F(ObjectsTest, EulerAnglesRoundTrip) {
    // 270 and 350 must come back as they are, not as -90 and -10, so the angles returned lie in
    // the range from 0 up to 360.
    for (Vector3 angles : {Vector3{10, 20, 30}, Vector3{0, 270, 0}, Vector3{45, 0, 350}}) {
        Vector3 back = Quaternion::Euler(angles).EulerAngles();
        EXPECT_NEAR(back.x, angles.x, 1e-3);
        EXPECT_NEAR(back.y, angles.y, 1e-3);
        EXPECT_NEAR(back.z, angles.z, 1e-3);
    }
}

// A size no other component of these tests has, so its slots are this test's alone.
class Padded : public Component {
  public:
    std::array<std::byte, 333> bytes{};
};

// Builds a scene of `count` objects with one Padded each and returns the addresses as integers,
// which can still be compared after a later scene has replaced the components.
std::vector<std::uintptr_t> BuildPadded(HeadlessRuntime& headless, int count) {
    std::vector<std::uintptr_t> addresses;
    headless.BuildScene([&] {
        for (int i = 0; i < count; ++i)
            addresses.push_back(
                reinterpret_cast<std::uintptr_t>(GameObject::Create("P")->AddComponent<Padded>()));
    });
    return addresses;
}

TEST_F(ObjectsTest, ComponentsMadeInTurnSitSideBySideAndAReloadLaysThemOutInOrderAgain) {
    const auto first = BuildPadded(headless(), 100);
    // The first gap serves as the measure for all the others, so the slot size need not be known
    // here.
    for (size_t i = 1; i < first.size(); ++i)
        ASSERT_EQ(first[i] - first[i - 1], first[1] - first[0]) << "component " << i;
    // A gap smaller than the type would mean that neighbours overlap.
    EXPECT_GE(first[1] - first[0], sizeof(Padded));
    // A scene is built before the one it replaces is freed, so it is the third scene that finds the first
    // one's slots free: it must be laid out in them in the same order, not scattered over them.
    BuildPadded(headless(), 100);
    // Compares the whole list in order, so the same slots handed out in another order would fail
    // too.
    EXPECT_EQ(BuildPadded(headless(), 100), first);
}

TEST_F(ObjectsTest, ComponentsOfAnySizeAndAlignmentLiveAndDie) {
    // Needs more than the usual alignment of heap memory, so the storage has to respect the
    // alignment of the type and not just its size.
    class alignas(64) Aligned : public Component {
      public:
        float lanes[16] = {};
    };
    class Large : public Component {
      public:
        std::array<std::byte, 4096> bytes{};
    };
    GameObject* object = nullptr;
    Build([&] { object = GameObject::Create("Holder"); });
    Aligned* aligned = object->AddComponent<Aligned>();
    Large* large = object->AddComponent<Large>();
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(aligned) % 64, 0u);
    // Touches the very end of the component, which has to lie inside its own slot.
    large->bytes.back() = std::byte{1};
    GameObject::Destroy(aligned);
    GameObject::Destroy(large);
    // Destroy only marks the components; they leave the object's list when the frame ends.
    Step();
    EXPECT_EQ(object->Components().size(), 0u);
}

TEST_F(ObjectsTest, AReferenceToADestroyedComponentStaysMissingWhenANewOneTakesItsMemory) {
    // A size of its own keeps other components out of the slot, so the next one made can be
    // expected to take it.
    class OfItsOwnSize : public Component {
      public:
        std::array<std::byte, 555> bytes{};
    };
    GameObject* object = nullptr;
    Build([&] { object = GameObject::Create("Holder"); });
    Ref<OfItsOwnSize> old(object->AddComponent<OfItsOwnSize>());
    OfItsOwnSize* oldAddress = old.Get();
    GameObject::Destroy(old.Get());
    // The slot is not free before the frame ends; adding the new component earlier would give it
    // another address.
    Step();
    Ref<OfItsOwnSize> fresh(object->AddComponent<OfItsOwnSize>());
    EXPECT_EQ(fresh.Get(), oldAddress);  // the slot was reused
    // Both references lead to the same address, so an address alone cannot decide whether the old
    // one is still valid.
    EXPECT_FALSE(old);
    EXPECT_TRUE(fresh);
}

ClassWide<int> counter{5};

// A plain TEST without the fixture, because the inner scope has to end the first runtime before
// the second one is made.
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
