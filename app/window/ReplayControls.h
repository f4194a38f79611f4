#pragma once

#include <string>

#include "app/window/WidgetPainter.h"

union SDL_Event;
struct ImDrawList;

namespace scenes::replays {
class ReplayPlayer;
}

namespace window {

// A recorded run played back in the window. The player's keys steer the playback instead of the game,
// which takes its inputs from the recording only: Space or P pauses, Right or + doubles the speed (up to
// 8x), Left or - halves it (down to 1/4), Esc closes. A caption at the left edge says where the
// playback stands; at the end it stops on the last frame, dims it (its buttons no longer answer) and
// shows a card with the verdict and how to close.
class ReplayControls {
  public:
    explicit ReplayControls(scenes::replays::ReplayPlayer& player) : player_(player) {}

    // True when the event belongs to the playback: every key (but F1 and F3, the window's own), button
    // and pointer event, so none reaches the game.
    bool Handle(const SDL_Event& event);
    // After every simulation frame: at the recording's end the playback stops and its verdict is
    // printed, once.
    void Follow();

    bool paused() const { return paused_ || ended_; }
    double speed() const { return speed_; }
    bool closeRequested() const { return close_; }
    const std::string& verdict() const { return verdict_; }
    bool matched() const { return matched_; }

    std::string Caption() const;
    void Paint(ImDrawList& list, const UiFonts& fonts, float width, float height) const;
    // Where the end card goes on a screen of this size.
    static ScreenRect EndCard(float width, float height);
    static constexpr unsigned kEndCardColour = 0xFF281812;  // opaque, ImGui's ABGR order

  private:
    void Key(int keycode);

    scenes::replays::ReplayPlayer& player_;
    bool paused_ = false;
    bool ended_ = false;
    bool close_ = false;
    bool matched_ = false;
    double speed_ = 1;
    std::string verdict_;
};

}  // namespace window
