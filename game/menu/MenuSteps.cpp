/*
 * Stateless helpers for menu screens: a click sound requested by message, a bounds-checked read of
 * the saved icon id, and counting and cutting of names by UTF-8 character.
 */
#include "game/menu/MenuSteps.h"

#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Rendering.h"
#include "game/core/PrefsKeys.h"

namespace menu {

namespace {

bool StartsCharacter(char byte) {
    // A UTF-8 continuation byte has the form 10xxxxxx, so any other byte begins a character: "é"
    // is C3 A9, and only C3 counts.
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

}  // namespace

void PlayButtonClick() {
    if (engine::Camera* camera = engine::Camera::Main())
        camera->gameObject()->SendMessage("play_button_click_sound");
}

int SavedPlayerIcon(std::size_t iconCount) {
    const int saved = engine::Prefs::GetInt(core::keys::playerIconID);
    if (saved >= 0 && static_cast<std::size_t>(saved) < iconCount)
        return saved;
    engine::Log::Error("player icon " + std::to_string(saved) + " is not among the " +
                       std::to_string(iconCount) + " icons; showing icon 0");
    return 0;
}

std::size_t CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (char byte : text)
        count += StartsCharacter(byte) ? 1 : 0;
    return count;
}

std::string DisplayName(const std::string& name, std::size_t limit) {
    std::size_t characters = 0;
    for (std::size_t at = 0; at < name.size(); ++at) {
        if (!StartsCharacter(name[at]))
            continue;
        // The cut falls only where a character begins, so none is split: with limit 3, "Anna"
        // becomes "Ann..." while "Ann" comes back whole.
        if (characters == limit)
            return name.substr(0, at) + "...";
        ++characters;
    }
    return name;
}

}  // namespace menu
