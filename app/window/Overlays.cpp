/*
 * Paints the flat layers that lie over the game into an ImGui draw list: house ads, the controls
 * help, the F1 hint and the frame profile. The painters work out their boxes afresh from the
 * screen size on each call, so the layout follows a resize at once. Banners and the hint look up
 * the same strip widget by name, which is how the hint's top positions stay below a banner. What
 * is added to the list later covers what came before, so the panels go in ahead of their text.
 */
#include "app/window/Overlays.h"

#include <imgui.h>

#include <algorithm>
#include <cstdio>

#include "engine/objects/GameObject.h"
#include "engine/ui/UserInterface.h"
#include "platform/ads_sdk/AdService.h"
#include "platform/touch_input/DragArea.h"
#include "scenes/gameplay/UiKit.h"

namespace window {
namespace {

using engine::Color;
using engine::TextAlignment;

void Text(ImDrawList& list, const UiFonts& fonts, ScreenRect rect, const char* text, float pixels,
          TextAlignment alignment, Color color, bool bold = false) {
    PaintText(list, fonts, rect, text, pixels, alignment, color, bold);
}

// Insets and letter sizes are shares of the banner's height, so the text scales with it: a banner
// 100 pixels high gets a title of 30 pixels, set in 30 from either side, and an "AD" mark of 25
// pixels in its top right corner.
void PaintBanner(ImDrawList& list, const UiFonts& fonts, const platform::ads::Banner& banner, float width,
                 float height) {
    ScreenRect rect = BannerRect(banner, width, height);
    float left = rect.left, top = rect.top, w = rect.Width(), h = rect.Height();
    list.AddRectFilled({left, top}, {left + w, top + h}, IM_COL32(28, 36, 60, 235), 6.0f);
    list.AddRect({left, top}, {left + w, top + h}, IM_COL32(255, 190, 40, 255), 6.0f, 0, 2.0f);
    Text(list, fonts, {left + h * 0.3f, top, left + w - h * 0.3f, top + h},
         "SKYRAMP  -  new ramps every week!", h * 0.3f, TextAlignment::Center, {1, 0.85f, 0.3f, 1}, true);
    Text(list, fonts, {left + w - h * 0.9f, top, left + w - 4, top + h * 0.4f}, "AD", h * 0.25f,
         TextAlignment::Right, {1, 1, 1, 0.7f});
}

// Dims the whole screen, then centres a card 56% of its width and half its height: on 1280 by 720
// that is 716.8 by 360 at (281.6, 180). The three texts take separate bands of the card's height
// (8-40%, 42-62% and 75-92%), so they keep apart at any size.
void PaintFullScreenAd(ImDrawList& list, const UiFonts& fonts, float width, float height) {
    list.AddRectFilled({0, 0}, {width, height}, IM_COL32(8, 10, 18, 225));
    float w = width * 0.56f, h = height * 0.5f;
    float left = (width - w) * 0.5f, top = (height - h) * 0.5f;
    // ImGui takes the four colours clockwise from the upper left: upper left, upper right, bottom
    // right, bottom left. Swapping the last two would twist the gradient.
    list.AddRectFilledMultiColor({left, top}, {left + w, top + h}, IM_COL32(255, 140, 30, 255),
                                 IM_COL32(255, 90, 40, 255), IM_COL32(120, 40, 140, 255),
                                 IM_COL32(60, 70, 190, 255));
    list.AddRect({left, top}, {left + w, top + h}, IM_COL32(255, 255, 255, 200), 0, 0, 3.0f);
    Text(list, fonts, {left, top + h * 0.08f, left + w, top + h * 0.4f}, "SKYRAMP PRO", h * 0.17f,
         TextAlignment::Center, {1, 1, 1, 1}, true);
    Text(list, fonts, {left, top + h * 0.42f, left + w, top + h * 0.62f}, "Bigger jumps. Faster cars.",
         h * 0.075f, TextAlignment::Center, {1, 1, 1, 0.95f});
    Text(list, fonts, {left, top + h * 0.75f, left + w, top + h * 0.92f}, "house ad  -  closes by itself",
         h * 0.055f, TextAlignment::Center, {1, 1, 1, 0.7f});
}

// The bottom of the strip kept for the banner, or the top of the screen when the interface keeps none.
float BannerStripBottom(float width, float height) {
    // The strip counts while its widget is active, whether or not a banner is on show, so what is
    // placed below it doesn't jump when an ad comes or goes. The 0 for a missing or hidden strip
    // lets callers add the result without a special case.
    engine::GameObject* strip = engine::GameObject::Find(scenes::ui::kBannerStripName);
    const auto* layout = strip != nullptr ? strip->GetComponent<engine::RectTransform>() : nullptr;
    if (layout == nullptr || !strip->activeInHierarchy())
        return 0;
    return ScreenRectOf(*layout, {width, height}).bottom;
}

// A control is a widget the player presses: a button, toggle, slider, text input or pointer handler
// (pedals, the stick); the look-around drag area behind them is not one.
bool IsControl(const engine::GameObject& object) {
    // The first component to match either test decides. An object with a DragArea listed ahead of
    // a Button is no control; with the Button listed first it is one.
    for (const auto& component : object.Components()) {
        const engine::Component* c = component.get();
        if (dynamic_cast<const platform::touch_input::DragArea*>(c) != nullptr)
            return false;
        if (dynamic_cast<const engine::Button*>(c) != nullptr ||
            dynamic_cast<const engine::Toggle*>(c) != nullptr ||
            dynamic_cast<const engine::Slider*>(c) != nullptr ||
            dynamic_cast<const engine::InputField*>(c) != nullptr ||
            dynamic_cast<const engine::PointerHandler*>(c) != nullptr)
            return true;
    }
    return false;
}

// Taps land on the widget hit and go up to its parents' handlers, so both count. Sampled on a grid fine
// enough for the smallest control (a 44-point button) to meet a sample.
bool CoversAControl(const ScreenRect& box, engine::Vector2 screen) {
    // These count the gaps, not the points: with both edges included there are 9 by 4 samples. On
    // a 1280 by 720 screen the hint box is 200 by 28, which puts the samples 25 pixels apart
    // across and about 9 down.
    constexpr int kColumns = 8, kRows = 3;
    for (int row = 0; row <= kRows; ++row)
        for (int column = 0; column <= kColumns; ++column) {
            const engine::Vector2 point{box.left + box.Width() * static_cast<float>(column) / kColumns,
                                        box.top + box.Height() * static_cast<float>(row) / kRows};
            // A drag area doesn't end the climb: IsControl says no for that object alone, and its
            // parents are still asked.
            for (const engine::GameObject* hit = engine::UserInterface::HitTest(point, screen);
                 hit != nullptr; hit = hit->Parent())
                if (IsControl(*hit))
                    return true;
        }
    return false;
}

}  // namespace

// Takes the interface's strip when there is one and falls back to a screen edge. Both ways settle
// the width first and get the height from the aspect, so the banner is never stretched. The fixed
// aspect of 6.4 avoids a division by zero when the banner reports no height.
ScreenRect BannerRect(const platform::ads::Banner& banner, float width, float height) {
    float aspect = banner.Size().height > 0
                       ? static_cast<float>(banner.Size().width) / static_cast<float>(banner.Size().height)
                       : 6.4f;
    engine::GameObject* strip = engine::GameObject::Find(scenes::ui::kBannerStripName);
    const auto* layout = strip != nullptr ? strip->GetComponent<engine::RectTransform>() : nullptr;
    if (layout != nullptr && strip->activeInHierarchy()) {
        ScreenRect area = ScreenRectOf(*layout, {width, height});
        // As high as the strip unless that would make it too wide. With an aspect of 6.4, a strip
        // of 600 by 60 gives 384 by 60, while one of 300 by 60 caps the width at 300 and the
        // height drops to about 47, with the gap left underneath.
        float w = std::min(area.Height() * aspect, area.Width());
        float h = w / aspect;
        float left = (area.left + area.right - w) * 0.5f;
        return {left, area.top, left + w, area.top + h};
    }
    // Banner sizes are density-independent pixels; a phone screen is about 360 of them high in landscape.
    float scale = std::min(height / 360.0f, width / 640.0f);
    // On a 1280 by 720 screen the scale is 2, so a 320 by 50 banner becomes 640 by 100. The
    // smaller of the two ratios rules: turned to 720 by 1280, the scale is 1.125 from the width,
    // not 3.6 from the height.
    float w = std::min(static_cast<float>(banner.Size().width) * scale, width);
    float h = w / aspect;
    float left = (width - w) * 0.5f;
    // A position other than Top lands at the bottom edge.
    float top = banner.Position() == platform::ads::BannerPosition::Top ? 0.0f : height - h;
    return {left, top, left + w, top + h};
}

// Built on the first call and kept until the program ends, so the reference may be held. PaintHelp
// sizes its panel by the number of rows, so a new row needs no layout change there.
const std::vector<ControlLine>& ControlLines() {
    static const std::vector<ControlLine> lines = {
        {"W / Up arrow", "throttle (walk forward on foot)"},
        {"S / Down arrow", "brake, then reverse (walk back)"},
        {"A D / Left Right arrows", "steer (walk sideways)"},
        {"Space", "hand brake"},
        {"Shift (held)", "nitro boost"},
        {"Esc", "back / pause"},
        {"Mouse or touch", "tap buttons, hold the on-screen pedals, drag the joystick and sliders"},
        {"Gamepad",
         "left stick steer and walk, RT throttle, LT brake, A nitro, X hand brake, B or Back back / pause, "
         "Start pause"},
        {"F1", "show or hide this help"},
        {"F3", "show or hide the frame profile (fps, milliseconds per pass)"},
    };
    return lines;
}

void PaintHouseAds(ImDrawList& list, const UiFonts& fonts, float width, float height) {
    // Ads are painted in the order of this list, so a later one lies over an earlier one.
    const auto onScreen = platform::ads::AdService::Instance().AdsOnScreen();
    // A rewarded video is drawn by its own panel, a canvas like the game's, and covers the banner too.
    const bool videoShows = std::any_of(onScreen.begin(), onScreen.end(), [](const auto& ad) {
        return ad != nullptr && ad->Kind() == platform::ads::AdKind::RewardedVideo;
    });
    for (const auto& ad : onScreen) {
        if (ad == nullptr || ad->IsDestroyed() || videoShows)
            continue;
        if (const auto* banner = dynamic_cast<const platform::ads::Banner*>(ad.get())) {
            PaintBanner(list, fonts, *banner, width, height);
        } else {
            // Whatever is not a Banner is painted as the full-screen card; rewarded videos never
            // get here, because videoShows skips the whole list.
            PaintFullScreenAd(list, fonts, width, height);
        }
    }
}

// Everything is measured in `line`, about 27.7 pixels on a screen 720 high.
void PaintHelp(ImDrawList& list, const UiFonts& fonts, float width, float height, bool gamepad) {
    float line = std::clamp(height / 26.0f, 14.0f, 34.0f);
    const auto& lines = ControlLines();
    float w = std::min(width * 0.86f, line * 34.0f);
    // The 4.2 extra lines are 2.3 above the rows for the title, 1.4 below them for the gamepad
    // note and half a line of margin. Ten rows make 14.2 lines, about 393 pixels at a height of
    // 720. Moving the title or the note means changing this sum too.
    float h = line * (static_cast<float>(lines.size()) + 4.2f);
    float left = (width - w) * 0.5f, top = (height - h) * 0.5f;
    list.AddRectFilled({left, top}, {left + w, top + h}, IM_COL32(12, 16, 28, 230), line * 0.6f);
    list.AddRect({left, top}, {left + w, top + h}, IM_COL32(255, 170, 40, 255), line * 0.6f, 0, 2.0f);
    Text(list, fonts, {left, top + line * 0.5f, left + w, top + line * 1.8f}, "CONTROLS", line * 1.1f,
         TextAlignment::Center, {1, 0.75f, 0.25f, 1}, true);
    float y = top + line * 2.3f;
    // Keys end half a line to the left of the split and actions start on it, so the two columns
    // meet along one vertical line.
    float split = left + w * 0.38f;
    for (const ControlLine& control : lines) {
        Text(list, fonts, {left + line, y, split - line * 0.5f, y + line}, control.keys, line * 0.8f,
             TextAlignment::Right, {1, 1, 1, 1}, true);
        Text(list, fonts, {split, y, left + w - line, y + line}, control.action, line * 0.72f,
             TextAlignment::Left, {0.85f, 0.88f, 0.95f, 1});
        y += line;
    }
    Text(list, fonts, {left, y + line * 0.3f, left + w, y + line * 1.4f},
         gamepad ? "gamepad connected" : "no gamepad connected: keyboard and mouse", line * 0.62f,
         TextAlignment::Center, {0.7f, 0.75f, 0.85f, 1});
}

// Asks the interface what lies under the box on each call, so the answer can change as controls
// appear or go, even on a screen of the same size.
ScreenRect HelpHintRect(float width, float height) {
    const float line = std::clamp(std::min(width, height) / 36.0f, 12.0f, 26.0f);
    const float w = line * 10, h = line * 1.4f, margin = line * 0.5f;
    const float banner = BannerStripBottom(width, height);
    // The order is the preference. The two bottom corners come first and ignore the strip; the two
    // top ones start a margin below it.
    const ScreenRect candidates[] = {
        {width - margin - w, height - margin - h, width - margin, height - margin},
        {margin, height - margin - h, margin + w, height - margin},
        {width - margin - w, banner + margin, width - margin, banner + margin + h},
        {margin, banner + margin, margin + w, banner + margin + h},
    };
    for (const ScreenRect& box : candidates)
        if (!CoversAControl(box, {width, height}))
            return box;
    // The last resort is not tested, so it may lie over a control.
    return {(width - w) / 2, banner + margin, (width + w) / 2, banner + margin + h};
}

// A faded-out hint returns before HelpHintRect, which saves its hit tests. `alpha` is expected to
// be at most 1.
void PaintHelpHint(ImDrawList& list, const UiFonts& fonts, float width, float height, float alpha) {
    if (alpha <= 0.0f)
        return;
    const ScreenRect box = HelpHintRect(width, height);
    // Gets the letter unit back from the box: HelpHintRect makes the box 1.4 lines high, so the
    // two factors must stay equal.
    const float line = box.Height() / 1.4f;
    list.AddRectFilled({box.left, box.top}, {box.right, box.bottom},
                       IM_COL32(10, 14, 24, static_cast<int>(170 * alpha)), line * 0.4f);
    Text(list, fonts, box, "F1  controls", line * 0.8f, TextAlignment::Center, {1, 1, 1, alpha});
}

void PaintFrameProfile(ImDrawList& list, const UiFonts& fonts, float height, double pixels,
                       const FrameProfiler& profiler, const SceneFrameStats& scene) {
    float line = std::clamp(height / 40.0f, 12.0f, 24.0f);
    float w = line * 14.0f;
    // The 4.4 extra lines are 1.7 for the heading, 2 for the draw counts with their 0.2 shift, and
    // half a line of margin.
    float h = line * (static_cast<float>(kFramePassCount) + 4.4f);
    float left = line * 0.5f, top = (height - h) * 0.5f;
    list.AddRectFilled({left, top}, {left + w, top + h}, IM_COL32(0, 0, 0, 190), line * 0.3f);
    char text[64];
    // The milliseconds in the heading are the sum of the passes listed below it, while the frame
    // rate comes from the profiler by itself, so the two need not be each other's inverse.
    float total = 0;
    for (int i = 0; i < kFramePassCount; ++i)
        total += static_cast<float>(profiler.Milliseconds(static_cast<FramePass>(i)));
    std::snprintf(text, sizeof text, "%.0f fps  %.2f ms", profiler.FramesPerSecond(), total);
    float y = top + line * 0.4f;
    Text(list, fonts, {left + line * 0.5f, y, left + w - line * 0.5f, y + line}, text, line * 0.85f,
         TextAlignment::Left, {1, 0.85f, 0.3f, 1}, true);
    y += line * 1.3f;
    for (int i = 0; i < kFramePassCount; ++i) {
        auto pass = static_cast<FramePass>(i);
        std::snprintf(text, sizeof text, "%.2f", profiler.Milliseconds(pass));
        ScreenRect row{left + line * 0.5f, y, left + w - line * 0.5f, y + line};
        Text(list, fonts, row, FramePassName(pass), line * 0.75f, TextAlignment::Left, {1, 1, 1, 1});
        Text(list, fonts, row, text, line * 0.75f, TextAlignment::Right, {1, 1, 1, 1});
        // Pixels shaded by the pass, as a share of the screen's: overdraw shows as more than 1.
        const double fragments = profiler.Fragments(pass);
        // A pass without a fragment count shows no share, and a screen of no pixels can't be
        // divided by. With 921600 pixels (1280 by 720), a pass that shaded 1843200 fragments reads
        // "2.00x".
        if (fragments > 0 && pixels > 0) {
            std::snprintf(text, sizeof text, "%.2fx", fragments / pixels);
            // Ends 3.6 lines short of the row's right edge, leaving that room to the milliseconds.
            ScreenRect shaded{row.left, y, row.right - line * 3.6f, y + line};
            Text(list, fonts, shaded, text, line * 0.75f, TextAlignment::Right, {0.75f, 0.8f, 0.9f, 1});
        }
        y += line;
    }
    // Works on the outer `text` and `y`: it overwrites the buffer and moves `y` down a line, so
    // the second call lands under the first.
    auto count = [&](const char* label, int draws, int triangles) {
        std::snprintf(text, sizeof text, "%s%d draws  %d triangles", label, draws, triangles);
        Text(list, fonts, {left + line * 0.5f, y + line * 0.2f, left + w - line * 0.5f, y + line * 1.2f},
             text, line * 0.65f, TextAlignment::Left, {0.75f, 0.8f, 0.9f, 1});
        y += line;
    };
    count("", scene.drawCalls, scene.triangles);
    count("shadows: ", scene.shadowDrawCalls, scene.shadowTriangles);
}

}  // namespace window
