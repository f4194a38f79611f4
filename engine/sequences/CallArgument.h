#pragma once

#include <string>
#include <variant>

namespace engine {

// The optional single argument of a call by name.
using CallArgument = std::variant<std::monostate, int, float, bool, std::string>;

}  // namespace engine
