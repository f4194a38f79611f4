/*
 * Copies positions pair by pair in index order and skips pairs with an empty entry; 5 sources with
 * 3 targets log an error and still move the first 3.
 */
#include "game/props/position_asigner.h"

#include <string>

#include "engine/log/Log.h"

void position_asigner::Start() {
    if (b.size() < a.size()) {
        engine::Log::Error("position_asigner " + gameObject()->name() + ": " + std::to_string(a.size()) +
                           " sources but " + std::to_string(b.size()) + " targets");
    }
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        if (a[i] && b[i])
            b[i]->transform().SetPosition(a[i]->transform().Position());
    }
}
