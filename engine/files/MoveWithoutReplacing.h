#pragma once

#include <filesystem>

namespace engine {

// Renames `from` to `to`, failing with errno EEXIST rather than replacing a `to` that exists, even one
// another program creates meanwhile. On failure errno says why and nothing has moved.
bool MoveWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace engine
