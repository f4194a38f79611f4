#pragma once

#include <string>

#include "platform/ads_sdk/Ad.h"
#include "platform/ads_sdk/AdRequest.h"

namespace platform::ads {

// In density-independent pixels.
struct BannerSize {
    int width = 0;
    int height = 0;

    bool operator==(const BannerSize&) const = default;
};

inline constexpr BannerSize StandardBannerSize{320, 50};

enum class BannerPosition { Top, Bottom };

// A banner view: on screen from its loaded event until it is hidden or destroyed. Show and Hide only
// switch visibility, so a banner shown before it loads appears when it does.
class Banner final : public Ad {
  public:
    Banner(AdKey key, AdRuntime& runtime, std::string adUnitId, BannerSize size, BannerPosition position);

    void Load(const AdRequest& request);
    void Show();
    void Hide();
    using Ad::Destroy;

    bool IsVisible() const { return IsLoaded() && !hidden_; }
    bool IsOnScreen() const override { return IsVisible(); }
    BannerSize Size() const { return size_; }
    BannerPosition Position() const { return position_; }

    // The player taps the visible banner: it opens the advertiser's page, leaves the application and
    // reports closed when the player comes back after the show duration.
    void SimulateTap();

  protected:
    void WhenLoaded() override;

  private:
    BannerSize size_;
    BannerPosition position_;
    bool hidden_ = false;
};

}  // namespace platform::ads
