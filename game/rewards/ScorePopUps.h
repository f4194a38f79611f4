#pragma once

#include <string>

#include "engine/objects/Behaviour.h"
#include "engine/sequences/Sequence.h"

// The clip a pop-up plays; the pop-up shows for its length.
struct PopUpClip {
    std::string name;
    double length = 1.0;  // seconds
};

// A "+amount" label that shows for its clip's length in real time (so it also ends while the game is
// paused), then clears, plays the checkpoint sound and hides. Hiding it earlier cancels the ending.
class ScorePopUp : public engine::Behaviour {
  public:
    PopUpClip anim;

    void OnEnable() override;

  protected:
    // The pop-up's own part of the ending, after the sound and before it hides.
    virtual void Finish() = 0;

  private:
    engine::Sequence ShowForClipLength();
};

// The coin pick-up's pop-up: the pick-up has already paid, so it only refreshes the counter.
class coinpopup : public ScorePopUp {
  protected:
    void Finish() override;
};

// The checkpoint's pop-up: pays the checkpoint's coins when it ends.
class points_pop_up : public ScorePopUp {
  public:
    engine::Ref<engine::GameObject> particles;  // shown when the points are paid
    int totalPoints = 0;                        // the balance after the payment

  protected:
    void Finish() override;
};
