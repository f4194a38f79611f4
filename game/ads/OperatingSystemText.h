#pragma once

#include <string_view>

// Readings of the device's operating-system description (as "Android OS 8.1.0 / API-27 (OPM1...)").
// The text comes from the device, so every reading copes with a short or odd one.
namespace device_text {

// The first 16 characters, or all of a shorter text.
std::string_view OperatingSystemPrefix(std::string_view description);

// The up to 3 characters after the first "-", blanks around the digits allowed, as a decimal number;
// `fallback` when there is no "-" or they are not a number.
int ApiLevelFrom(std::string_view description, int fallback);

}  // namespace device_text
