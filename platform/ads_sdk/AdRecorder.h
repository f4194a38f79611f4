#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/ads_sdk/AdRecord.h"

namespace platform::ads {

// The SDK's list of calls and delivered events, numbered as they happen.
class AdRecorder {
  public:
    void Add(AdRecord record);
    const std::vector<AdRecord>& All() const { return records_; }
    // Records since the previous call, for the driver's "ads" command.
    std::vector<AdRecord> TakeNew();

  private:
    std::vector<AdRecord> records_;
    std::size_t taken_ = 0;
};

}  // namespace platform::ads
