#pragma once

#include <memory>

#include "engine/objects/Behaviour.h"
#include "engine/objects/ClassWide.h"
#include "engine/objects/Object.h"
#include "engine/ui/Widgets.h"

namespace platform::ads {

class AdService;
class RewardedVideo;

// What the player sees of a rewarded video: a canvas over the whole game with the seconds left until
// the reward and a skip button, drawn and tapped like every other canvas, headless too. One panel
// serves the run (kept across scene loads); it shows while the shared video is on screen.
class RewardedVideoPanel : public engine::Behaviour {
  public:
    static constexpr const char* kObjectName = "RewardedVideoPanel";

    // Between frames, after the SDK's pump: makes the run's panel the first time a rewarded video is
    // on screen, so runs that never show one carry no panel, and then shows, counts down and hides it.
    static void FollowScreen(AdService& ads);

  private:
    static void Build(std::shared_ptr<RewardedVideo> video);
    void Follow();

    static inline engine::ClassWide<engine::Ref<RewardedVideoPanel>> panel_{};
    std::weak_ptr<RewardedVideo> video_;
    engine::Ref<engine::GameObject> screen_;
    engine::Ref<engine::Text> countdown_;
};

}  // namespace platform::ads
