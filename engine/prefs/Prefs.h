#pragma once

#include <string>
#include <string_view>

#include "engine/prefs/PreferenceStore.h"

namespace engine {

// The store as game code reaches it. The runtime installs the current store and removes it before
// the store is destroyed. Without a store, reads give the defaults and writes are dropped with an
// error-log line, so a behaviour run outside a runtime cannot crash on it.
class Prefs {
  public:
    // Not owned; null uninstalls.
    static void Use(PreferenceStore* store);
    static PreferenceStore* Store();

    static int GetInt(std::string_view key, int defaultValue = 0);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static bool HasKey(std::string_view key);

    static void SetInt(std::string_view key, int value);
    static void SetString(std::string_view key, std::string_view value);
    static void DeleteKey(std::string_view key);
};

}  // namespace engine
