#pragma once

#include <gtest/gtest.h>

#include "engine/prefs/Prefs.h"

namespace core_test {

// A memory store installed as the game's store for the length of one test.
class InstalledStore : public ::testing::Test {
  protected:
    void SetUp() override { engine::Prefs::Use(&store_); }
    void TearDown() override { engine::Prefs::Use(nullptr); }

    engine::MemoryPreferenceStore store_;
};

}  // namespace core_test
