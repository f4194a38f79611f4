#pragma once

#include <string_view>

namespace core {

// Every progression event of the game goes out with status Start; the outcome is in the text.
void SendProgression(std::string_view text);

}  // namespace core
