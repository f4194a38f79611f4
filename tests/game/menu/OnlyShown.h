#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "engine/objects/GameObject.h"
#include "engine/objects/Object.h"

// The index of the one shown object of the list (pages, marks), -1 when none; a second one shown fails.
inline int OnlyShown(const std::vector<engine::Ref<engine::GameObject>>& objects) {
    int shown = -1;
    for (size_t i = 0; i < objects.size(); ++i) {
        if (objects[i]->activeSelf()) {
            EXPECT_EQ(shown, -1) << "entries " << shown << " and " << i << " are both shown";
            shown = static_cast<int>(i);
        }
    }
    return shown;
}
