// What the page's browser tests ask the running game, so they find where to tap and whether the game got
// there without guessing pixels; they still press the buttons with real touches. Read-only.
#include <emscripten/emscripten.h>

#include <cstdio>
#include <optional>
#include <string>

#include "engine/binding/Binding.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Lifecycle.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "engine/ui/UserInterface.h"

extern "C" {

// The widget at the path (as the automation driver names objects) on a screen of this many pixels:
// {"found":false}, {"found":true,"active":false} when hidden, else its centre in screen pixels (y down).
// The text lives until the next call.
EMSCRIPTEN_KEEPALIVE const char* skyramp_widget(const char* path, int width, int height) {
    static std::string answer;
    // Asked before the game's runtime exists (the page polls from the start), nothing is there yet.
    if (!engine::Binding<engine::Lifecycle>::Find())
        return (answer = R"({"found":false})").c_str();
    const engine::GameObject* object = engine::HeadlessRuntime::FindPath(path);
    if (!object)
        return (answer = R"({"found":false})").c_str();
    const std::optional<engine::Vector2> centre = engine::UserInterface::CentreOnScreen(
        *object, {static_cast<float>(width), static_cast<float>(height)});
    if (!object->activeInHierarchy() || !centre)
        return (answer = R"({"found":true,"active":false})").c_str();
    char text[96];
    std::snprintf(text, sizeof text, R"({"found":true,"active":true,"x":%.1f,"y":%.1f})", centre->x,
                  centre->y);
    return (answer = text).c_str();
}

// An integer of the save as the game reads it now (0 when absent, or before the game has its save).
EMSCRIPTEN_KEEPALIVE int skyramp_pref_int(const char* key) {
    return engine::Prefs::GetInt(key);
}
}
