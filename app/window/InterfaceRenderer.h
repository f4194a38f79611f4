#pragma once

#include <vector>

#include "app/window/GlApi.h"
#include "app/window/GlShader.h"

struct ImDrawData;
struct ImDrawList;

namespace window {

// Draws Dear ImGui's lists as its OpenGL backend does, except that runs of triangles filled with the
// atlas's white texel (panels, discs, their rims) skip the texture read: a software rasterizer pays
// for every read, and most of the interface's pixels are such fills. The picture is the same. The font
// atlas is its own too: one byte of coverage a texel (the backend's is four, white and coverage),
// and Dear ImGui's copy of it is freed once uploaded.
// Needs a current GL context for its whole life; main thread only.
class InterfaceRenderer {
  public:
    InterfaceRenderer();
    ~InterfaceRenderer();
    InterfaceRenderer(const InterfaceRenderer&) = delete;
    InterfaceRenderer& operator=(const InterfaceRenderer&) = delete;

    bool ok() const { return textured_.ok() && solid_.ok(); }
    // Builds Dear ImGui's font atlas and makes it a texture; does nothing once made. Before the
    // first ImGui::NewFrame, after the fonts are added.
    void UploadFonts();
    void Render(const ImDrawData& data);

  private:
    struct Run {
        unsigned firstIndex, indexCount;
        bool solid;
    };
    void SetState(const ImDrawData& data, int framebufferWidth, int framebufferHeight);
    void DrawList(const ImDrawList& list, const ImDrawData& data, int framebufferHeight);

    GlShader textured_, solid_;
    GLuint vao_ = 0, vbo_ = 0, ebo_ = 0, atlas_ = 0;
    std::vector<Run> runs_;
};

}  // namespace window
