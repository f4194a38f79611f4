/*
 * Keeps reset callbacks and runs them in registration order.
 */
#include "engine/objects/ClassWide.h"

#include <mutex>
#include <vector>

namespace engine {
namespace {
std::vector<std::function<void()>>& Resets() {
    // Built on first use, so registration works during static initialization.
    static std::vector<std::function<void()>> resets;
    return resets;
}
}  // namespace

void ClassWideRegistry::Register(std::function<void()> reset) {
    Resets().push_back(std::move(reset));
}

void ClassWideRegistry::ResetAll() {
    for (auto& reset : Resets())
        reset();
}

}  // namespace engine
