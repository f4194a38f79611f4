#pragma once

#include <array>
#include <future>

#include "app/window/GlApi.h"
#include "app/window/SurfacePatterns.h"

namespace window {

// The baked pattern, detail and cloud pictures as repeating, mip-mapped GL textures. Baking them takes
// most of a second, so it starts on a thread of its own when this is made and the window's first
// frames (the consent card, the loading bar) are drawn meanwhile; Upload waits for it, once, when a
// frame first draws a 3D scene. Until then the pictures belong to the baking thread: nothing else may
// read them. Needs a current GL context for its whole life; main thread only.
class SurfaceTextures {
  public:
    SurfaceTextures();
    ~SurfaceTextures();
    SurfaceTextures(const SurfaceTextures&) = delete;
    SurfaceTextures& operator=(const SurfaceTextures&) = delete;

    // Waits for the baking and makes the textures; does nothing once they are made.
    void Upload();
    bool uploaded() const { return uploaded_; }

    GLuint surface(Pattern pattern) const { return surface_[static_cast<size_t>(pattern)]; }
    GLuint detail(Pattern pattern) const { return detail_[static_cast<size_t>(pattern)]; }
    GLuint clouds() const { return clouds_; }

  private:
    std::future<void> baked_;
    bool uploaded_ = false;
    std::array<GLuint, kPatternCount> surface_{}, detail_{};
    GLuint clouds_ = 0;
};

}  // namespace window
