#include "app/window/InterfaceRenderer.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include "app/window/Screenshot.h"
#include "support/GameFixture.h"
#include "support/window/WindowTestSupport.h"

namespace {

constexpr int kWidth = 90, kHeight = 30;

// A square a third of the picture wide, from `left`, filled with `colour` (the atlas's white texel, so
// it is drawn as a fill).
void AddSquare(ImDrawList& list, float left, ImU32 colour) {
    const ImVec2 white = ImGui::GetIO().Fonts->TexUvWhitePixel;
    for (const ImVec2& corner :
         {ImVec2(left, 0), ImVec2(left + 30, 0), ImVec2(left + 30, 30), ImVec2(left, 30)})
        list.VtxBuffer.push_back(ImDrawVert{corner, white, colour});
}

ImDrawCmd SquareCommand(unsigned firstVertex) {
    ImDrawCmd command;
    command.ClipRect = ImVec4(0, 0, kWidth, kHeight);
    command.VtxOffset = firstVertex;
    command.IdxOffset = 0;
    command.ElemCount = 6;
    return command;
}

ImU32 ColourAt(const window::Picture& picture, int x) {
    const size_t i = (static_cast<size_t>(kHeight / 2) * kWidth + static_cast<size_t>(x)) * 4;
    return IM_COL32(picture.pixels[i], picture.pixels[i + 1], picture.pixels[i + 2], 255);
}

class InterfaceRendererTest : public GameTest {};

// Two commands share the same six indices, each from its own first vertex, as Dear ImGui splits a list
// too large for 16-bit indices: each draws its own square, and the second starts from vertex 0 again.
TEST_F(InterfaceRendererTest, EachCommandDrawsFromItsOwnFirstVertex) {
    OPEN_WINDOW_OR_SKIP(front, kWidth, kHeight);
    front->Draw();  // Dear ImGui's frame state and font atlas
    constexpr ImU32 kBlue = IM_COL32(0, 0, 255, 255), kRed = IM_COL32(255, 0, 0, 255);
    ImDrawList list(ImGui::GetDrawListSharedData());
    AddSquare(list, 0, kBlue);
    AddSquare(list, 30, kRed);
    for (ImDrawIdx index : {0, 1, 2, 0, 2, 3})
        list.IdxBuffer.push_back(index);
    list.CmdBuffer.push_back(SquareCommand(4));
    list.CmdBuffer.push_back(SquareCommand(0));
    ImDrawList* lists[] = {&list};
    ImDrawData data;
    data.Valid = true;
    data.CmdLists = lists;
    data.CmdListsCount = 1;
    data.DisplaySize = ImVec2(kWidth, kHeight);
    data.FramebufferScale = ImVec2(1, 1);

    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    window::InterfaceRenderer renderer;
    ASSERT_TRUE(renderer.ok());
    renderer.Render(data);
    const window::Picture picture = window::ReadBackBuffer(kWidth, kHeight);
    EXPECT_EQ(ColourAt(picture, 15), kBlue);
    EXPECT_EQ(ColourAt(picture, 45), kRed);
    EXPECT_EQ(ColourAt(picture, 75), IM_COL32(0, 0, 0, 255));
}

}  // namespace
