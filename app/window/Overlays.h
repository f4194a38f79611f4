#pragma once

#include <string>
#include <vector>

#include "app/window/FrameProfiler.h"
#include "app/window/SceneRenderer.h"
#include "app/window/WidgetPainter.h"

struct ImDrawList;

namespace platform::ads {
class Banner;
}

namespace window {

// The controls, as the help overlay and docs/CONTROLS.md list them: what to press, what it does.
struct ControlLine {
    const char* keys;
    const char* action;
};
const std::vector<ControlLine>& ControlLines();

// Drawn over the game: the ads SDK's house ads (banners and the full-screen ad on show), the help
// overlay when open, and a short hint about F1 in the first seconds.
// Where a banner shows: in the strip the interface keeps for it (the active widget named as
// scenes::ui::kBannerStripName), else at its own edge of the screen; at the banner's aspect, centred.
ScreenRect BannerRect(const platform::ads::Banner& banner, float width, float height);
void PaintHouseAds(ImDrawList& list, const UiFonts& fonts, float width, float height);
void PaintHelp(ImDrawList& list, const UiFonts& fonts, float width, float height, bool gamepad);
// Where the F1 hint shows: the first of the screen's corners (bottom right, bottom left, top right, top
// left, below the banner strip at the top) where it covers none of the shown controls, else the middle
// of the top edge under the banner strip.
ScreenRect HelpHintRect(float width, float height);
void PaintHelpHint(ImDrawList& list, const UiFonts& fonts, float width, float height, float alpha);
// The developer overlay: frames per second, milliseconds per part of the frame and, where counted, the
// pixels each part shaded per pixel of the screen (`pixels` of them), the scene's draw calls.
void PaintFrameProfile(ImDrawList& list, const UiFonts& fonts, float height, double pixels,
                       const FrameProfiler& profiler, const SceneFrameStats& scene);

}  // namespace window
