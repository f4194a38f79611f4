/*
 * Copies the GL back buffer into an opaque picture and saves pictures as PNG files. The writer
 * assumes four bytes a pixel, the layout the reader produces.
 */
#include "app/window/Screenshot.h"

#include <stb_image_write.h>

#include <algorithm>
#include <system_error>

#include "app/window/GlApi.h"

namespace window {

Picture ReadBackBuffer(int width, int height) {
    Picture image;
    image.width = std::max(width, 0);
    image.height = std::max(height, 0);
    std::vector<uint8_t> rows(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4);
    glReadBuffer(GL_BACK);
    // An alignment of 8 left by other drawing would pad rows of odd width and run past the end of
    // `rows`; 1 packs them tightly.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // GL reads bottom row first; files and people read top first.
    size_t stride = static_cast<size_t>(image.width) * 4;
    image.pixels.resize(rows.size());
    for (int y = 0; y < image.height; ++y) {
        std::copy_n(rows.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * stride), stride,
                    image.pixels.begin() +
                        static_cast<std::ptrdiff_t>(static_cast<size_t>(image.height - 1 - y) * stride));
    }
    // Back buffer alpha is whatever drawing left there, which would make parts of the saved
    // picture see-through.
    for (size_t i = 3; i < image.pixels.size(); i += 4)
        image.pixels[i] = 255;
    return image;
}

bool WritePng(const std::filesystem::path& path, const Picture& image, std::string& problem) {
    if (image.width <= 0 || image.height <= 0) {
        problem = "nothing was drawn to write";
        return false;
    }
    // Taking the error code keeps a failure from throwing; it is not reported here, because the
    // write below then fails and fills in `problem`.
    std::error_code error;
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path(), error);
    if (stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4) ==
        0) {
        problem = "cannot write " + path.string();
        return false;
    }
    return true;
}

}  // namespace window
