/*
 * Checks the flat list of draws that window::CollectWidgets makes from the canvases in a scene,
 * and what window::HidesTheScreen concludes from such a list. The scene tests build their objects
 * with Canvas() and Widget() inside Build, then collect for a given window size and pressed
 * object. The cover test needs no scene and fills in WidgetDraw values by hand.
 */
#include <gtest/gtest.h>

#include "app/window/WidgetPainter.h"
#include "platform/ui_effects/ShineEffect.h"
#include "support/GameFixture.h"

namespace {

using window::WidgetDraw;

// A root that stretches over the whole screen, so the anchors of its children refer to the
// screen's edges.
engine::GameObject* Canvas(const char* name, int sortingOrder) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
    object->AddComponent<engine::RectTransform>()->Stretch();
    return object;
}

// Anchors and pivot share one point, so `size` is the widget's real size and `position` its offset
// from that point of the parent. With {1, 1} a widget hangs from the parent's top right corner,
// and negative offsets move it inwards.
engine::GameObject* Widget(const char* name, engine::GameObject* parent, engine::Vector2 anchor,
                           engine::Vector2 position, engine::Vector2 size) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->anchorMin = rect->anchorMax = rect->pivot = anchor;
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return object;
}

class WidgetsTest : public GameTest {};

TEST_F(WidgetsTest, CanvasesDrawBySortingOrderAndOnlyWhatIsShown) {
    Build([] {
        // The canvas that must be drawn last is created first, so creation order alone would give
        // the wrong result.
        engine::GameObject* top = Canvas("Top", 1);
        Widget("TopImage", top, {0.5f, 0.5f}, {}, {10, 10})->AddComponent<engine::Image>()->sprite = "top";
        engine::GameObject* bottom = Canvas("Bottom", 0);
        Widget("BottomImage", bottom, {0.5f, 0.5f}, {}, {10, 10})->AddComponent<engine::Image>()->sprite =
            "bottom";
        engine::GameObject* hidden = Widget("Hidden", bottom, {0.5f, 0.5f}, {}, {10, 10});
        hidden->AddComponent<engine::Image>()->sprite = "hidden";
        hidden->SetActive(false);
        // A text without characters and a disabled image are two more things that must add no
        // draw, besides the inactive object above.
        Widget("Empty", bottom, {0.5f, 0.5f}, {}, {10, 10})->AddComponent<engine::Text>();
        Widget("Off", bottom, {0.5f, 0.5f}, {}, {10, 10})->AddComponent<engine::Image>()->SetEnabled(false);
    });
    std::vector<WidgetDraw> draws = window::CollectWidgets({640, 360}, nullptr);
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].sprite, "bottom");
    EXPECT_EQ(draws[1].sprite, "top");
}

TEST_F(WidgetsTest, LayoutIsScaledToTheWindowWithYDownAndWidgetStateIsCarried) {
    engine::Button* button = nullptr;
    Build([&] {
        engine::GameObject* canvas = Canvas("Canvas", 0);
        engine::GameObject* bar = Widget("Bar", canvas, {1, 1}, {-20, -10}, {100, 50});
        auto* image = bar->AddComponent<engine::Image>();
        image->type = engine::Image::Type::Filled;
        image->SetFillAmount(0.4f);
        button = bar->AddComponent<engine::Button>();
        button->interactable = false;
        auto* label = Widget("Label", bar, {0.5f, 0.5f}, {}, {100, 50})->AddComponent<engine::Text>();
        label->text = "GO";
        label->fontSize = 40;
    });
    std::vector<WidgetDraw> draws = window::CollectWidgets({640, 360}, nullptr);
    ASSERT_EQ(draws.size(), 2u);
    const WidgetDraw& bar = draws[0];
    // At 640 x 360 the layout comes out at half size. The right edge is 640 - 20 / 2 = 630 and the
    // left 630 - 100 / 2 = 580; the top is 10 / 2 = 5 and the bottom 5 + 50 / 2 = 30.
    EXPECT_FLOAT_EQ(bar.rect.left, 580);
    EXPECT_FLOAT_EQ(bar.rect.right, 630);
    EXPECT_FLOAT_EQ(bar.rect.top, 5);
    EXPECT_FLOAT_EQ(bar.rect.bottom, 30);
    EXPECT_TRUE(bar.filled);
    EXPECT_FLOAT_EQ(bar.fill, 0.4f);
    EXPECT_FALSE(bar.interactable);
    // The label is a child of the bar, so it follows the bar in the list and is drawn over it.
    EXPECT_EQ(draws[1].text, "GO");
    EXPECT_FLOAT_EQ(draws[1].fontPixels, 20) << "text scales with the window";

    // Made interactable again first, so that the darker colour can only come from the press and
    // not from the button being greyed.
    button->interactable = true;
    WidgetDraw pressed = window::CollectWidgets({640, 360}, button->gameObject())[0];
    EXPECT_LT(pressed.color.r, 1.0f) << "a pressed button is drawn darker";
}

}  // namespace

namespace {

// The furthest open level's button shines in the menu: the band is drawn over its image while it
// sweeps, and not while the effect rests or is off.
TEST_F(WidgetsTest, AShineEffectDrawsItsBandOverTheWidgetWhileItSweeps) {
    platform::ui_effects::ShineEffect* shine = nullptr;
    Build([&] {
        engine::GameObject* button = Widget("Level_23", Canvas("Canvas", 0), {0.5f, 0.5f}, {}, {100, 100});
        button->AddComponent<engine::Image>();
        shine = button->AddComponent<platform::ui_effects::ShineEffect>();
        // One cycle lasts 3 seconds, a sweep of 1 and a rest of 2. The checks fall at 0.5 s in the
        // sweep, at 1.5 s in the rest, and at 3.5 s, when a second sweep would be running if the
        // effect were still on.
        shine->duration = 1.0f;
        shine->pause = 2.0f;
    });
    // Collects afresh on each call, so it shows the state at that moment; no time passes between
    // two calls without a RunSeconds.
    const auto shineDraws = [] {
        std::vector<WidgetDraw> bands;
        for (const WidgetDraw& draw : window::CollectWidgets({1280, 720}, nullptr))
            if (draw.kind == WidgetDraw::Kind::Shine)
                bands.push_back(draw);
        return bands;
    };
    RunSeconds(0.5);
    ASSERT_EQ(shineDraws().size(), 1u);
    EXPECT_NEAR(shineDraws()[0].value, shine->Position(), 1e-6);
    EXPECT_FLOAT_EQ(shineDraws()[0].bandWidth, shine->width);
    RunSeconds(1.0);  // resting
    EXPECT_TRUE(shineDraws().empty());
    // Turned off during the rest, so the empty list at the end has to come from the switch and not
    // from the pause.
    shine->SetEnabled(false);
    RunSeconds(2.0);
    EXPECT_TRUE(shineDraws().empty());
}

}  // namespace

// Only a plain opaque rectangle over the whole screen hides what is under the widgets: anything
// rounded, see-through, partly filled, greyed or short of an edge lets the scene show somewhere.
TEST(WidgetsCoverTest, OnlyAnOpaquePlainRectangleOverTheWholeScreenHidesIt) {
    const engine::Vector2 screen{640, 360};
    // The base case covers the screen exactly and is fully opaque. Each case below changes a copy
    // of it, so a wrong answer points to that one change.
    WidgetDraw fade;
    fade.rect = {0, 0, 640, 360};
    fade.color = {0, 0, 0, 1};
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*change)(WidgetDraw&);
        bool hides;
    };
    const Case cases[] = {
        {"black fade", [](WidgetDraw&) {}, true},
        {"beyond the edges",
         [](WidgetDraw& d) {
             d.rect = {-10, -10, 700, 400};
         },
         true},
        {"fading out", [](WidgetDraw& d) { d.color.a = 0.99f; }, false},
        {"a pixel short", [](WidgetDraw& d) { d.rect.right = 639; }, false},
        {"a sprite (rounded panel)", [](WidgetDraw& d) { d.sprite = "panel"; }, false},
        {"half filled", [](WidgetDraw& d) { d.filled = true, d.fill = 0.5f; }, false},
        {"fully filled", [](WidgetDraw& d) { d.filled = true, d.fill = 1.0f; }, true},
        {"greyed", [](WidgetDraw& d) { d.interactable = false; }, false},
        {"text", [](WidgetDraw& d) { d.kind = WidgetDraw::Kind::Text; }, false},
    };
    for (const Case& c : cases) {
        WidgetDraw draw = fade;
        c.change(draw);
        // A default draw comes first in the list, so the covering one has to be found behind
        // another widget.
        EXPECT_EQ(window::HidesTheScreen({WidgetDraw{}, draw}, screen), c.hides) << c.what;
    }
    // With no widgets at all nothing is covered, so the scene must still be drawn.
    EXPECT_FALSE(window::HidesTheScreen({}, screen));
}
