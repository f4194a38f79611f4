/*
 * Turns a string into a row of digits made of box-shaped bars and merges them into one mesh. The
 * digits are picked out first, because the row is centred on how many remain. Each digit's bit
 * mask then chooses which bars to add as parts.
 */
#include "scenes/gameplay/DressingDigits.h"

#include <array>
#include <cstdint>
#include <vector>

namespace scenes::gameplay_scene {

using engine::Mesh;
using engine::Vector3;

namespace {

// Bars a to g: top, upper right, lower right, bottom, lower left, upper left, middle.
constexpr std::array<uint8_t, 10> kBarsOfDigit = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

// Where each bar's middle lies in a glyph one unit tall and half a unit wide, and whether it lies flat.
struct Bar {
    float x, y;
    bool across;
};
constexpr std::array<Bar, 7> kBars = {{{0, 0.5f, true},
                                       {0.25f, 0.25f, false},
                                       {0.25f, -0.25f, false},
                                       {0, -0.5f, true},
                                       {-0.25f, -0.25f, false},
                                       {-0.25f, 0.25f, false},
                                       {0, 0, true}}};

constexpr float kGlyphWidth = 0.5f;
constexpr float kGlyphGap = 0.2f;
constexpr float kThickness = 0.12f;

}  // namespace

std::shared_ptr<Mesh> DigitsMesh(const std::string& number, float height, std::string name) {
    std::vector<int> digits;
    for (char c : number)
        if (c >= '0' && c <= '9')
            digits.push_back(c - '0');
    const float pitch = (kGlyphWidth + kGlyphGap) * height;
    // Centres the row: two digits at height 1 have a pitch of 0.7, so they sit at -0.35 and 0.35.
    // The empty case is kept apart because the unsigned size would wrap round at 0 - 1.
    const float first = -pitch * static_cast<float>(digits.size() - (digits.empty() ? 0 : 1)) / 2;
    // Each bar is one thickness longer than its span, so that neighbours meet flush at the
    // corners.
    const auto across = Mesh::Box(Vector3{kGlyphWidth + kThickness, kThickness, kThickness} * height);
    const auto upright = Mesh::Box(Vector3{kThickness, 0.5f + kThickness, kThickness} * height);
    std::vector<Mesh::Part> parts;
    for (size_t i = 0; i < digits.size(); ++i) {
        const float left = first + pitch * static_cast<float>(i);
        for (size_t bar = 0; bar < kBars.size(); ++bar) {
            // Bit 0 stands for bar a and bit 6 for bar g: digit 1 is 0x06, bits 1 and 2, so just
            // the two right-hand bars are added.
            if ((kBarsOfDigit[static_cast<size_t>(digits[i])] >> bar & 1) == 0)
                continue;
            const Bar& b = kBars[bar];
            parts.push_back({b.across ? across : upright,
                             {left + b.x * height, b.y * height, 0},
                             engine::Quaternion::Identity()});
        }
    }
    return Mesh::Combine(parts, std::move(name));
}

}  // namespace scenes::gameplay_scene
