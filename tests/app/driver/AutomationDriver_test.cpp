/*
 * Sends one-line text commands to an AutomationDriver on a headless runtime and checks the JSON
 * answers along with the engine state they leave. DriverTest builds a small scene before a test
 * runs; its Run parses an answer, and Error also expects a refusal and hands back the text. No
 * frame passes unless a command steps it, so the tests count frames exactly and rely on the order
 * of their commands. DriverScriptTest goes on to whole scripts, where exit status, answer lines
 * and error lines must agree. A separate test swaps in a store that never saves, to see a write
 * refused after it was made in memory.
 */
#include "app/driver/AutomationDriver.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/driver/CommandWords.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Rendering.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "engine/ui/Widgets.h"
#include "platform/ads_sdk/AdService.h"
#include "platform/analytics_sdk/Analytics.h"
#include "support/GameFixture.h"
#include "support/SpecialFiles.h"

using namespace engine;
using nlohmann::json;
using ::testing::HasSubstr;

namespace {

// Shows its target once game time reaches `seconds`.
class ShowLater : public Behaviour {
  public:
    // Update does nothing while this is empty, so the component can be added first and given its
    // target afterwards.
    Ref<GameObject> target;
    // At the default 60 frames a second and normal time scale, 0.5 is reached after about 30
    // frames.
    double seconds = 0.5;
    void Update() override {
        // There is no "done" flag: once the time is reached the target is shown again on each
        // later frame. A test that hides the target must also move `seconds` ahead, or the next
        // frame brings it back.
        if (target && Time::GameTime() >= seconds)
            target->SetActive(true);
    }
};

// The game's own way out: asks the runtime to quit when P is pressed.
class QuitOnP : public Behaviour {
  public:
    void Update() override {
        // GetKeyDown holds just for the frame in which the key goes down, so a `key P` command
        // takes effect on the first frame stepped after it.
        if (Input::GetKeyDown(Key::P))
            Device::Quit();
    }
};

// GoogleTest makes a new fixture for each test, so the scene, the clock and what the driver
// remembers of logs already read start afresh. The base class is constructed first, which lets the
// `driver` member take headless() in its initialiser.
class DriverTest : public GameTest {
  protected:
    // Null until BuildCanvas runs. It points into the first scene, so it must not be used once a
    // test has loaded another one.
    GameObject* panel = nullptr;
    driver::AutomationDriver driver{headless()};

    // A bare widget has a place but nothing drawn; what it can do depends on the components the
    // caller adds.
    GameObject* Widget(const std::string& name, GameObject* parent) {
        GameObject* object = GameObject::Create(name, parent);
        object->AddComponent<RectTransform>();
        return object;
    }
    // The image matters as much as the button: a tap is refused when there is no image that takes
    // taps, as Decor shows.
    GameObject* ButtonAt(const std::string& name, GameObject* parent) {
        GameObject* object = Widget(name, parent);
        object->AddComponent<Image>();
        object->AddComponent<Button>();
        return object;
    }
    // Siblings made later are drawn over earlier ones, so the order of creation here decides what
    // could cover what. The names and values are repeated in the expected answers of the tests
    // below.
    void BuildCanvas() {
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<RectTransform>()->Stretch();
        // The other widgets crowd the centre; Play and the panel stand clear of them.
        GameObject* play = ButtonAt("Play", canvas);
        play->GetComponent<RectTransform>()->anchoredPosition = {-400, 0};
        // The caption lies right over the centre of Play, where a tap lands, so a tap that works
        // also proves that a button's own child does not count as a cover.
        Widget("Caption", play)->AddComponent<Text>()->text = "PLAY";
        // Locked and Decor each break one condition for a tap and keep the others, so each refusal
        // can be told from the rest.
        ButtonAt("Locked", canvas)->GetComponent<Button>()->interactable = false;
        ButtonAt("Decor", canvas)->GetComponent<Image>()->raycastTarget = false;
        Widget("Label", canvas)->AddComponent<Text>()->text = "Level 3";
        panel = Widget("Panel", canvas);
        panel->GetComponent<RectTransform>()->anchoredPosition = {400, 0};
        Widget("Title", panel)->AddComponent<Text>()->text = "Hello";
        ButtonAt("Close", panel);
        // Hidden through the parent alone: Title and Close keep activeSelf true while their active
        // state is false, and both become active as soon as the panel is shown.
        panel->SetActive(false);
        // The listener reads `panel` through the fixture when the click comes, which gives the tap
        // tests a visible effect to check.
        play->GetComponent<Button>()->onClick.AddListener([this] { panel->SetActive(true); });
        auto* bar = Widget("Bar", canvas)->AddComponent<Image>();
        // 0.25 and 0.5 are exact in binary, so the float values equal the JSON numbers they are
        // compared with, without a tolerance.
        bar->fillAmount = 0.25f;
        bar->color = {1, 0.5f, 0, 0.25f};
        Widget("Volume", canvas)->AddComponent<Slider>()->SetValue(0.5f);
        // Three siblings share one name to exercise the index suffix, which counts from 0: plain
        // `Item` is "first", `Item#2` is "third" and `Item#3` does not exist.
        for (const char* text : {"first", "second", "third"})
            Widget("Item", canvas)->AddComponent<Text>()->text = text;
    }
    // The crate has a rigidbody and starts to fall once frames pass. Tests that expect it at
    // height 10 must not step first.
    void BuildCrate() {
        GameObject* crate = GameObject::Create("Crate");
        crate->transform().SetPosition({0, 10, 0});
        crate->transform().SetEulerAngles({0, 90, 0});
        crate->AddComponent<BoxCollider>();
        crate->AddComponent<Rigidbody>();
        crate->AddComponent<Renderer>()->SetSharedMaterial(Material::Make("Wood", Color::White()));
        // The lid sits on the axis the crate is turned about, so the turn does not move it. Its
        // world position is 10 + 1 = 11 in height, which shows that `get` answers world and not
        // local coordinates.
        GameObject::Create("Lid", crate)->transform().SetLocalPosition({0, 1, 0});
    }
    void SetUp() override {
        Build([&] {
            BuildCanvas();
            BuildCrate();
            // The space in the name makes a path that has to be quoted in a command.
            GameObject::Create("Main Camera");
            GameObject::Create("Quitter")->AddComponent<QuitOnP>();
        });
        // Registered after the test scene, so it gets index 1 and the build list holds two scenes.
        // Its single object has a name the first scene lacks, which tells the two apart after a
        // load.
        runtime().scenes().Register("Garage", [](SceneBuild&) { GameObject::Create("Lift"); });
    }

    // Parsing throws on text that is not valid JSON, so each call also checks the form of the
    // answer.
    json Run(std::string_view line) { return json::parse(driver.Execute(line)); }
    // A wrong `ok` is recorded as a failure but does not end the test. An answer without an error
    // text gives an empty string, which then fails the caller's comparison.
    std::string Error(std::string_view line) {
        json reply = Run(line);
        EXPECT_EQ(reply["ok"], false) << line;
        return reply.value("error", "");
    }
};

// The rows share one scene and run in order: GameEconomy reads 0, is set to -500 and then reads
// -500. Moving a row can change what a later one should answer.
TEST_F(DriverTest, CommandsAnswerTheirFields) {
    struct Case {
        const char* command;
        const char* answer;
    } cases[] = {
        {"scene", R"({"ok":true,"scene":"Test","index":0,"loads":1})"},
        {"get Canvas/Label",
         R"({"ok":true,"active":true,"activeSelf":true,"text":"Level 3","position":[0,0,0],"rotation":[0,0,0]})"},
        {"get Canvas/Panel/Title",
         R"({"ok":true,"active":false,"activeSelf":true,"text":"Hello","position":[0,0,0],"rotation":[0,0,0]})"},
        {"get Canvas/Bar",
         R"({"ok":true,"active":true,"activeSelf":true,"fill":0.25,"color":[1,0.5,0,0.25],"position":[0,0,0],"rotation":[0,0,0]})"},
        {"get Canvas/Volume",
         R"({"ok":true,"active":true,"activeSelf":true,"value":0.5,"position":[0,0,0],"rotation":[0,0,0]})"},
        {"get Canvas/Locked",
         R"({"ok":true,"active":true,"activeSelf":true,"fill":1,"color":[1,1,1,1],"interactable":false,"position":[0,0,0],"rotation":[0,0,0]})"},
        // The crate's turn comes back from its physics body, rounded to the nearest float on the way.
        {"get Crate",
         R"({"ok":true,"active":true,"activeSelf":true,"position":[0,10,0],"rotation":[0,90.00001,0],"material":"Wood"})"},
        {"get Crate/Lid",
         R"({"ok":true,"active":true,"activeSelf":true,"position":[0,11,0],"rotation":[0,90.00001,0]})"},
        {"get Canvas/Item",
         R"({"ok":true,"active":true,"activeSelf":true,"text":"first","position":[0,0,0],"rotation":[0,0,0]})"},
        {"get Canvas/Item#2",
         R"({"ok":true,"active":true,"activeSelf":true,"text":"third","position":[0,0,0],"rotation":[0,0,0]})"},
        {R"(get "Main Camera")",
         R"({"ok":true,"active":true,"activeSelf":true,"position":[0,0,0],"rotation":[0,0,0]})"},
        {"pref int GameEconomy", R"({"ok":true,"key":"GameEconomy","value":0})"},
        {"setpref int GameEconomy -500", R"({"ok":true,"key":"GameEconomy","value":-500})"},
        {"pref int GameEconomy", R"({"ok":true,"key":"GameEconomy","value":-500})"},
        {R"(setpref string Name "Ann \"Lee\"")", R"({"ok":true,"key":"Name","value":"Ann \"Lee\""})"},
        {"pref string Name", R"({"ok":true,"key":"Name","value":"Ann \"Lee\""})"},
        {"input throttle 0.3", R"({"ok":true,"axis":"Throttle","value":0.3})"},
        {"input Steer -1", R"({"ok":true,"axis":"Steer","value":-1})"},
        {R"(input "Mouse X" 7.5)", R"({"ok":true,"axis":"Mouse X","value":7.5})"},
        {"key escape", R"({"ok":true,"key":"Escape"})"},
        {"teleport Crate 1 2.5 -3", R"({"ok":true,"position":[1,2.5,-3]})"},
    };
    // Both sides are compared as parsed JSON, so the order of fields does not matter, but a field
    // too many or too few fails the row.
    for (const Case& test : cases)
        EXPECT_EQ(Run(test.command), json::parse(test.answer)) << test.command;

    // An answer could merely echo its command; these lines ask the engine itself. The axis typed
    // as `throttle` was stored under "Throttle", and Mouse X keeps 7.5, beyond the range of 1 that
    // the steering axis is held to.
    EXPECT_EQ(Prefs::GetInt("GameEconomy"), -500);
    EXPECT_FLOAT_EQ(Input::GetAxis("Throttle"), 0.3f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 7.5f);
}

TEST_F(DriverTest, TapClicksOnlyAButtonThatCanBeTappedAndSaysWhyNot) {
    EXPECT_THAT(Error("tap Canvas/Locked"), HasSubstr("Locked is not interactable"));
    EXPECT_THAT(Error("tap Canvas/Decor"), HasSubstr("Decor has no image that takes taps"));
    EXPECT_THAT(Error("tap Canvas/Label"), HasSubstr("Label has no button"));
    // Close is active in itself; the hidden panel above it is what stops the tap.
    EXPECT_THAT(Error("tap Canvas/Panel/Close"), HasSubstr("Close is not active"));

    EXPECT_EQ(Run("tap Canvas/Play"), json::parse(R"({"ok":true})"));
    // No frame was stepped in between: the click listener ran inside the tap command. That is also
    // why Close can be tapped on the next line.
    EXPECT_TRUE(panel->activeInHierarchy());
    EXPECT_EQ(Run("tap Canvas/Panel/Close")["ok"], true);
}

TEST_F(DriverTest, TapRefusesAButtonThatAnotherWidgetTakingTapsCoversAtItsCentre) {
    GameObject* canvas = HeadlessRuntime::FindPath("Canvas");
    // Drawn over everything but takes no taps, as a vignette would.
    GameObject* shade = Widget("Shade", canvas);
    // Stretched to fill the canvas, the shade lies over the centre of Play like the two covers
    // below.
    shade->GetComponent<RectTransform>()->Stretch();
    shade->AddComponent<Image>()->raycastTarget = false;
    // Made after Play under the same canvas, so it is drawn above it; its image takes taps by
    // default.
    GameObject* loading = Widget("Loading", canvas);
    loading->GetComponent<RectTransform>()->Stretch();
    loading->AddComponent<Image>();
    // A canvas made first but sorted above the others covers them too.
    GameObject* overlay = GameObject::Create("Overlay");
    // The sorting order, not the place in the hierarchy, puts this whole canvas above the first
    // one.
    overlay->AddComponent<Canvas>()->sortingOrder = 1;
    overlay->AddComponent<RectTransform>()->Stretch();
    GameObject* sheet = Widget("Sheet", overlay);
    sheet->GetComponent<RectTransform>()->Stretch();
    sheet->AddComponent<Image>();
    // Hidden for now, so that the first refusal can have no cover but Loading. The two are swapped
    // later for the same reason.
    overlay->SetActive(false);

    // The answer names Loading although the shade is over Play as well, so widgets that take no
    // taps are passed over.
    EXPECT_EQ(Error("tap Canvas/Play"), "Play is covered by Loading");
    // A refused tap must not reach the click listener.
    EXPECT_FALSE(panel->activeInHierarchy());

    loading->SetActive(false);
    overlay->SetActive(true);
    EXPECT_EQ(Error("tap Canvas/Play"), "Play is covered by Sheet");

    // Its own caption, which takes taps, is part of the button.
    overlay->SetActive(false);
    // The shade is still active here, so this success also shows that it never blocked anything.
    EXPECT_EQ(Run("tap Canvas/Play")["ok"], true);
    EXPECT_TRUE(panel->activeInHierarchy());
}

TEST_F(DriverTest, StepAndRunAdvanceRealTimeAndGameTimeFollowsTheScale) {
    // Half speed makes the two clocks differ, so an answer that mixed them up would fail.
    Time::SetTimeScale(0.5);
    EXPECT_EQ(Run("step 30"), json::parse(R"({"ok":true,"frames":30})"));
    EXPECT_EQ(Run("step 2 0.1"), json::parse(R"({"ok":true,"frames":2})"));
    // 30 frames of 1/60 s and 2 of 0.1 s make 0.5 + 0.2 = 0.7 s of real time; at half speed that
    // is 0.35 s of game time, over 32 frames.
    EXPECT_EQ(Run("time"),
              json::parse(R"({"ok":true,"timeScale":0.5,"gameTime":0.35,"realTime":0.7,"frame":32})"));
    // The length is in real seconds: 1.5 × 60 = 90 frames, whatever the time scale. Added to the
    // 32 before, they give the 122 checked at the end.
    EXPECT_EQ(Run("run 1.5"), json::parse(R"({"ok":true,"frames":90})"));
    EXPECT_EQ(Run("step 0"), json::parse(R"({"ok":true,"frames":0})"));
    EXPECT_EQ(Time::FrameCount(), 122);
}

TEST_F(DriverTest, UntilStepsUntilTheStateHoldsAndTimesOutInFramesEvenWhenPaused) {
    auto* timer = GameObject::Create("Timer")->AddComponent<ShowLater>();
    timer->target = panel;

    json shown = Run("until Canvas/Panel/Title active 2");
    ASSERT_EQ(shown["ok"], true);
    // The timer fires at 0.5 s of game time, which is 30 frames of 1/60 s. Adding up 1/60 in
    // floating point can land just short of or past it, hence the one frame of tolerance.
    EXPECT_NEAR(shown["frames"].get<int>(), 30, 1);
    // The state is tested before the first step, so a wait that is already met costs no frame.
    EXPECT_EQ(Run("until Canvas/Panel active"), json::parse(R"({"ok":true,"frames":0})"));

    long long before = Time::FrameCount();
    EXPECT_EQ(Error("until Canvas/Panel inactive 0.5"),
              "timed out after 0.5 s: Canvas/Panel is still active");
    // 0.5 s of timeout is 30 frames at 60 a second, and the wait must use them all before it gives
    // up.
    EXPECT_EQ(Time::FrameCount() - before, 30);
    // Unlike `get`, a missing object is not refused at once: it might still be created, so the
    // wait goes on to the timeout and then says what was lacking.
    EXPECT_EQ(Error("until Nowhere active 0.1"), "timed out after 0.1 s: no object at Nowhere");

    // A paused game still ends the wait: the timeout counts frames, not game time.
    panel->SetActive(false);
    // Set ahead of the current time while no frame passes, or the timer would show the panel again
    // on the next Update. With the scale at 0 the moment 0.1 s ahead never comes.
    timer->seconds = Time::GameTime() + 0.1;
    Time::SetTimeScale(0);
    EXPECT_EQ(Error("until Canvas/Panel active 1"), "timed out after 1 s: Canvas/Panel is still inactive");
}

TEST_F(DriverTest, UntilWaitsForALogLineMeetingEachLineOnce) {
    class LogLater : public Behaviour {
      public:
        void Update() override {
            // Two lines exactly ten frames apart, both holding the same words, so a line counted
            // twice would show up as a wait of 0 frames.
            if (Time::FrameCount() == 10 || Time::FrameCount() == 20)
                Log::Info("level loaded after " + std::to_string(Time::FrameCount()) + " frames");
        }
    };
    GameObject::Create("Logger")->AddComponent<LogLater>();

    // Counted from the start of the wait: frame 10 is ten frames away, and the second line at
    // frame 20 is ten more. The timeout of 1 s leaves room for 60.
    EXPECT_EQ(Run("until log \"level loaded\" 1")["frames"], 10);
    // The line met is used up: the second wait needs the second line.
    EXPECT_EQ(Run("until log loaded 1")["frames"], 10);
    EXPECT_EQ(Error("until log loaded 0.5"), R"(timed out after 0.5 s: no log line holds "loaded")");

    // A line logged by a command itself is met at once; `log` still reports it, then nothing is left.
    Log::Info("paused");
    EXPECT_EQ(Run("until log paused"), json::parse(R"({"ok":true,"frames":0})"));
    Log::Info("paused");
    // The first "paused" was used up by the wait above, the second by no wait yet. Reading the log
    // with this command uses it up for later waits too.
    EXPECT_THAT(Run("log")["log"].dump(), HasSubstr("paused"));
    // With a timeout of 0 the wait can be met just by what is there already.
    EXPECT_THAT(Error("until log paused 0"), HasSubstr("no log line holds"));
}

TEST_F(DriverTest, UntilWaitsForAStoredValueAndSaysWhatIsStoredOnATimeout) {
    class PayLater : public Behaviour {
      public:
        void Update() override {
            // The two values arrive on different frames, so each wait has its own count: 5 frames
            // to the first and 3 more, from 5 to 8, to the second.
            if (Time::FrameCount() == 5)
                Prefs::SetInt("GameEconomy", 1200);
            if (Time::FrameCount() == 8)
                Prefs::SetString("Name", "Ann Lee");
        }
    };
    GameObject::Create("Payer")->AddComponent<PayLater>();

    EXPECT_EQ(Run("until pref GameEconomy 0"), json::parse(R"({"ok":true,"frames":0})"));  // absent reads 0
    EXPECT_EQ(Run("until pref GameEconomy 1200 1")["frames"], 5);
    // The quotes keep the name with its space as one word; without them `Lee` would be read as the
    // timeout.
    EXPECT_EQ(Run(R"(until pref Name "Ann Lee" 1)")["frames"], 3);

    // A stored whole number is shown bare and stored text in quotes, so the reader can tell 1200
    // from "1200".
    EXPECT_EQ(Error("until pref GameEconomy 99 0.1"), "timed out after 0.1 s: GameEconomy is 1200");
    EXPECT_EQ(Error("until pref Name Bob 0.1"), R"(timed out after 0.1 s: Name is "Ann Lee")");
    // An absent key matches 0 but no other number, and the timeout says that it is absent instead
    // of showing it as 0.
    EXPECT_EQ(Error("until pref Missing 1 0"), "timed out after 0 s: Missing is not set");
}

TEST_F(DriverTest, LoadReplacesTheSceneByNameOrIndex) {
    // `loads` is 2 because building the first scene counted as load 1.
    EXPECT_EQ(Run("load Garage"), json::parse(R"({"ok":true,"scene":"Garage","index":1,"loads":2})"));
    // The new objects are found without a step, so the load is complete when its answer is given.
    EXPECT_EQ(Run("get Lift")["ok"], true);
    EXPECT_THAT(Error("get Crate"), HasSubstr("no object at Crate"));
    EXPECT_EQ(Run("load 0"), json::parse(R"({"ok":true,"scene":"Test","index":0,"loads":3})"));
    EXPECT_EQ(Error("load Nope"), "unknown scene: Nope");
    // Indices count from 0, so with two scenes the last valid one is 1.
    EXPECT_EQ(Error("load 2"), "no scene at index 2 (the build list has 2)");
    EXPECT_EQ(Error("load -1"), "no scene at index -1 (the build list has 2)");
    // The three refused loads left the scene alone. They were not counted either: the reload below
    // answers 4, one more than the 3 before them.
    EXPECT_EQ(Run("scene")["scene"], "Test");
    EXPECT_EQ(Run("load Test")["loads"], 4);  // a reload of the same scene still counts
}

TEST_F(DriverTest, LogEventsAndAdsAnswerOnlyWhatIsNewSinceTheLastAsk) {
    Log::Info("hello");
    Log::Error("broken");
    platform::analytics::Analytics::Instance().SendProgressionEvent(
        platform::analytics::ProgressionStatus::Start, "level_1");
    platform::ads::AdService::Instance().Initialize([] {});

    json log = Run("log")["log"];
    // Looked for as a substring, since other lines may share the log. This works on the dumped
    // text because the JSON library sorts keys and puts no spaces between them.
    EXPECT_THAT(log.dump(), HasSubstr(R"({"channel":"info","line":"hello"})"));
    EXPECT_THAT(log.dump(), HasSubstr(R"({"channel":"error","line":"broken"})"));
    json events = Run("events")["events"];
    // Stops the test here on a wrong count, so the indexing below has an entry to read. The ads
    // are guarded the same way.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["status"], "Start");
    EXPECT_EQ(events[0]["text"], "level_1");
    json ads = Run("ads")["ads"];
    ASSERT_FALSE(ads.empty());
    EXPECT_EQ(ads[0]["action"], "Initialize");

    // Each of these commands answers in a field of its own name, so one word serves as both. A
    // second ask gives an empty array, not an error or a missing field.
    for (const char* command : {"log", "events", "ads"})
        EXPECT_EQ(Run(command)[command], json::array()) << command;
}

TEST_F(DriverTest, TeleportedBodyFallsFromItsNewPlace) {
    ASSERT_EQ(Run("teleport Crate 50 20 0")["ok"], true);
    // 30 frames are half a second. With gravity near 9.8 that is a fall of about 1.2, from 20 to
    // about 18.8, well inside the bounds below; a body still simulated at its old place would be
    // near 0 across and 10 high.
    Run("step 30");
    json position = Run("get Crate")["position"];
    EXPECT_NEAR(position[0].get<double>(), 50, 0.01);
    EXPECT_LT(position[1].get<double>(), 20);
    EXPECT_GT(position[1].get<double>(), 17);
}

TEST_F(DriverTest, AutopilotAndOtherCommandsComeFromRegisteredHandlers) {
    // Autopilot is a word the driver knows even with no handler, so the refusal differs from that
    // of an unknown command.
    EXPECT_EQ(Error("autopilot on"), "autopilot is not available in this scene");

    std::vector<std::string> calls;
    // The handler gets the words after the command name, so arguments[0] is "on". It writes to
    // `calls` by reference and is unregistered before the test ends.
    ASSERT_TRUE(driver.RegisterCommand("autopilot", [&](const driver::Arguments& arguments) {
        calls.push_back(arguments[0]);
        return driver::Reply::Ok({{"autopilot", arguments[0]}});
    }));
    EXPECT_EQ(Run("autopilot on"), json::parse(R"({"ok":true,"autopilot":"on"})"));
    EXPECT_EQ(Error("autopilot sideways"), "usage: autopilot on|off");
    EXPECT_EQ(Error("autopilot"), "usage: autopilot on|off");
    // The two calls with wrong words never reached the handler: its usage is checked first, so it
    // can read arguments[0] without a check of its own.
    EXPECT_EQ(calls, std::vector<std::string>{"on"});

    // Registration answers false for a name that a built-in command holds, and below for one with
    // a space, which could never be typed as a single command word.
    EXPECT_FALSE(
        driver.RegisterCommand("step", [](const driver::Arguments&) { return driver::Reply::Ok(); }));
    EXPECT_FALSE(
        driver.RegisterCommand("two words", [](const driver::Arguments&) { return driver::Reply::Ok(); }));
    // Three ways for a handler to fail. A returned error and a thrown CommandError reach the
    // script with their text unchanged; other exceptions are caught too, and marked as internal.
    driver.RegisterCommand("refuse",
                           [](const driver::Arguments&) { return driver::Reply::Error("no fuel"); });
    driver.RegisterCommand("complain", [](const driver::Arguments&) -> driver::Reply {
        throw driver::CommandError("flat tyre");
    });
    driver.RegisterCommand(
        "crash", [](const driver::Arguments&) -> driver::Reply { throw std::runtime_error("engine fire"); });
    EXPECT_EQ(Error("refuse"), "no fuel");
    EXPECT_EQ(Error("complain"), "flat tyre");
    EXPECT_EQ(Error("crash"), "internal error: engine fire");

    driver.UnregisterCommand("autopilot");
    EXPECT_EQ(Error("autopilot off"), "autopilot is not available in this scene");
}

TEST_F(DriverTest, BadInputIsAnErrorObjectAndChangesNothing) {
    // Several rows sit just past a limit: 2147483648 is one more than a 32-bit int holds, 1e39
    // fits a double but not a float, and 1e999 does not fit a double. `run 1e300` is a valid
    // number whose count of frames is too large.
    struct Case {
        const char* command;
        const char* error;
    } cases[] = {
        {"frobnicate", "unknown command: frobnicate"},
        {"Scene", "unknown command: Scene"},
        {R"("")", "unknown command: "},
        {"get Canvas/Nope", "no object at Canvas/Nope"},
        {"get Canvas/Item#3", "no object at Canvas/Item#3"},
        {"get", "usage: get PATH"},
        {"scene now", "usage: scene"},
        {"teleport Crate 1 2", "usage: teleport PATH X Y Z"},
        {"teleport Crate 1 2 3 4", "usage: teleport PATH X Y Z"},
        {"teleport Crate x 2 3", R"(X is not a number: "x")"},
        {"teleport Crate 1 2 1e39", R"(Z is out of range: "1e39")"},
        {"teleport Nowhere 1 2 3", "no object at Nowhere"},
        {"step ten", R"(N is not a whole number: "ten")"},
        {"step 1.5", R"(N is not a whole number: "1.5")"},
        {"step 5x", R"(N is not a whole number: "5x")"},
        {"step +5", R"(N is not a whole number: "+5")"},
        {"step 99999999999", R"(N is out of range: "99999999999")"},
        {"step -1", "N must not be negative"},
        {"step 1 nan", R"(DT must be a finite number: "nan")"},
        {"step 1 inf", R"(DT must be a finite number: "inf")"},
        {"step 1 -infinity", R"(DT must be a finite number: "-infinity")"},
        {"step 1 0", "DT must be greater than 0"},
        {"step 1 1/60", R"(DT is not a number: "1/60")"},
        {"step 1 0.1 2", "usage: step N [DT]"},
        {"run 1e999", R"(SECONDS is out of range: "1e999")"},
        {"run 1e300", "too long: more than 2147483647 frames"},
        {"run -2", "SECONDS must not be negative"},
        {"until Canvas/Panel open", R"(state must be active or inactive, got "open")"},
        {"until Canvas/Panel active soon", R"(TIMEOUT is not a number: "soon")"},
        {"until Canvas/Panel active 1 2", "usage: until PATH active|inactive [TIMEOUT]"},
        {"until log a 1 2", "usage: until log TEXT [TIMEOUT]"},
        {"until pref GameEconomy", "usage: until pref KEY VALUE [TIMEOUT]"},
        {"until pref K 1 -1", "TIMEOUT must not be negative"},
        {"until", "usage: until PATH active|inactive [TIMEOUT], until log TEXT [TIMEOUT] or until pref"},
        {"key Banana", "unknown key: Banana"},
        {"input steer 1.5", "steer must be between -1 and 1"},
        {"input throttle -0.1", "throttle must be between 0 and 1"},
        {"input Horizontal nan", R"(VALUE must be a finite number: "nan")"},
        {"setpref int K 12abc", R"(VALUE is not a whole number: "12abc")"},
        {"setpref int K 2147483648", R"(VALUE is out of range: "2147483648")"},
        {"setpref float K 1", R"(type must be int or string, got "float")"},
        {"pref int", "usage: pref int|string KEY"},
        {R"(get "Canvas)", "unterminated quote"},
        {R"(get "Canvas"/Play)", "a closing quote must end its word"},
        {"get \xff\xfe", "no object at "},
    };
    // Some rows give just the start of a message. For the last row the parse in Error matters
    // most: raw bytes that are not UTF-8 would make the answer invalid JSON.
    for (const Case& test : cases)
        EXPECT_THAT(Error(test.command), HasSubstr(test.error)) << test.command;

    // The rows share one scene, so a single refused command that had acted before its check would
    // show here: a step taken, a key stored, an axis moved or a crate put at its first two
    // coordinates.
    EXPECT_EQ(Time::FrameCount(), 0);
    EXPECT_FALSE(Prefs::HasKey("K"));
    EXPECT_EQ(Input::GetAxis("Steer"), 0.0f);
    EXPECT_EQ(Run("get Crate")["position"], json::parse("[0,10,0]"));
}

TEST_F(DriverTest, ErrorsShowScriptTextEscapedAndCutToAReadableLength) {
    // 1 << 20 is 1048576 characters, the length the shortened messages must still report.
    const std::string longWord(1 << 20, 'a');
    // The leading one-byte letter shifts the two-byte accents to odd offsets: 1 + 31 × 2 = 63
    // bytes fit, and the next accent would straddle the limit of 64. The whole is 1 + 40 × 2 = 81
    // bytes.
    std::string accents = "a";
    for (int i = 0; i < 40; ++i)
        accents += "\u00e9";
    // Held as strings with a length because the first command contains a zero byte, at which a
    // plain C string would end. Its length of 18 is therefore given by hand and must follow any
    // change to the text.
    struct Case {
        std::string command;
        std::string error;
    } cases[] = {
        {std::string("get Canvas/\0Play/x", 18), R"(no object at Canvas/\x00Play/x)"},
        {"frob\x1b[2J\x7f", R"(unknown command: frob\x1b[2J\x7f)"},
        {R"(step "4\"2")", R"(N is not a whole number: "4\"2")"},
        {"get " + longWord, "no object at " + std::string(64, 'a') + "… (1048576 bytes)"},
        {"step " + longWord,
         R"(N is not a whole number: ")" + std::string(64, 'a') + R"(…" (1048576 bytes))"},
        // Cut before a whole character, never inside one.
        {"key " + accents, "unknown key: " + accents.substr(0, 63) + "… (81 bytes)"},
    };
    // The command is cut in the failure message, or a failing row would print a megabyte.
    for (const Case& test : cases)
        EXPECT_EQ(Error(test.command), test.error) << test.command.substr(0, 40);
}

// A save on a full disk: every write is kept in memory, none reaches storage.
class FullDiskStore final : public PreferenceStore {
  public:
    void DeleteKey(std::string_view key) override { values_.Erase(key); }
    void DeleteAll() override { values_.Clear(); }
    CommitResult CommitFrame() override { return CommitNow(); }
    // The reason given here is what the driver puts at the end of its answer.
    CommitResult CommitNow() override { return {CommitResult::Status::Failed, "the disk is full"}; }
    bool AllStored() const override { return false; }
    std::vector<std::string> Keys() const override { return values_.Keys(); }

  protected:
    const PreferenceValue* Find(std::string_view key) const override { return values_.Find(key); }
    // The value is kept, so a later read finds it. That makes "set" and "saved" differ, which is
    // the case under test.
    void Write(std::string_view key, PreferenceValue value) override { values_.Set(key, std::move(value)); }

  private:
    PreferenceValues values_;
};

TEST(DriverSaveTest, SetprefAnswersOkOnlyWhenTheValueIsStored) {
    // Declared before the runtime, which is handed its address, so that it is destroyed after it.
    FullDiskStore store;
    RuntimeOptions options;
    options.store = &store;
    HeadlessRuntime headless(options);
    driver::AutomationDriver driver(headless);
    EXPECT_EQ(
        json::parse(driver.Execute("setpref int GameEconomy 1200")),
        json::parse(R"({"ok":false,"error":"GameEconomy is set but not saved yet: the disk is full"})"));
}

// Adds one script and its expected answers, so that reading from a stream, from a file and from
// standard input are held to the same result.
class DriverScriptTest : public DriverTest {
  protected:
    // Blank lines and comments answer nothing; a line ending in CR is read as the same command.
    static constexpr const char* kScript = "# warm up\n\n   \nscene\nbogus\n  # indented\nstep 2\r\n";
    // Compared as text, unlike in the tests above, so the order of fields and the lack of spaces
    // are part of what is checked. There are three answers for the three commands among the
    // script's seven lines.
    const std::vector<std::string> kAllAnswers{R"({"ok":true,"scene":"Test","index":0,"loads":1})",
                                               R"({"ok":false,"error":"unknown command: bogus"})",
                                               R"({"ok":true,"frames":2})"};

    // The newline at the end adds no empty entry, while a carriage return copied into an answer
    // would stay in its line and fail the comparison.
    static std::vector<std::string> Lines(const std::string& text) {
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
};

TEST_F(DriverScriptTest, AnswersEveryCommandLineAndStrictModeStopsAtTheFirstError) {
    std::istringstream lenientIn(kScript);
    std::ostringstream lenientOut;
    EXPECT_EQ(driver.RunScript(lenientIn, lenientOut, false), driver::kScriptFinished);
    EXPECT_EQ(Lines(lenientOut.str()), kAllAnswers);

    std::istringstream strictIn(kScript);
    std::ostringstream strictOut;
    EXPECT_EQ(driver.RunScript(strictIn, strictOut, true), driver::kScriptStopped);
    // The refused command is itself answered before strict mode stops, so two lines are written,
    // not one.
    EXPECT_EQ(Lines(strictOut.str()), std::vector<std::string>(kAllAnswers.begin(), kAllAnswers.begin() + 2));
    // Both runs share one clock. The lenient run stepped 2 frames; had the strict one gone past
    // the error, this would be 4.
    EXPECT_EQ(Time::FrameCount(), 2);
}

TEST_F(DriverScriptTest, ReadsAFileOrStandardInputForDash) {
    std::istringstream standardInput(kScript);
    std::ostringstream fromStdin;
    EXPECT_EQ(driver.RunScriptFile("-", fromStdin, false, standardInput), driver::kScriptFinished);
    EXPECT_EQ(Lines(fromStdin.str()), kAllAnswers);

    std::filesystem::path file = std::filesystem::path(::testing::TempDir()) / "skyramp-driver-script.txt";
    // The unnamed stream is closed at the end of the statement, so the text is on disk before the
    // driver opens the file.
    std::ofstream(file) << kScript;
    std::ostringstream fromFile;
    EXPECT_EQ(driver.RunScriptFile(file.string(), fromFile, false), driver::kScriptFinished);
    std::filesystem::remove(file);
    EXPECT_EQ(Lines(fromFile.str())[0], kAllAnswers[0]);

    // No command was read, so nothing is answered: the command line says it, as its other refusals.
    std::ostringstream missing;
    // The path was removed just above, so the same name now stands for a missing file.
    EXPECT_EQ(driver.RunScriptFile(file.string(), missing, false), driver::kScriptUnreadable);
    EXPECT_EQ(missing.str(), "");
    ASSERT_EQ(ErrorLines().size(), 1u);
    EXPECT_THAT(ErrorLines().front(), HasSubstr("script " + file.string() + " cannot be read ("));
}

TEST_F(DriverScriptTest, AScriptThatIsNotARegularFileIsOneErrorWithoutWaitingOnIt) {
    const std::filesystem::path file = std::filesystem::path(::testing::TempDir()) / "special-script";
    for (const test_support::SpecialFile& kind : test_support::SpecialFiles()) {
        test_support::PutSpecialFile(kind, file);
        // Error lines pile up over the loop, so each kind is checked against the count before it:
        // exactly one more line.
        const size_t before = ErrorLines().size();
        std::ostringstream out;
        EXPECT_EQ(driver.RunScriptFile(file.string(), out, false), driver::kScriptUnreadable) << kind.what;
        EXPECT_EQ(out.str(), "") << kind.what;
        ASSERT_EQ(ErrorLines().size(), before + 1) << kind.what;
        EXPECT_THAT(ErrorLines().back(), HasSubstr(std::string(kind.named) + ", not a script"));
    }
    // remove_all also takes a directory and does not mind if nothing is there.
    std::filesystem::remove_all(file);
}

// A tap quits at once: its answer says so, and what the script still held is counted, not dropped.
TEST_F(DriverScriptTest, ATapThatQuitsSaysSoAndTheCommandsLeftAreReported) {
    // Added beside the listener that shows the panel, so this tap both clicks and quits.
    engine::HeadlessRuntime::FindPath("Canvas/Play")->GetComponent<Button>()->onClick.AddListener([] {
        Device::Quit();
    });
    std::istringstream in("scene\ntap Canvas/Play\n# done\n\nstep 10\nscene\n");
    std::ostringstream out;

    EXPECT_EQ(driver.RunScript(in, out, false), driver::kScriptStopped);

    EXPECT_EQ(Lines(out.str()), (std::vector<std::string>{R"({"ok":true,"scene":"Test","index":0,"loads":1})",
                                                          R"({"ok":true,"quit":true})"}));
    EXPECT_EQ(
        ErrorLines(),
        (std::vector<std::string>{"the game quit at line 2 of the script; 2 commands after it did not run"}));
    // The quit was noticed without a frame being stepped, and the later `step 10` did not run.
    EXPECT_EQ(Time::FrameCount(), 0);
}

// Quitting with the last command ends the script as it should end.
TEST_F(DriverScriptTest, StopsWhenTheGameQuits) {
    // The key press alone quits nothing; the scene's Quitter sees it in the first frame, so the
    // step ends after 1 of its 10 frames.
    std::istringstream in("key P\nstep 10\n# the end\n");
    std::ostringstream out;
    // Just a comment follows the quit, so no command was lost: even in strict mode the script
    // counts as finished, and no error line is written.
    EXPECT_EQ(driver.RunScript(in, out, true), driver::kScriptFinished);
    EXPECT_EQ(Lines(out.str()), (std::vector<std::string>{R"({"ok":true,"key":"P"})",
                                                          R"({"ok":true,"frames":1,"quit":true})"}));
    EXPECT_EQ(ErrorLines(), std::vector<std::string>{});
}

}  // namespace
