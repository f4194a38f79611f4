#include "app/window/GlApi.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/window/GlShader.h"
#include "app/window/Screenshot.h"
#include "support/GameFixture.h"
#include "support/window/DemoScene.h"
#include "support/window/WindowTestSupport.h"

namespace {

constexpr const char* kVertex = R"(
layout(location = 0) in vec2 aPosition;
void main() { gl_Position = vec4(aPosition, 0.0, 1.0); }
)";
constexpr const char* kFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0, 1.0, 1.0, 1.0); }
)";

// Three squares side by side across the screen, two triangles each.
struct Squares {
    GLuint vao = 0, vbo = 0, ebo = 0;

    Squares() {
        std::vector<float> corners;
        std::vector<uint32_t> indices;
        for (int square = 0; square < 3; ++square) {
            const float left = -1.0f + 2.0f * static_cast<float>(square) / 3.0f, right = left + 2.0f / 3.0f;
            const auto first = static_cast<uint32_t>(corners.size() / 2);
            corners.insert(corners.end(), {left, -1, right, -1, right, 1, left, 1});
            indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
        }
        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &vbo);
        glGenBuffers(1, &ebo);
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners.size() * sizeof(float)), corners.data(),
                     GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    }
    ~Squares() {
        glBindVertexArray(0);
        glDeleteBuffers(1, &ebo);
        glDeleteBuffers(1, &vbo);
        glDeleteVertexArrays(1, &vao);
    }
};

bool LitAt(const window::Picture& picture, int x) {
    return picture.pixels[(static_cast<size_t>(picture.height / 2) * static_cast<size_t>(picture.width) +
                           static_cast<size_t>(x)) *
                          4] > 128;
}

class GlApiTest : public GameTest {};

// The first and last squares as two ranges, the middle one left out: with the driver's multi-draw and
// with one draw a range (a phone's browser without the extension), the same two squares.
TEST_F(GlApiTest, IndexRangesDrawTheSameWithAndWithoutMultiDraw) {
    OPEN_WINDOW_OR_SKIP(front, 96, 32);
    window::GlShader white("white", kVertex, kFragment);
    ASSERT_TRUE(white.ok());
    Squares squares;
    const GLsizei counts[] = {6, 6};
    const void* const starts[] = {nullptr, reinterpret_cast<const void*>(12 * sizeof(uint32_t))};
    for (const window::MultiDrawElements multiDraw :
         {window::FindMultiDrawElements(), static_cast<window::MultiDrawElements>(nullptr)}) {
        SCOPED_TRACE(multiDraw != nullptr ? "multi-draw" : "one draw a range");
        glViewport(0, 0, 96, 32);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glUseProgram(white.id());
        glBindVertexArray(squares.vao);
        window::DrawIndexRanges(multiDraw, counts, starts, 2);
        const window::Picture picture = window::ReadBackBuffer(96, 32);
        EXPECT_TRUE(LitAt(picture, 16));
        EXPECT_FALSE(LitAt(picture, 48));
        EXPECT_TRUE(LitAt(picture, 80));
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Every call a frame makes is one this build's GL takes: an ES driver refuses, with an error and
// nothing drawn, what desktop GL lets through (a one-channel texture from four-channel data, say).
TEST_F(GlApiTest, AFrameOfTheLevelLeavesNoGlError) {
    OPEN_WINDOW_OR_SKIP(front, 320, 180);
    window::DemoScene scene;
    Build([&] { scene = window::BuildDemoScene(); });
    window::PlaceDemoVehicle(scene, {0, 0, 30}, 0);
    Step(5);
    while (glGetError() != GL_NO_ERROR) {
    }
    front->Draw();
    front->Capture();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_TRUE(front->sceneTexturesMade());
}

}  // namespace
