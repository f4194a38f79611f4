/*
 * Turns window events into a small playback state (paused, speed, close asked for) and paints that
 * state as a caption or, at the end, as a card. Handle changes the state, Follow watches the
 * player for its end and keeps the verdict, and Paint reads both. Nothing here advances the
 * player: the pace is applied by whoever reads paused() and speed().
 */
#include "app/window/ReplayControls.h"

#include <SDL.h>
#include <imgui.h>

#include <algorithm>
#include <cstdio>

#include "app/window/WidgetPainter.h"
#include "scenes/replays/ReplayPlayer.h"

namespace window {
namespace {

// Both limits are powers of two and the speed starts at 1, so doubling and halving pass through
// 1/4, 1/2, 1, 2, 4 and 8 exactly.
constexpr double kFastest = 8;
constexpr double kSlowest = 0.25;

// Slow speeds are written as a fraction: 0.25 gives 1 / 0.25 = 4, so "x1/4". Rounding to whole
// numbers loses nothing, because the speeds are powers of two.
std::string SpeedText(double speed) {
    char text[16];
    if (speed >= 1)
        std::snprintf(text, sizeof text, "x%.0f", speed);
    else
        std::snprintf(text, sizeof text, "x1/%.0f", 1 / speed);
    return text;
}

}  // namespace

bool ReplayControls::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
            if (event.key.keysym.sym == SDLK_F1 || event.key.keysym.sym == SDLK_F3)
                return false;
            // A held key repeats; without this test, holding Space would flip the pause back and
            // forth. The repeats are still swallowed.
            if (event.key.repeat == 0)
                Key(event.key.keysym.sym);
            return true;
        case SDL_KEYUP:
            // Releases are split as the presses are, so the game doesn't get a release whose press
            // was kept from it.
            return event.key.keysym.sym != SDLK_F1 && event.key.keysym.sym != SDLK_F3;
        case SDL_TEXTINPUT:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL:
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_CONTROLLERAXISMOTION:
            return true;
        default:
            return false;
    }
}

void ReplayControls::Key(int keycode) {
    switch (keycode) {
        case SDLK_SPACE:
        case SDLK_p:
            paused_ = !paused_;
            break;
        case SDLK_RIGHT:
        case SDLK_PLUS:
        // On many keyboards + is Shift and =, and the key reports itself as =.
        case SDLK_EQUALS:
        case SDLK_KP_PLUS:
            speed_ = std::min(speed_ * 2, kFastest);
            break;
        case SDLK_LEFT:
        case SDLK_MINUS:
        case SDLK_KP_MINUS:
            speed_ = std::max(speed_ / 2, kSlowest);
            break;
        case SDLK_ESCAPE:
            close_ = true;
            break;
        default:
            break;
    }
}

// `ended_` is set once and never cleared, so the verdict is taken and printed a single time
// however often this is called. From then on paused() stays true, whatever Space does.
void ReplayControls::Follow() {
    if (ended_ || !player_.Done())
        return;
    ended_ = true;
    const scenes::replays::ReplayVerdict verdict = player_.Verdict();
    matched_ = verdict.matched;
    verdict_ = verdict.line;
    std::printf("skyramp: %s\n", verdict_.c_str());
    // Into a pipe or a file stdout is buffered; the flush makes the verdict readable at once.
    std::fflush(stdout);
}

std::string ReplayControls::Caption() const {
    if (ended_)
        return std::string("REPLAY ENDED: ") + (matched_ ? "MATCHES" : "DOES NOT MATCH");
    return "REPLAY  " + (paused_ ? std::string("PAUSED") : SpeedText(speed_)) + "   SPACE pause   +/- speed";
}

ScreenRect ReplayControls::EndCard(float width, float height) {
    // On 1280 by 720 the width is min(1152, 792) = 792 and the height min(360, 396) = 360, which
    // puts the card at (244, 180).
    const float cardWidth = std::min(width * 0.9f, height * 1.1f);
    const float cardHeight = std::min(height * 0.5f, cardWidth * 0.5f);
    return {(width - cardWidth) * 0.5f, (height - cardHeight) * 0.5f, (width + cardWidth) * 0.5f,
            (height + cardHeight) * 0.5f};
}

void ReplayControls::Paint(ImDrawList& list, const UiFonts& fonts, float width, float height) const {
    const float line = std::clamp(height / 36.0f, 12.0f, 26.0f);
    if (ended_) {
        // The last frame stays in sight but dimmed: its buttons are the recording's, not the player's.
        list.AddRectFilled({0, 0}, {width, height}, IM_COL32(4, 6, 12, 190));
        const ScreenRect card = EndCard(width, height);
        const float row = card.Height() / 4;
        list.AddRectFilled({card.left, card.top}, {card.right, card.bottom}, kEndCardColour, row * 0.2f);
        // `at` counts the card's four equal rows from the top; letter sizes are shares of a row,
        // so the text grows with the card.
        const auto text = [&](int at, const std::string& words, float size, engine::Color colour) {
            const float top = card.top + row * static_cast<float>(at);
            PaintText(list, fonts, {card.left + row * 0.3f, top, card.right - row * 0.3f, top + row}, words,
                      size, engine::TextAlignment::Center, colour, true);
        };
        text(0, "REPLAY ENDED", row * 0.5f, {1, 0.85f, 0.3f, 1});
        text(1, matched_ ? "THE RUN MATCHES ITS RECORDING" : "THE RUN DOES NOT MATCH ITS RECORDING",
             row * 0.34f, matched_ ? engine::Color{0.55f, 1, 0.6f, 1} : engine::Color{1, 0.45f, 0.4f, 1});
        text(2, verdict_, row * 0.22f, {0.82f, 0.88f, 1, 1});
        text(3, "ESC closes", row * 0.3f, {1, 1, 1, 1});
        return;
    }
    // At the left edge between the HUD's top panels and the steering buttons.
    const float top = height * 0.42f;
    // At a height of 720 a line is 20 pixels, so the box runs from 10 to 440 across and is 28
    // high.
    const ScreenRect box{line * 0.5f, top, line * 22.0f, top + line * 1.4f};
    list.AddRectFilled({box.left, box.top}, {box.right, box.bottom}, IM_COL32(10, 14, 24, 190), line * 0.4f);
    PaintText(list, fonts, {box.left + line * 0.5f, box.top, box.right - line * 0.5f, box.bottom}, Caption(),
              line * 0.8f, engine::TextAlignment::Left, {1, 0.85f, 0.3f, 1}, true);
}

}  // namespace window
