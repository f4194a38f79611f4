#pragma once

#include <GL/glcorearb.h>

#include <array>

#include "app/window/SurfacePatterns.h"

namespace window {

// The baked pattern, detail and cloud pictures as repeating, mip-mapped GL textures. Needs a current
// GL context for its whole life; main thread only.
class SurfaceTextures {
  public:
    SurfaceTextures();
    ~SurfaceTextures();
    SurfaceTextures(const SurfaceTextures&) = delete;
    SurfaceTextures& operator=(const SurfaceTextures&) = delete;

    GLuint surface(Pattern pattern) const { return surface_[static_cast<size_t>(pattern)]; }
    GLuint detail(Pattern pattern) const { return detail_[static_cast<size_t>(pattern)]; }
    GLuint clouds() const { return clouds_; }

  private:
    std::array<GLuint, kPatternCount> surface_{}, detail_{};
    GLuint clouds_ = 0;
};

}  // namespace window
