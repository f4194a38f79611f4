#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace window {

// RGBA pixels (or one grey channel), top row first.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
    int channels = 4;
};

// The back buffer of the current GL context, read before the swap (after it, its contents are gone).
Picture ReadBackBuffer(int width, int height);
// False, with why, when the file cannot be written.
bool WritePng(const std::filesystem::path& path, const Picture& image, std::string& problem);

}  // namespace window
