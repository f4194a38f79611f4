/*
 * Plots players' success rates against level and writes the chart as a PNG, rasterising lines and
 * text into an RGB buffer in memory. Two mappings, one from level to x and one from rate to y, are
 * shared by the axes and the curves, so points fall on the grid. Drawing overwrites pixels without
 * blending, so order matters: the grid goes first, then each player's curves with their legend
 * entry, and the file is written last.
 */
#include "DifficultyPlot.h"

#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace difficulty {

namespace {

constexpr int kWidth = 900, kHeight = 560;
// These leave a plot area from x 70 to 650 and y 30 to 500; the wide right margin holds the
// legend.
constexpr int kLeft = 70, kRight = 250, kTop = 30, kBottom = 60;  // margins around the plot area
// XOf divides by kLevels - 1, so this must stay above 1.
constexpr int kLevels = 20;

struct Colour {
    std::uint8_t r, g, b;
};
constexpr Colour kBlack{0, 0, 0}, kGrid{220, 220, 220};
constexpr std::array<Colour, 3> kPlayerColours{{{214, 39, 40}, {255, 127, 14}, {31, 119, 180}}};

// A 5x7 font for the few characters the labels use; each row's low five bits, left bit first.
struct Glyph {
    char c;
    std::array<std::uint8_t, 7> rows;
};
constexpr Glyph kFont[] = {
    {'0', {14, 17, 19, 21, 25, 17, 14}}, {'1', {4, 12, 4, 4, 4, 4, 14}},
    {'2', {14, 17, 1, 2, 4, 8, 31}},     {'3', {31, 2, 4, 2, 1, 17, 14}},
    {'4', {2, 6, 10, 18, 31, 2, 2}},     {'5', {31, 16, 30, 1, 1, 17, 14}},
    {'6', {6, 8, 16, 30, 17, 17, 14}},   {'7', {31, 1, 2, 4, 8, 8, 8}},
    {'8', {14, 17, 17, 14, 17, 17, 14}}, {'9', {14, 17, 17, 15, 1, 2, 12}},
    {'%', {24, 25, 2, 4, 8, 19, 3}},     {'A', {14, 17, 17, 31, 17, 17, 17}},
    {'C', {14, 17, 16, 16, 16, 17, 14}}, {'D', {28, 18, 17, 17, 17, 18, 28}},
    {'E', {31, 16, 16, 30, 16, 16, 31}}, {'G', {14, 17, 16, 23, 17, 17, 15}},
    {'I', {14, 4, 4, 4, 4, 4, 14}},      {'L', {16, 16, 16, 16, 16, 16, 31}},
    {'M', {17, 27, 21, 21, 17, 17, 17}}, {'N', {17, 17, 25, 21, 19, 17, 17}},
    {'O', {14, 17, 17, 17, 17, 17, 14}}, {'P', {30, 17, 17, 30, 16, 16, 16}},
    {'R', {30, 17, 17, 30, 20, 18, 17}}, {'S', {15, 16, 16, 14, 1, 1, 30}},
    {'T', {31, 4, 4, 4, 4, 4, 4}},       {'U', {17, 17, 17, 17, 17, 17, 14}},
    {'V', {17, 17, 17, 10, 10, 4, 4}},   {'W', {17, 17, 17, 21, 21, 21, 10}},
    {'X', {17, 17, 10, 4, 10, 17, 17}},  {'-', {0, 0, 0, 31, 0, 0, 0}},
};

// Starts out white, with three bytes per pixel and rows packed top to bottom without padding.
class Canvas {
  public:
    Canvas() : pixels_(static_cast<size_t>(kWidth) * kHeight * 3, 255) {}

    void Dot(int x, int y, Colour c) {
        // Clipping here lets lines and text run past the edge without writing outside the buffer.
        if (x < 0 || y < 0 || x >= kWidth || y >= kHeight)
            return;
        std::uint8_t* p = &pixels_[(static_cast<size_t>(y) * kWidth + x) * 3];
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
    }
    // Thick lines by stamping a square along the segment; a dash leaves gaps of every other stretch.
    void Line(int x0, int y0, int x1, int y1, Colour c, int thickness = 1, bool dashed = false) {
        // Stepping along the longer axis moves at most one pixel at a time, so steep lines have no
        // holes.
        const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
        for (int i = 0; i <= steps; ++i) {
            // Steps 0 to 5 are drawn, 6 to 11 skipped, and so on; the count restarts with each
            // segment.
            if (dashed && (i / 6) % 2 == 1)
                continue;
            // A zero-length line has no steps to divide by and still stamps one square.
            const double t = steps == 0 ? 0 : static_cast<double>(i) / steps;
            const int x = static_cast<int>(std::lround(x0 + (x1 - x0) * t));
            const int y = static_cast<int>(std::lround(y0 + (y1 - y0) * t));
            // Integer division makes odd thicknesses exact: 3 gives offsets -1 to 1. An even 2
            // gives the same three.
            for (int dy = -thickness / 2; dy <= thickness / 2; ++dy)
                for (int dx = -thickness / 2; dx <= thickness / 2; ++dx)
                    Dot(x + dx, y + dy, c);
        }
    }
    void Text(int x, int y, const std::string& text, Colour c, int scale = 2) {
        for (char ch : text) {
            // A character without a glyph, such as a space, draws nothing but still takes up its
            // cell.
            for (const Glyph& glyph : kFont)
                if (glyph.c == ch)
                    for (int row = 0; row < 7; ++row)
                        for (int col = 0; col < 5; ++col)
                            if ((glyph.rows[row] >> (4 - col)) & 1)
                                for (int s = 0; s < scale * scale; ++s)
                                    Dot(x + col * scale + s % scale, y + row * scale + s / scale, c);
            // Five columns and one blank: 12 pixels per character at scale 2.
            x += 6 * scale;
        }
    }
    bool Save(const std::string& path) const {
        // The last argument is the row stride in bytes; stb returns 0 on failure.
        return stbi_write_png(path.c_str(), kWidth, kHeight, 3, pixels_.data(), kWidth * 3) != 0;
    }

  private:
    std::vector<std::uint8_t> pixels_;
};

int XOf(int level) {
    // Multiplying before dividing puts level 20 exactly on 650; dividing first would round the
    // spacing down to 30 and end at 640.
    return kLeft + (level - 1) * (kWidth - kLeft - kRight) / (kLevels - 1);
}
int YOf(double rate) {
    // Takes a fraction, not a percentage. Image y grows downwards, so 0 maps to 500, 0.5 to 265
    // and 1 to 30.
    return kHeight - kBottom - static_cast<int>(std::lround(rate * (kHeight - kTop - kBottom)));
}

void DrawAxes(Canvas& canvas) {
    for (int percent = 0; percent <= 100; percent += 10) {
        const int y = YOf(percent / 100.0);
        canvas.Line(kLeft, y, XOf(kLevels), y, percent == 0 ? kBlack : kGrid);
        if (percent % 20 == 0)
            canvas.Text(kLeft - 56, y - 7, std::to_string(percent) + "%", kBlack);
    }
    for (int level = 1; level <= kLevels; ++level) {
        canvas.Line(XOf(level), YOf(0), XOf(level), YOf(1), level == 1 ? kBlack : kGrid);
        const std::string label = std::to_string(level);
        // Six pixels per character is half the text's width, which centres the label on its grid
        // line.
        canvas.Text(XOf(level) - static_cast<int>(label.size()) * 6, YOf(0) + 8, label, kBlack);
    }
    canvas.Text(XOf(8), kHeight - 26, "LEVEL", kBlack);
}

// One player's rate along levels 1 to 20, skipping levels the rows do not hold.
void DrawSeries(Canvas& canvas, const std::vector<LevelRow>& rows, const std::string& player, bool race,
                Colour colour) {
    std::optional<std::pair<int, int>> previous;
    for (int level = 1; level <= kLevels; ++level) {
        const std::optional<LevelRow> row = RowOf(rows, player, race, level);
        if (!row)
            continue;
        const std::pair<int, int> point{XOf(level), YOf(race ? row->winRate : row->completionRate)};
        // A missing level leaves the previous point in place, so the line bridges the gap: with
        // levels 3 and 5 only, one segment joins them.
        if (previous)
            canvas.Line(previous->first, previous->second, point.first, point.second, colour, 3, race);
        // The marker, 11 by 5 pixels, keeps a lone point visible when there is no segment to draw.
        canvas.Line(point.first - 3, point.second, point.first + 3, point.second, colour, 5);
        previous = point;
    }
}

std::string Upper(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The font has capitals only. The unsigned char cast matters because toupper is undefined for
    // negative values other than EOF.
    return text;
}

}  // namespace

// Returns false when the PNG cannot be written. A player without rows still gets a legend entry.
bool WriteCurvePng(const std::vector<LevelRow>& rows, const std::vector<std::string>& players,
                   const std::string& path) {
    Canvas canvas;
    DrawAxes(canvas);
    int legendY = kTop + 10;
    for (size_t i = 0; i < players.size(); ++i) {
        // Colours follow the order of the players and wrap, so a fourth player shares the first
        // one's.
        const Colour colour = kPlayerColours[i % kPlayerColours.size()];
        DrawSeries(canvas, rows, players[i], false, colour);
        DrawSeries(canvas, rows, players[i], true, colour);
        const int x = kWidth - kRight + 20;
        // Seven pixels down is the middle of the 14-pixel text beside the sample.
        canvas.Line(x, legendY + 7, x + 30, legendY + 7, colour, 3);
        canvas.Text(x + 40, legendY, Upper(players[i]) + " COURSE", kBlack);
        canvas.Line(x, legendY + 31, x + 30, legendY + 31, colour, 3, true);
        canvas.Text(x + 40, legendY + 24, Upper(players[i]) + " RACE WIN", kBlack);
        legendY += 60;
    }
    // legendY is now below the last entry, so this note moves down with the number of players.
    canvas.Text(kWidth - kRight + 20, legendY + 10, "COMPLETED", kBlack);
    canvas.Text(kWidth - kRight + 20, legendY + 30, "OR WON", kBlack);
    return canvas.Save(path);
}

}  // namespace difficulty
