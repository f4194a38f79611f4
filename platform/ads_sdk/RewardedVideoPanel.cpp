/*
 * Puts the rewarded video's canvas on screen and keeps it in step with the video. Until a panel
 * exists, FollowScreen looks through the ads on screen and calls Build once a rewarded video is
 * among them; afterwards it goes straight to Follow on the panel held in panel_. Build assembles
 * the object tree, stores the references that Follow reads and runs Follow once, so the countdown
 * has its text from the start. The panel holds the video weakly and so never extends its life.
 */
#include "platform/ads_sdk/RewardedVideoPanel.h"

#include <cmath>
#include <string>

#include "engine/objects/GameObject.h"
#include "engine/ui/Navigable.h"
#include "platform/ads_sdk/AdService.h"
#include "platform/ads_sdk/RewardedVideo.h"

namespace platform::ads {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

// Above every canvas of the game and its loading screens.
constexpr int kSortingOrder = 500;

// Both anchors and the pivot share one point, so the area keeps its fixed size and `offset` runs
// from that point of the parent to the same point of the area. With {1, 1} and {-30, -30} the
// area's corner sits 30 units in from the parent's corner on both axes.
GameObject* Area(std::string name, GameObject* parent, Vector2 anchor, Vector2 offset, Vector2 size) {
    GameObject* object = GameObject::Create(std::move(name), parent);
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->anchorMin = rect->anchorMax = rect->pivot = anchor;
    rect->anchoredPosition = offset;
    rect->sizeDelta = size;
    return object;
}

engine::Image* Fill(GameObject& object, Color colour, bool takesTaps, std::string sprite = {}) {
    auto* image = object.AddComponent<engine::Image>();
    image->color = colour;
    image->raycastTarget = takesTaps;
    image->sprite = std::move(sprite);
    return image;
}

engine::Text* Caption(std::string name, GameObject* parent, Vector2 offset, Vector2 size, std::string text,
                      int fontSize, bool bold = false) {
    auto* label = Area(std::move(name), parent, {0.5f, 0.5f}, offset, size)->AddComponent<engine::Text>();
    label->text = std::move(text);
    label->fontSize = fontSize;
    label->bold = bold;
    label->raycastTarget = false;
    return label;
}

bool RewardedVideoOnScreen(const AdService& ads) {
    for (const auto& ad : ads.AdsOnScreen()) {
        if (ad != nullptr && ad->Kind() == AdKind::RewardedVideo)
            return true;
    }
    return false;
}

}  // namespace

void RewardedVideoPanel::FollowScreen(AdService& ads) {
    // Here rather than in an update: the video pauses the game, and with it every update.
    if (RewardedVideoPanel* panel = panel_.Value().Get()) {
        panel->Follow();
        return;
    }
    // The scan only decides when to build; the panel is then tied to the shared video, not to the
    // entry that was found.
    if (RewardedVideoOnScreen(ads))
        Build(ads.SharedRewardedVideo());
}

void RewardedVideoPanel::Build(std::shared_ptr<RewardedVideo> video) {
    GameObject* root = GameObject::Create(kObjectName);
    root->KeepAcrossSceneLoads();
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortingOrder = kSortingOrder;
    canvas->screenMatchMode = engine::Canvas::ScreenMatchMode::Expand;
    root->AddComponent<engine::RectTransform>()->Stretch();

    // The shade takes every tap, so nothing of the game under the video can be pressed.
    GameObject* screen = GameObject::Create("Screen", root);
    screen->AddComponent<engine::RectTransform>()->Stretch();
    Fill(*screen, {0.02f, 0.03f, 0.06f, 0.94f}, true);
    screen->AddComponent<engine::Navigable>();

    GameObject* picture = Area("Video", screen, {0.5f, 0.5f}, {0, 30}, {760, 430});
    Fill(*picture, {0.16f, 0.22f, 0.5f, 1}, false, "panel");
    Caption("Title", picture, {0, 120}, {700, 90}, "SKYRAMP PRO", 64, true);
    Caption("Hint", picture, {0, 30}, {700, 50}, "Watch to the end to earn your reward", 30);
    engine::Text* countdown = Caption("Countdown", picture, {0, -80}, {700, 80}, "", 48, true);
    countdown->color = {1, 0.86f, 0.4f, 1};
    Caption("AdLabel", picture, {0, -175}, {700, 40}, "rewarded video", 22)->color = {1, 1, 1, 0.7f};

    GameObject* skip = Area("SkipButton", screen, {1, 1}, {-30, -30}, {200, 70});
    Fill(*skip, {0.3f, 0.36f, 0.46f, 1}, true, "panel");
    // The button keeps its listener, so a shared pointer captured there would hold the video for
    // as long as the panel exists. Once the video is gone, a tap does nothing.
    std::weak_ptr<RewardedVideo> watched = video;
    skip->AddComponent<engine::Button>()->onClick.AddListener([watched] {
        if (auto shown = watched.lock())
            shown->Skip();
    });
    Caption("Label", skip, {0, 0}, {200, 70}, "SKIP", 28, true);

    auto* panel = root->AddComponent<RewardedVideoPanel>();
    panel->video_ = std::move(video);
    panel->screen_ = screen;
    panel->countdown_ = countdown;
    panel_ = engine::Ref<RewardedVideoPanel>(panel);
    panel->Follow();
}

void RewardedVideoPanel::Follow() {
    const auto video = video_.lock();
    const bool shown = video != nullptr && video->IsOnScreen();
    // Only the child is switched off. The root, which carries this component, is left as it is,
    // and a video that has expired hides the screen just as one that has ended does.
    if (screen_)
        screen_->SetActive(shown);
    if (shown && countdown_) {
        // Rounded up, so 4.2 seconds left reads as 5 and 0.3 as 1; the text changes to the earned
        // message only when no time is left.
        const int seconds = static_cast<int>(std::ceil(video->SecondsLeft()));
        countdown_->text = seconds > 0 ? "Reward in " + std::to_string(seconds) : "Reward earned";
    }
}

}  // namespace platform::ads
