/*
 * Drives the component lifecycle through whole frames and compares the callbacks heard with an
 * exact list. Recorder components append to one shared list, so a test builds a scene, steps some
 * frames and checks both which callbacks ran and their order across objects. Tests clear the list
 * between stages so that each expectation covers one stage. Frames of 0.001 s keep fixed steps out
 * of the expected lists.
 */
#include <gtest/gtest.h>

#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Shared by all Recorders, so entries of different objects keep their relative order.
std::vector<std::string> calls;

// Records every callback with its object's name.
class Recorder : public Component {
  public:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

  private:
    // The entry joins object name and callback, such as "A.Awake", so two Recorders on objects of
    // the same name could not be told apart.
    void Note(const char* what) { calls.push_back(gameObject()->name() + "." + what); }
};

// Only Update: the other phases must not visit it.
class UpdateOnly : public Component {
  public:
    int updates = 0;
    void Update() override { ++updates; }
};

class LifecycleTest : public EngineTest {
  protected:
    // The list outlives a test, while gtest makes a new fixture for each one, so clearing here
    // keeps a test from seeing its predecessor's entries.
    LifecycleTest() { calls.clear(); }
};

TEST_F(LifecycleTest, FirstFrameRunsPhasesInOrder) {
    Build([] { GameObject::Create("A")->AddComponent<Recorder>(); });
    // Awake and OnEnable have already run when Build returns; Start waits for the first frame.
    EXPECT_EQ(calls, (std::vector<std::string>{"A.Awake", "A.OnEnable"}));
    calls.clear();
    // A frame of 0.02 s is just long enough for one fixed step, and Start must come before even
    // that.
    Step(1, 0.02);
    EXPECT_EQ(calls, (std::vector<std::string>{"A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate"}));
}

TEST_F(LifecycleTest, SceneOrderIsDepthFirstInChildOrder) {
    Build([] {
        GameObject* root = GameObject::Create("R");
        // The children get their Recorders before the root does, so an order of creation would put
        // C1 first; the expected order puts R first.
        GameObject::Create("C1", root)->AddComponent<Recorder>();
        GameObject::Create("C2", root)->AddComponent<Recorder>();
        root->AddComponent<Recorder>();
        GameObject::Create("S")->AddComponent<Recorder>();
    });
    calls.clear();
    Step(1, 0.001);  // no fixed step in so short a frame
    std::vector<std::string> updates;
    for (auto& call : calls) {
        // The dot matters: without it "R.FixedUpdate" and "R.LateUpdate" would match as well.
        if (call.ends_with(".Update"))
            updates.push_back(call);
    }
    EXPECT_EQ(updates, (std::vector<std::string>{"R.Update", "C1.Update", "C2.Update", "S.Update"}));
}

// Hiding, disabling and destroying in the middle of the scene leave the others in scene order, and
// what shows again runs in its own place.
TEST_F(LifecycleTest, SceneOrderHoldsAcrossHidingDisablingAndDestroying) {
    std::vector<GameObject*> objects;
    Build([&] {
        for (const char* name : {"A", "B", "C", "D", "E"}) {
            objects.push_back(GameObject::Create(name));
            // The second component on each object shows later that disabling a Recorder leaves its
            // neighbour on the same object running.
            objects.back()->AddComponent<UpdateOnly>();
            objects.back()->AddComponent<Recorder>();
        }
    });
    Step(1, 0.001);
    objects[1]->SetActive(false);
    objects[2]->GetComponent<Recorder>()->SetEnabled(false);
    // Destruction takes effect at the end of a frame, so the next Step completes it before the
    // list is cleared.
    GameObject::Destroy(objects[3]);
    Step(1, 0.001);
    calls.clear();
    Step(1, 0.001);
    objects[1]->SetActive(true);
    objects[2]->GetComponent<Recorder>()->SetEnabled(true);
    Step(1, 0.001);
    std::vector<std::string> updates;
    for (auto& call : calls) {
        if (call.ends_with(".Update"))
            updates.push_back(call);
    }
    // The first two entries are the frame with B hidden, C's Recorder disabled and D gone; the
    // other four are the frame after B and C return, each between its old neighbours.
    EXPECT_EQ(updates, (std::vector<std::string>{"A.Update", "E.Update", "A.Update", "B.Update", "C.Update",
                                                 "E.Update"}));
    // One update for each of the four Step calls: only C's Recorder was disabled, never C itself.
    EXPECT_EQ(objects[2]->GetComponent<UpdateOnly>()->updates, 4);
}

TEST_F(LifecycleTest, InactiveObjectWakesAtFirstActivationWithItsSubtree) {
    GameObject* parent = nullptr;
    Build([&] {
        parent = GameObject::Create("P");
        parent->AddComponent<Recorder>();
        GameObject::Create("Child", parent)->AddComponent<Recorder>();
        // Deactivated inside the build, the parent has not been woken yet, so Awake is held back
        // for the child too.
        parent->SetActive(false);
    });
    Step(3);
    EXPECT_TRUE(calls.empty());
    parent->SetActive(true);
    // No Step lies between, so SetActive itself runs the callbacks. The parent finishes both of
    // its own before the child begins.
    EXPECT_EQ(calls, (std::vector<std::string>{"P.Awake", "P.OnEnable", "Child.Awake", "Child.OnEnable"}));
    calls.clear();
    parent->SetActive(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"P.OnDisable", "Child.OnDisable"}));
    calls.clear();
    parent->SetActive(true);  // no second Awake
    EXPECT_EQ(calls, (std::vector<std::string>{"P.OnEnable", "Child.OnEnable"}));
}

TEST_F(LifecycleTest, EnablingAComponentCallsOnEnableThenStartBeforeItsFirstUpdate) {
    Recorder* recorder = nullptr;
    Build([&] {
        recorder = GameObject::Create("A")->AddComponent<Recorder>();
        // Disabling the component, unlike deactivating its object, holds back OnEnable but not
        // Awake.
        recorder->SetEnabled(false);
    });
    EXPECT_EQ(calls, (std::vector<std::string>{"A.Awake"}));
    Step(2, 0.001);
    calls.clear();
    recorder->SetEnabled(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"A.OnEnable"}));
    Step(1, 0.001);
    // The list was not cleared after SetEnabled, so OnEnable is still its first entry. The three
    // short frames add up to 0.003 s, too little for a fixed step.
    EXPECT_EQ(calls, (std::vector<std::string>{"A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndReferencesReadMissing) {
    GameObject* object = nullptr;
    Build([&] {
        object = GameObject::Create("A");
        object->AddComponent<Recorder>();
        // B carries no Recorder, so the list holds A's callbacks alone and B's end is seen only
        // through its reference.
        GameObject::Create("B", object);
    });
    // This frame takes care of Start, which would otherwise show up in the list checked at the
    // end.
    Step();
    Ref<GameObject> ref(object);
    Ref<GameObject> child(object->Child(0));
    calls.clear();
    GameObject::Destroy(object);
    EXPECT_TRUE(ref);  // still there until the frame ends
    Step(1, 0.001);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(child);
    // The object still gets its full last frame; OnDisable and OnDestroy follow after LateUpdate.
    EXPECT_EQ(calls, (std::vector<std::string>{"A.Update", "A.LateUpdate", "A.OnDisable", "A.OnDestroy"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringAFrameStartsNextFrame) {
    class Spawner : public Component {
      public:
        void Update() override {
            // Without the flag every Update would add another Recorder, and the second frame would
            // report more than one.
            if (!spawned)
                gameObject()->AddComponent<Recorder>();
            spawned = true;
        }
        bool spawned = false;
    };
    Build([] { GameObject::Create("A")->AddComponent<Spawner>(); });
    Step(1, 0.001);
    // AddComponent woke and enabled the Recorder in the middle of Update, yet the LateUpdate of
    // that same frame passed it by.
    EXPECT_EQ(calls, (std::vector<std::string>{"A.Awake", "A.OnEnable"}));
    calls.clear();
    Step(1, 0.001);
    EXPECT_EQ(calls, (std::vector<std::string>{"A.Start", "A.Update", "A.LateUpdate"}));
}

TEST_F(LifecycleTest, FixedStepsFollowScaledTimeAndStopAtTimeScaleZero) {
    Build([] { GameObject::Create("A")->AddComponent<Recorder>(); });
    calls.clear();
    Step(10, 0.01);  // 0.1 s: five steps of 0.02 s
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "A.FixedUpdate"), 5);
    calls.clear();
    Time::SetTimeScale(0);
    Step(10, 0.01);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "A.FixedUpdate"), 0);
    // Scale zero stops the fixed steps only; Update still runs once for each of the ten frames.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "A.Update"), 10);
}

TEST_F(LifecycleTest, PhasesVisitOnlyComponentsThatOverrideThem) {
    UpdateOnly* counter = nullptr;
    Build([&] { counter = GameObject::Create("A")->AddComponent<UpdateOnly>(); });
    // Equality, not a bit test: a bit set for any other callback would fail here.
    EXPECT_EQ(Component::OverriddenCallbacks<UpdateOnly>(), static_cast<uint32_t>(kUpdate));
    Step(3);
    EXPECT_EQ(counter->updates, 3);
}

}  // namespace
