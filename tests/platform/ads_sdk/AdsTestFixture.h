#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/time/Clock.h"
#include "platform/ads_sdk/AdService.h"

namespace platform::ads {

// An SDK on a manual clock with round numbers: loads answer after 1 s, shows last 5 s.
class AdsTest : public ::testing::Test {
  protected:
    static AdSettings TestSettings() {
        AdSettings settings;
        settings.loadSeconds = 1.0;
        settings.showSeconds = 5.0;
        return settings;
    }

    void SetUp() override { engine::Log::AddSink(log_); }
    void TearDown() override { engine::Log::RemoveSink(log_); }

    // A frame: real time moves on, then the runtime pumps the SDK.
    void Advance(double seconds) {
        clock_->Advance(seconds);
        ads_.Pump();
    }

    // The event names delivered so far, in order, optionally of one ad only.
    std::vector<std::string> Delivered(const Ad* ad = nullptr) const {
        return ad != nullptr ? Delivered(ad->Id()) : Delivered(std::uint64_t{0});
    }
    // By id, for an ad that may be gone; 0 means every ad.
    std::vector<std::string> Delivered(std::uint64_t adId) const {
        std::vector<std::string> names;
        for (const AdRecord& record : ads_.Records()) {
            if (!IsEvent(record.action) || (adId != 0 && record.adId != adId))
                continue;
            names.emplace_back(ToString(record.action));
        }
        return names;
    }

    std::shared_ptr<Interstitial> LoadedInterstitial(std::string_view unit = TestInterstitialUnit) {
        auto ad = ads_.CreateInterstitial(unit);
        ad->Load(AdRequest{});
        Advance(ads_.Settings().loadSeconds);
        EXPECT_TRUE(ad->IsLoaded());
        return ad;
    }

    std::shared_ptr<engine::ManualClock> clock_ = std::make_shared<engine::ManualClock>();
    std::shared_ptr<engine::MemoryLogSink> log_ = std::make_shared<engine::MemoryLogSink>();
    AdService ads_{TestSettings(), clock_};
};

}  // namespace platform::ads
