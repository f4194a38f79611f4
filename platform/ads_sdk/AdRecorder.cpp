/*
 * Appends records and hands out the unread ones by remembering how many were already taken.
 */
#include "platform/ads_sdk/AdRecorder.h"

#include <utility>

namespace platform::ads {

void AdRecorder::Add(AdRecord record) {
    // Replaces whatever number the caller set; the first record gets 1.
    record.sequence = records_.size() + 1;
    records_.push_back(std::move(record));
}

std::vector<AdRecord> AdRecorder::TakeNew() {
    std::vector<AdRecord> fresh(records_.begin() + static_cast<std::ptrdiff_t>(taken_), records_.end());
    taken_ = records_.size();
    return fresh;
}

}  // namespace platform::ads
