#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Steps the menu's behaviours share.
namespace menu {

// Every menu button clicks through "play_button_click_sound" on the main camera's object; without a
// main camera there is nothing to play it through.
void PlayButtonClick();

// The icon id saved in "playerIconID" when it names one of `iconCount` icons; otherwise one error-log
// line and icon 0, so a damaged save still shows a face.
int SavedPlayerIcon(std::size_t iconCount);

// Characters of UTF-8 text, not bytes: what the name field's limit counts.
std::size_t CharacterCount(std::string_view text);

// The name as the header shows it: up to `limit` characters, then "..." for the rest. The save keeps
// the whole name.
std::string DisplayName(const std::string& name, std::size_t limit);

}  // namespace menu
