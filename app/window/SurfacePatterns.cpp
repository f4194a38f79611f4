/*
 * Computes repeating pictures from arithmetic rather than image files. A texture name selects a
 * Pattern, the pattern selects a texel function, and Bake samples that function over the unit
 * square into bytes. Surface and detail pictures are kept in static arrays filled on first request
 * without a lock, so two threads must not request them at once until they are baked. A texel
 * function has to repeat with period 1 in u and v, or tiling shows a seam; hence the whole-number
 * cell and wave counts.
 */
#include "app/window/SurfacePatterns.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>
#include <utility>

namespace window {
namespace {

constexpr float kTwoPi = 6.2831853f;

struct Texel {
    float r, g, b, a;
};

float Fraction(float x) {
    return x - std::floor(x);
}

// Eases from 0 at `low` to 1 at `high`, flat at both ends; the two must differ, since their
// difference is the divisor.
float SmoothStep(float low, float high, float x) {
    float t = std::clamp((x - low) / (high - low), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

float Step(float edge, float x) {
    return x < edge ? 0.0f : 1.0f;
}

// Scatters a lattice point to a repeatable value from 0 to 1, so neighbouring cells agree on the
// corners they share.
float Hash(float x, float y) {
    return Fraction(std::sin(x * 127.1f + y * 311.7f) * 43758.5453f);
}

// Value noise whose lattice wraps after `periodX` by `periodY` cells, so a picture of it repeats
// without a seam.
float Noise(float x, float y, int periodX, int periodY) {
    float ix = std::floor(x), iy = std::floor(y);
    float fx = x - ix, fy = y - iy;
    // Eased weights have no slope at cell edges, which hides the lattice; plain linear weights
    // would show creases.
    float ux = fx * fx * (3.0f - 2.0f * fx), uy = fy * fy * (3.0f - 2.0f * fy);
    auto corner = [periodX, periodY](float cx, float cy) {
        float px = static_cast<float>(periodX), py = static_cast<float>(periodY);
        // With a period of 12, corner 12 reads as corner 0, and flooring sends corner -1 to 11, so
        // negative coordinates wrap too.
        return Hash(cx - px * std::floor(cx / px), cy - py * std::floor(cy / py));
    };
    float bottom = std::lerp(corner(ix, iy), corner(ix + 1, iy), ux);
    float top = std::lerp(corner(ix, iy + 1), corner(ix + 1, iy + 1), ux);
    return std::lerp(bottom, top, uy);
}

// One octave over a repeating square: `cellsPerRepeat` lattice cells across it.
float Octave(float u, float v, int cellsPerRepeat) {
    float cells = static_cast<float>(cellsPerRepeat);
    return Noise(u * cells, v * cells, cellsPerRepeat, cellsPerRepeat);
}

// The world detail repeats every kDetailTileMetres; a frequency per metre becomes whole cells per repeat.
float WorldOctave(float u, float v, float perMetre) {
    // For example 0.15 per metre over 64 metres is 9.6, rounded to 10 cells. The minimum of 1
    // keeps Noise from dividing by a zero period.
    return Octave(u, v, std::max(1, static_cast<int>(std::lround(perMetre * kDetailTileMetres))));
}

// `x` is the distance from the line's centre: full strength out to 0.6 of `halfWidth`, then fading
// to 0 at `halfWidth`.
float Line(float x, float halfWidth) {
    return 1.0f - SmoothStep(halfWidth * 0.6f, halfWidth, std::abs(x));
}

// Halving leaves room for brightness up to 2 before Byte clamps: mortar at 1.3 is stored as 0.65.
Texel Brightness(float value) {
    return {value * 0.5f, value * 0.5f, value * 0.5f, 0.0f};
}

Texel Paint(float mask) {
    return {0.5f, 0.5f, 0.5f, mask};
}

Texel SurfaceTexel(Pattern pattern, float u, float v) {
    switch (pattern) {
        case Pattern::Checker:
            return Brightness(std::fmod(std::floor(u * 2) + std::floor(v * 2), 2.0f) > 0.5f ? 0.7f : 1.0f);
        case Pattern::Stripes:
            return Paint(Step(0.5f, Fraction(u * 4 + v * 4)));
        case Pattern::Road: {
            float paint = std::max(Line(u - 0.05f, 0.015f), Line(u - 0.95f, 0.015f));
            // The middle line is painted only where v is at least 0.5, so repeats along v turn it
            // into dashes; the side lines run unbroken.
            paint = std::max(paint, Line(u - 0.5f, 0.012f) * Step(0.5f, v));
            return Paint(paint * 0.9f);
        }
        case Pattern::Grass:
            // Must stay constant, because SurfaceSize gives grass a single texel.
            return {0.5f, 0.51f, 0.475f, 0.0f};
        case Pattern::Chevron:
            // Shifting v by the distance from the middle bends straight bands into a V, and equal
            // shifts at u = 0 and 1 make the sides join.
            return Paint(Step(0.55f, Fraction(v * 2 - std::abs(u - 0.5f) * 1.2f)) * 0.95f);
        case Pattern::Grid: {
            // These distances from the cell's centre reach 0.5 at its edge, so painting from 0.45
            // gives lines a tenth of a cell wide, shared between neighbours.
            float gx = std::abs(Fraction(u * 4) - 0.5f), gy = std::abs(Fraction(v * 4) - 0.5f);
            return Paint(Step(0.45f, std::max(gx, gy)) * 0.8f);
        }
        case Pattern::Dots: {
            float dx = Fraction(u * 4) - 0.5f, dy = Fraction(v * 4) - 0.5f;
            return Paint(1.0f - SmoothStep(0.18f, 0.22f, std::hypot(dx, dy)));
        }
        case Pattern::Brick: {
            float row = std::floor(v * 8);
            // Odd rows shift by half a brick. The row count must stay even for the bond to
            // continue across the repeat.
            float x = u * 4 + 0.5f * std::fmod(row, 2.0f);
            float mx = std::abs(Fraction(x) - 0.5f), my = std::abs(Fraction(v * 8) - 0.5f);
            float mortar = Step(0.44f, std::max(mx, my));
            // The brick cut by the right edge continues at the left one.
            float brick = 0.9f + 0.1f * Hash(std::fmod(std::floor(x), 4.0f), row);
            return Brightness(std::lerp(brick, 1.3f, mortar));
        }
        case Pattern::Water:
            return Brightness(0.85f + 0.1f * std::sin(u * 3 * kTwoPi) * std::sin(v * 3 * kTwoPi) +
                              0.08f * Octave(u, v, 12));
        case Pattern::Grain:
            return Brightness(0.93f + 0.07f * Octave(u, v, 16));
        case Pattern::Wood: {
            // The noise periods equal the scale factors, 2 and 20, so the warp matches at opposite
            // edges.
            float warp = Noise(u * 2, v * 20, 2, 20) * 0.3f;
            float ring = 0.85f + 0.15f * std::sin((u + warp) * 6 * kTwoPi);
            // Darkens the last 4% of each of five planks.
            float seam = Step(0.96f, Fraction(u * 5));
            return Brightness(ring * (1.0f - 0.35f * seam));
        }
        case Pattern::Hazard:
            return Brightness(Step(0.5f, Fraction(u * 3 + v * 3)) > 0.5f ? 0.08f : 1.0f);
        case Pattern::None:
            break;
    }
    return Paint(0.0f);
}

Texel DetailTexel(Pattern pattern, float u, float v) {
    if (pattern == Pattern::Road)
        return Brightness(0.88f + 0.12f * WorldOctave(u, v, 6.0f) + 0.05f * WorldOctave(u, v, 0.7f));
    // Broad patches, finer mottling and grain: 10, 109 and 576 cells per repeat, with brightness
    // from 0.8 to 1.18.
    return Brightness(0.8f + 0.22f * WorldOctave(u, v, 0.15f) + 0.1f * WorldOctave(u, v, 1.7f) +
                      0.06f * WorldOctave(u, v, 9.0f));
}

// Clamps first so that bright values saturate instead of wrapping. A neutral 0.5 becomes 127.5 and
// rounds to 128, the value the lit shader uses when it reads no detail.
uint8_t Byte(float value) {
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

// Each texel takes the value at its centre. A grey picture keeps only red: the textures made of those
// read nothing else.
template <int Channels, class TexelAt>
Picture Bake(int size, TexelAt texelAt) {
    Picture picture{size, size, std::vector<uint8_t>(static_cast<size_t>(size) * size * Channels), Channels};
    auto* out = picture.pixels.data();
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            Texel t = texelAt((static_cast<float>(x) + 0.5f) / static_cast<float>(size),
                              (static_cast<float>(y) + 0.5f) / static_cast<float>(size));
            *out++ = Byte(t.r);
            if constexpr (Channels == 4) {
                *out++ = Byte(t.g);
                *out++ = Byte(t.b);
                *out++ = Byte(t.a);
            }
        }
    }
    return picture;
}

constexpr int kColour = 4;
constexpr int kGrey = 1;

// One texel is enough only where SurfaceTexel ignores u and v; a pattern that varies needs a
// larger size.
int SurfaceSize(Pattern pattern) {
    switch (pattern) {
        case Pattern::None:
        case Pattern::Grass:
            return 1;
        case Pattern::Road:
            return 512;  // thin paint lines across a wide road
        default:
            return 256;
    }
}

Picture BakeSurface(Pattern pattern) {
    return Bake<kColour>(SurfaceSize(pattern),
                         [pattern](float u, float v) { return SurfaceTexel(pattern, u, v); });
}

Picture BakeDetail(Pattern pattern) {
    if (pattern != Pattern::Road && pattern != Pattern::Grass)
        return Bake<kGrey>(1, [](float, float) { return Brightness(1.0f); });
    return Bake<kGrey>(1024, [pattern](float u, float v) { return DetailTexel(pattern, u, v); });
}

// Baked on first use and kept for the process: windows come and go (tests open many), the pictures
// stay the same.
template <class Maker>
const Picture& Cached(std::array<Picture, kPatternCount>& cache, Pattern pattern, Maker make) {
    Picture& picture = cache[static_cast<size_t>(pattern)];
    // Empty pixels mean not baked yet. The cache is static, so returned references stay valid.
    if (picture.pixels.empty())
        picture = make(pattern);
    return picture;
}

}  // namespace

Pattern PatternFor(std::string_view textureName) {
    if (textureName.empty())
        return Pattern::None;
    std::string name(textureName);
    // Going through unsigned char matters: tolower is undefined for negative char values.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Order decides when a name holds several words: the first entry found wins, so "road_stripes"
    // becomes Stripes, not Road.
    const std::pair<const char*, Pattern> words[] = {
        {"checker", Pattern::Checker}, {"hazard", Pattern::Hazard},   {"stripe", Pattern::Stripes},
        {"road", Pattern::Road},       {"asphalt", Pattern::Road},    {"grass", Pattern::Grass},
        {"arrow", Pattern::Chevron},   {"chevron", Pattern::Chevron}, {"grid", Pattern::Grid},
        {"dot", Pattern::Dots},        {"brick", Pattern::Brick},     {"water", Pattern::Water},
        {"wood", Pattern::Wood},       {"plank", Pattern::Wood},
    };
    for (const auto& [word, pattern] : words) {
        if (name.find(word) != std::string::npos)
            return pattern;
    }
    return Pattern::Grain;
}

const Picture& SurfacePicture(Pattern pattern) {
    static std::array<Picture, kPatternCount> cache;
    return Cached(cache, pattern, BakeSurface);
}

const Picture& DetailPicture(Pattern pattern) {
    static std::array<Picture, kPatternCount> cache;
    return Cached(cache, pattern, BakeDetail);
}

const Picture& CloudPicture() {
    static const Picture clouds = Bake<kGrey>(512, [](float u, float v) {
        // The weights add up to 1, keeping cover within 0 to 1.
        float cover = Octave(u, v, 16) * 0.55f + Octave(u, v, 34) * 0.28f + Octave(u, v, 69) * 0.17f;
        return Texel{cover, cover, cover, 1.0f};
    });
    return clouds;
}

// SurfaceTexel draws three water waves per repeat, so a repeat spans a phase of 3 * kTwoPi.
// Dividing by that turns radians into repeats per second, about -0.08 in u and 0.053 in v. Change
// the wave count in both places together.
Slide SlideOf(Pattern pattern) {
    // Water's ripples drift as the waves did: a phase of 1.5 and -1 radians a second over their waves.
    if (pattern == Pattern::Water)
        return {-1.5f / (3 * kTwoPi), 1.0f / (3 * kTwoPi)};
    return {};
}

}  // namespace window
