/*
 * Draws Dear ImGui's draw data with OpenGL, splitting each command into stretches of plain fills
 * and stretches that need a texture, each with its own program. The constructor makes the buffers
 * and the vertex array, and UploadFonts must run before the first interface frame is built so that
 * its commands carry the atlas texture. Render then sets the shared GL state and uploads and draws
 * the lists one after another, later ones on top. All of it needs the GL context to be current,
 * destruction included. Render leaves depth testing off and the viewport changed, so a pass drawn
 * afterwards must set its own.
 */
#include "app/window/InterfaceRenderer.h"

#include <imgui.h>

#include <array>
#include <cstddef>
#include <cstdint>

namespace window {
namespace {

// Takes positions in ImGui's display units; the three locations must match the attribute numbers
// in PointAttributesAt.
constexpr const char* kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

// The atlas has a single channel holding coverage, which scales only the alpha: a vertex alpha of
// 0.8 at coverage 0.5 comes out as 0.4.
constexpr const char* kTexturedFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() { fragColor = vColor * vec4(1.0, 1.0, 1.0, texture(uAtlas, vUv).r); }
)";

// Gives the same colour as the textured program does at the atlas's white pixel, where coverage is
// 1, but without reading a texture.
constexpr const char* kSolidFragment = R"(
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// Exact comparison is enough, because ImGui copies this very coordinate into the vertices of its
// untextured shapes. A triangle that fails the test is simply drawn with the texture.
bool IsWhite(const ImDrawVert& vertex, ImVec2 white) {
    return vertex.uv.x == white.x && vertex.uv.y == white.y;
}

// The bound vertex array's attributes start at vertex `first` of the array buffer: what a base vertex
// does, which ES 3.0 and WebGL2 lack.
void PointAttributesAt(unsigned first) {
    // With the usual 20-byte vertex, first = 100 starts at byte 2000: position at 2000, uv at
    // 2008, colour at 2016. The calls also record the bound array buffer, so vbo_ must be bound.
    const size_t start = static_cast<size_t>(first) * sizeof(ImDrawVert);
    const auto at = [start](size_t field) { return reinterpret_cast<const void*>(start + field); };
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), at(offsetof(ImDrawVert, pos)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), at(offsetof(ImDrawVert, uv)));
    // GL_TRUE scales the colour bytes to 0..1, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert), at(offsetof(ImDrawVert, col)));
}

}  // namespace

InterfaceRenderer::InterfaceRenderer()
    : textured_("interface", kVertex, kTexturedFragment), solid_("interface fill", kVertex, kSolidFragment) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ebo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Unlike the array buffer, this binding is stored in the vertex array, so binding vao_ later
    // brings ebo_ back with it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    PointAttributesAt(0);
    glBindVertexArray(0);
}

InterfaceRenderer::~InterfaceRenderer() {
    if (atlas_ != 0)
        glDeleteTextures(1, &atlas_);
    glDeleteBuffers(1, &ebo_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

// Works once: later calls return at once, so fonts added after the first call do not reach the
// texture.
void InterfaceRenderer::UploadFonts() {
    if (atlas_ != 0)
        return;
    ImFontAtlas& fonts = *ImGui::GetIO().Fonts;
    unsigned char* coverage = nullptr;
    int width = 0;
    int height = 0;
    fonts.GetTexDataAsAlpha8(&coverage, &width, &height);
    glGenTextures(1, &atlas_);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Rows of one-byte pixels are tightly packed. GL's default alignment of 4 would read a
    // 510-pixel row as 512 bytes and slant the glyphs.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, coverage);
    glBindTexture(GL_TEXTURE_2D, 0);
    // ImGui passes this id back in its draw commands, where DrawList casts it to a texture name
    // again.
    fonts.SetTexID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(atlas_)));
    // The texture holds the glyphs now; the atlas's own copy was most of the interface's memory.
    fonts.ClearTexData();
}

void InterfaceRenderer::SetState(const ImDrawData& data, int framebufferWidth, int framebufferHeight) {
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // Alpha is blended with its own factors so that the framebuffer stays opaque: alpha 0.5 over 1
    // gives 0.5 + 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    // Draw order alone decides what covers what, so no depth left by the scene may hide the
    // interface.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_SCISSOR_TEST);
    glViewport(0, 0, framebufferWidth, framebufferHeight);
    const float left = data.DisplayPos.x, right = data.DisplayPos.x + data.DisplaySize.x;
    const float top = data.DisplayPos.y, bottom = data.DisplayPos.y + data.DisplaySize.y;
    // Column by column, as GL expects. For a 1280 by 720 display at the origin, x 0..1280 maps to
    // -1..1 and y 0..720 to 1..-1, which puts ImGui's y = 0 at the top.
    const std::array<float, 16> projection = {2.0f / (right - left),
                                              0,
                                              0,
                                              0,
                                              0,
                                              2.0f / (top - bottom),
                                              0,
                                              0,
                                              0,
                                              0,
                                              -1,
                                              0,
                                              (right + left) / (left - right),
                                              (top + bottom) / (bottom - top),
                                              0,
                                              1};
    // Uniforms belong to their program, so both are set here and DrawList can switch between them
    // freely. The textured program must come last: the uAtlas call below applies to the program in
    // use.
    for (const GlShader* program : {&solid_, &textured_}) {
        glUseProgram(program->id());
        glUniformMatrix4fv(program->Uniform("uProjection"), 1, GL_FALSE, projection.data());
    }
    glUniform1i(textured_.Uniform("uAtlas"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    // The array buffer is not part of the vertex array's state: the scene may have bound its own.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
}

// Replaces the contents of both buffers with this list, then walks its commands. Relies on
// SetState having bound vao_ and vbo_.
void InterfaceRenderer::DrawList(const ImDrawList& list, const ImDrawData& data, int framebufferHeight) {
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.VtxBuffer.Size) * sizeof(ImDrawVert),
                 list.VtxBuffer.Data, GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.IdxBuffer.Size) * sizeof(ImDrawIdx),
                 list.IdxBuffer.Data, GL_STREAM_DRAW);
    const ImVec2 white = ImGui::GetIO().Fonts->TexUvWhitePixel;
    const ImVec2 scale = data.FramebufferScale;
    unsigned pointedAt = 0;
    for (const ImDrawCmd& command : list.CmdBuffer) {
        if (command.UserCallback != nullptr) {
            // ImGui's reset marker is a special value, not a function that can be called, so it is
            // tested for first.
            if (command.UserCallback != ImDrawCallback_ResetRenderState)
                command.UserCallback(&list, &command);
            continue;
        }
        const float clipLeft = (command.ClipRect.x - data.DisplayPos.x) * scale.x;
        const float clipTop = (command.ClipRect.y - data.DisplayPos.y) * scale.y;
        const float clipRight = (command.ClipRect.z - data.DisplayPos.x) * scale.x;
        const float clipBottom = (command.ClipRect.w - data.DisplayPos.y) * scale.y;
        // An empty clip shows nothing, and glScissor rejects a negative width or height.
        if (clipRight <= clipLeft || clipBottom <= clipTop)
            continue;
        // GL counts scissor rows from the bottom. With a framebuffer 1440 high and scale 2, a clip
        // from y 10 to 100 becomes 20 to 200, so the box starts at 1440 - 200 = 1240 and is 180
        // high.
        glScissor(static_cast<int>(clipLeft),
                  static_cast<int>(static_cast<float>(framebufferHeight) - clipBottom),
                  static_cast<int>(clipRight - clipLeft), static_cast<int>(clipBottom - clipTop));
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<intptr_t>(command.GetTexID())));
        // Consecutive triangles of one kind, in order, so that what is drawn later still covers what
        // came before.
        runs_.clear();
        for (unsigned i = command.IdxOffset; i + 2 < command.IdxOffset + command.ElemCount; i += 3) {
            // Indices count from the command's own first vertex, which lets 16-bit indices serve a
            // list with more than 65536 vertices.
            const ImDrawVert* vertices = list.VtxBuffer.Data + command.VtxOffset;
            const ImDrawIdx* corners = list.IdxBuffer.Data + i;
            const bool solid = IsWhite(vertices[corners[0]], white) && IsWhite(vertices[corners[1]], white) &&
                               IsWhite(vertices[corners[2]], white);
            // Four triangles from index 0, of kinds fill, fill, glyph, fill, become three runs: 6
            // indices from 0, 3 from 6 and 3 from 9.
            if (runs_.empty() || runs_.back().solid != solid) {
                runs_.push_back({i, 3, solid});
            } else {
                runs_.back().indexCount += 3;
            }
        }
        if (command.VtxOffset != pointedAt) {
            pointedAt = command.VtxOffset;
            PointAttributesAt(pointedAt);
        }
        for (const Run& run : runs_) {
            glUseProgram(run.solid ? solid_.id() : textured_.id());
            // The last argument is an offset in bytes: a run starting at index 6 with 2-byte
            // indices begins at byte 12.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.indexCount),
                           sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(run.firstIndex * sizeof(ImDrawIdx)));
        }
    }
    // Puts the vertex array back to vertex 0, which the next list assumes when it starts with
    // pointedAt at 0.
    if (pointedAt != 0)
        PointAttributesAt(0);
}

void InterfaceRenderer::Render(const ImDrawData& data) {
    const int width = static_cast<int>(data.DisplaySize.x * data.FramebufferScale.x);
    const int height = static_cast<int>(data.DisplaySize.y * data.FramebufferScale.y);
    // A minimized window can have no area; stopping here also keeps the projection from dividing
    // by zero.
    if (width <= 0 || height <= 0)
        return;
    SetState(data, width, height);
    for (int i = 0; i < data.CmdListsCount; ++i)
        DrawList(*data.CmdLists[i], data, height);
    // A scissor left on would also limit later clears to the last clip box.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

}  // namespace window
