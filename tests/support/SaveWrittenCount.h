#pragma once

#include "engine/files/SaveWritten.h"

namespace test_support {

// Counts the notices that a save file changed while it lives, in place of the host's hook.
class SaveWrittenCount {
  public:
    SaveWrittenCount() : previous_(engine::SetSaveWrittenHook(&Count)) { notices_ = 0; }
    ~SaveWrittenCount() { engine::SetSaveWrittenHook(previous_); }
    SaveWrittenCount(const SaveWrittenCount&) = delete;
    SaveWrittenCount& operator=(const SaveWrittenCount&) = delete;

    int Notices() const { return notices_; }

  private:
    static void Count() { ++notices_; }

    static inline int notices_ = 0;
    engine::SaveWrittenHook previous_;
};

}  // namespace test_support
