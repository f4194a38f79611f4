#include "app/window/SurfaceTextures.h"

namespace window {
namespace {

// Nearest mip level rather than a blend of two: half the texture reads, and the baked pictures are
// soft enough that the switch between levels does not show.
GLuint MakeTexture(const Picture& picture, GLint format) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, format, picture.width, picture.height, 0,
                 picture.channels == 1 ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, picture.pixels.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glBindTexture(GL_TEXTURE_2D, 0);
    return texture;
}

// The pictures are baked once per process and kept: a window opened later only uploads them.
void BakeAll() {
    for (int i = 0; i < kPatternCount; ++i) {
        SurfacePicture(static_cast<Pattern>(i));
        DetailPicture(static_cast<Pattern>(i));
    }
    CloudPicture();
}

#ifdef __EMSCRIPTEN__
// A page has no threads of its own: the pictures are baked when the first window uploads them.
constexpr std::launch kBaking = std::launch::deferred;
#else
constexpr std::launch kBaking = std::launch::async;
#endif

}  // namespace

SurfaceTextures::SurfaceTextures() : baked_(std::async(kBaking, BakeAll)) {}

void SurfaceTextures::Upload() {
    if (uploaded_)
        return;
    baked_.get();
    for (int i = 0; i < kPatternCount; ++i) {
        auto pattern = static_cast<Pattern>(i);
        surface_[static_cast<size_t>(i)] = MakeTexture(SurfacePicture(pattern), GL_RGBA8);
        detail_[static_cast<size_t>(i)] = MakeTexture(DetailPicture(pattern), GL_R8);
    }
    clouds_ = MakeTexture(CloudPicture(), GL_R8);
    uploaded_ = true;
}

SurfaceTextures::~SurfaceTextures() {
    if (!uploaded_)
        return;
    glDeleteTextures(kPatternCount, surface_.data());
    glDeleteTextures(kPatternCount, detail_.data());
    glDeleteTextures(1, &clouds_);
}

}  // namespace window
