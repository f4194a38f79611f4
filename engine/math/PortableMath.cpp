#include "engine/math/PortableMath.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

// Every step here is an IEEE operation with one rounding (+ - * / sqrt) or an exact one (floor, frexp,
// ldexp, ilogb, fmod, copysign), evaluated in a fixed order: the build flags keep the compiler from
// fusing or reordering them (-ffp-contract=off, no fast-math).
namespace engine::math {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// pi and pi/2 as the nearest double plus the remainder, for results near them.
constexpr double kPi = 3.14159265358979311600e+00;
constexpr double kPiLow = 1.22464679914735317723e-16;
constexpr double kHalfPi = 1.57079632679489655800e+00;
constexpr double kHalfPiLow = 6.12323399573676603587e-17;
constexpr double kTwoOverPi = 6.36619772367581382433e-01;

// pi/2 in pieces of 33 bits, so that n times a piece is exact for the n of a medium argument.
constexpr double kHalfPi1 = 1.57079632673412561417e+00;
constexpr double kHalfPi1Tail = 6.07710050650619224932e-11;
constexpr double kHalfPi2 = 6.07710050630396597660e-11;
constexpr double kHalfPi2Tail = 2.02226624879595063154e-21;
constexpr double kHalfPi3 = 2.02226624871116645580e-21;
constexpr double kHalfPi3Tail = 8.47842766036889956997e-32;
// Below this, the pieces above reduce exactly enough.
constexpr double kMediumLimit = 823549.6;  // 2^19 * pi/2

// The binary digits of 2/pi in groups of 24: enough for the largest double.
constexpr std::array<std::uint32_t, 48> kTwoOverPiDigits = {
    0xA2F983, 0x6E4E44, 0x1529FC, 0x2757D1, 0xF534DD, 0xC0DB62, 0x95993C, 0x439041, 0xFE5163, 0xABDEBB,
    0xC561B7, 0x246E3A, 0x424DD2, 0xE00649, 0x2EEA09, 0xD1921C, 0xFE1DEB, 0x1CB129, 0xA73EE8, 0x8235F5,
    0x2EBB44, 0x84E99C, 0x7026B4, 0x5F7E41, 0x3991D6, 0x398353, 0x39F49C, 0x845F8B, 0xBDF928, 0x3B1FF8,
    0x97FFDE, 0x05980F, 0xEF2F11, 0x8B5A0A, 0x6D1F6D, 0x367ECF, 0x27CB09, 0xB74F46, 0x3F669E, 0x5FEA2D,
    0x7527BA, 0xC7EBE5, 0xF17B3D, 0x0739F7, 0x8A5292, 0xEA6BFB, 0x5FB11F, 0x8D5D08};

constexpr double kLn2High = 6.93147180369123816490e-01;  // low 21 bits zero: k times it is exact
constexpr double kLn2Low = 1.90821492927058770002e-10;
constexpr double kInverseLn2 = 1.44269504088896338700e+00;
constexpr double kSqrtHalf = 7.07106781186547524401e-01;

// x = quadrant * pi/2 + high + low, with |high| <= about pi/4.
struct Reduced {
    int quadrant;
    double high, low;
};

double Modulo4(double value) {
    return value - 4.0 * std::floor(value * 0.25);
}

Reduced ReduceMedium(double x) {
    const double n = std::floor(x * kTwoOverPi + 0.5);
    double r = x - n * kHalfPi1;
    double w = n * kHalfPi1Tail;
    double y = r - w;
    const int exponent = std::ilogb(x);
    // Where x is close to a multiple of pi/2 the first piece cancels most bits: bring in the next ones.
    constexpr std::array<std::array<double, 2>, 2> kMorePieces = {
        {{kHalfPi2, kHalfPi2Tail}, {kHalfPi3, kHalfPi3Tail}}};
    for (const auto& [piece, tail] : kMorePieces) {
        if (y == 0 || exponent - std::ilogb(y) <= 16)
            break;
        const double t = r;
        w = n * piece;
        r = t - w;
        w = n * tail - ((t - r) - w);
        y = r - w;
    }
    return {static_cast<int>(static_cast<std::int64_t>(n) & 3), y, (r - y) - w};
}

// x * 2/pi modulo 4 from the digits of 2/pi that matter (Payne and Hanek): x's 53 bits go in two
// parts of at most 27, so each product with a 24-bit group is exact, and the sum is kept as two doubles.
Reduced ReduceLarge(double x) {
    int exponent = 0;
    const double mantissa = std::ldexp(std::frexp(x, &exponent), 53);
    const double upper = std::floor(std::ldexp(mantissa, -26));
    const std::array<std::array<double, 2>, 2> parts = {
        {{upper, static_cast<double>(exponent - 27)},
         {mantissa - std::ldexp(upper, 26), static_cast<double>(exponent - 53)}}};
    double sum = 0, error = 0;
    for (const auto& [part, scale] : parts) {
        // Groups whose products are multiples of 4 drop out; six more carry 144 bits past that.
        const int first = std::max(0, static_cast<int>(std::floor((scale - 2) / 24.0)));
        for (int i = first; i < first + 6; ++i) {
            const double term =
                Modulo4(std::ldexp(part * kTwoOverPiDigits[i], static_cast<int>(scale) - 24 * (i + 1)));
            const double total = sum + term;
            const double back = total - sum;
            error += (sum - (total - back)) + (term - back);
            sum = Modulo4(total);
        }
    }
    const double n = std::floor(sum + error + 0.5);
    const double fractionHigh = (sum - n) + error;
    const double fractionLow = error - (fractionHigh - (sum - n));
    const double high = fractionHigh * kHalfPi;
    const double low = fractionHigh * kHalfPiLow + fractionLow * kHalfPi;
    return {static_cast<int>(n) & 3, high, low};
}

Reduced Reduce(double x) {
    const double magnitude = std::fabs(x);
    Reduced reduced = magnitude < kMediumLimit ? ReduceMedium(magnitude) : ReduceLarge(magnitude);
    if (x < 0)
        reduced = {(4 - reduced.quadrant) & 3, -reduced.high, -reduced.low};
    return reduced;
}

// Horner's rule over coefficients from the highest power down.
template <std::size_t N>
double Polynomial(double z, const std::array<double, N>& coefficients) {
    double sum = 0;
    for (double c : coefficients)
        sum = sum * z + c;
    return sum;
}

constexpr double Factorial(int n) {
    return n <= 1 ? 1.0 : n * Factorial(n - 1);
}

// Taylor series, exact enough over |y| <= pi/4 (the next term is below 1e-19).
constexpr std::array<double, 8> kSineTerms = {1 / Factorial(17),  -1 / Factorial(15), 1 / Factorial(13),
                                              -1 / Factorial(11), 1 / Factorial(9),   -1 / Factorial(7),
                                              1 / Factorial(5),   -1 / Factorial(3)};
constexpr std::array<double, 8> kCosineTerms = {-1 / Factorial(18), 1 / Factorial(16),  -1 / Factorial(14),
                                                1 / Factorial(12),  -1 / Factorial(10), 1 / Factorial(8),
                                                -1 / Factorial(6),  1 / Factorial(4)};

// sin(y + low) for |y| <= pi/4, low a small correction of y.
double SineKernel(double y, double low) {
    const double z = y * y;
    return y + (y * z * Polynomial(z, kSineTerms) + low * (1 - 0.5 * z));
}

double CosineKernel(double y, double low) {
    const double z = y * y;
    const double half = 0.5 * z;
    const double w = 1 - half;
    return w + (((1 - w) - half) + (z * z * Polynomial(z, kCosineTerms) - low * y));
}

// sin(quadrant * pi/2 + high + low): the quadrant picks the kernel and the sign.
double SineOfReduced(int quadrant, double high, double low) {
    switch (quadrant & 3) {
        case 0:
            return SineKernel(high, low);
        case 1:
            return CosineKernel(high, low);
        case 2:
            return -SineKernel(high, low);
        default:
            return -CosineKernel(high, low);
    }
}

// The odd series of atan over |t| <= tan(pi/16); 1 - t^2/3 + t^4/5 - ... to t^24/25.
constexpr std::array<double, 13> kArcTangentTerms = {1.0 / 25,  -1.0 / 23, 1.0 / 21,  -1.0 / 19, 1.0 / 17,
                                                     -1.0 / 15, 1.0 / 13,  -1.0 / 11, 1.0 / 9,   -1.0 / 7,
                                                     1.0 / 5,   -1.0 / 3,  1.0};

// atan over [0, 1]: two halvings (atan t = 2 atan(t / (1 + sqrt(1 + t^2)))) bring t under tan(pi/16).
double ArcTangentUnit(double t) {
    for (int i = 0; i < 2; ++i)
        t = t / (1 + std::sqrt(1 + t * t));
    return 4 * (t * Polynomial(t * t, kArcTangentTerms));
}

// asin over [0, 1/2], where sqrt(1 - s^2) loses nothing.
double ArcSineSmall(double s) {
    return ArcTangentUnit(s / std::sqrt((1 - s) * (1 + s)));
}

// Twice asin(sqrt((1 - a) / 2)) for a in [1/2, 1]: the angle whose cosine is a, without the cancellation
// of pi/2 - asin(a) near a = 1.
double DoubleHalfAngle(double a) {
    const double z = (1 - a) * 0.5;
    return 2 * ArcTangentUnit(std::sqrt(z) / std::sqrt(1 - z));
}

// ln 2 times 2/3, 2/5, ...: log(1 + f) = f - (f^2/2 - s (f^2/2 + R)), s = f / (2 + f), R = z (2/3 + ...).
constexpr std::array<double, 11> kLogTerms = {2.0 / 23, 2.0 / 21, 2.0 / 19, 2.0 / 17, 2.0 / 15, 2.0 / 13,
                                              2.0 / 11, 2.0 / 9,  2.0 / 7,  2.0 / 5,  2.0 / 3};

constexpr std::array<double, 14> kExpTerms = {1 / Factorial(13),
                                              1 / Factorial(12),
                                              1 / Factorial(11),
                                              1 / Factorial(10),
                                              1 / Factorial(9),
                                              1 / Factorial(8),
                                              1 / Factorial(7),
                                              1 / Factorial(6),
                                              1 / Factorial(5),
                                              1 / Factorial(4),
                                              1 / Factorial(3),
                                              1 / Factorial(2),
                                              1.0,
                                              1.0};

bool IsOddInteger(float y) {
    return std::floor(y) == y && std::fmod(y, 2.0f) != 0;
}

}  // namespace

double Sin(double x) {
    if (!std::isfinite(x))
        return x - x;
    if (std::fabs(x) < 0x1p-27)
        return x;
    if (std::fabs(x) <= kHalfPi * 0.5)
        return SineKernel(x, 0);
    const Reduced r = Reduce(x);
    return SineOfReduced(r.quadrant, r.high, r.low);
}

double Cos(double x) {
    if (!std::isfinite(x))
        return x - x;
    if (std::fabs(x) < 0x1p-27)
        return 1;
    if (std::fabs(x) <= kHalfPi * 0.5)
        return CosineKernel(x, 0);
    const Reduced r = Reduce(x);
    // cos x = sin(x + pi/2): one quadrant on.
    return SineOfReduced(r.quadrant + 1, r.high, r.low);
}

double Atan(double x) {
    if (std::isnan(x))
        return x;
    const double a = std::fabs(x);
    const double angle = a <= 1 ? ArcTangentUnit(a) : kHalfPi - (ArcTangentUnit(1 / a) - kHalfPiLow);
    return std::copysign(angle, x);
}

double Atan2(double y, double x) {
    if (std::isnan(x) || std::isnan(y))
        return x + y;
    const bool left = std::signbit(x);
    double angle = 0;
    if (y == 0)
        angle = left ? kPi : 0;
    else if (x == 0)
        angle = kHalfPi;
    else if (std::isinf(y))
        angle = std::isinf(x) ? (left ? 3 * kPi / 4 : kPi / 4) : kHalfPi;
    else if (std::isinf(x))
        angle = left ? kPi : 0;
    else {
        const double ratio = std::fabs(y) / std::fabs(x);
        angle = Atan(ratio);
        if (left)
            angle = kPi - (angle - kPiLow);
    }
    return std::copysign(angle, y);
}

double Asin(double x) {
    const double a = std::fabs(x);
    if (!(a <= 1))
        return kNaN;
    const double angle = a <= 0.5 ? ArcSineSmall(a) : kHalfPi - (DoubleHalfAngle(a) - kHalfPiLow);
    return std::copysign(angle, x);
}

double Acos(double x) {
    if (!(std::fabs(x) <= 1))
        return kNaN;
    if (x > 0.5)
        return DoubleHalfAngle(x);
    if (x < -0.5)
        return kPi - (DoubleHalfAngle(-x) - kPiLow);
    return kHalfPi - (std::copysign(ArcSineSmall(std::fabs(x)), x) - kHalfPiLow);
}

double Exp(double x) {
    if (std::isnan(x))
        return x;
    if (x > 709.782712893384)
        return kInfinity;
    if (x < -745.1332191019412)
        return 0;
    const double k = std::floor(x * kInverseLn2 + 0.5);
    const double r = (x - k * kLn2High) - k * kLn2Low;
    return std::ldexp(Polynomial(r, kExpTerms), static_cast<int>(k));
}

double Log(double x) {
    if (std::isnan(x) || x == kInfinity)
        return x;
    if (x < 0)
        return kNaN;
    if (x == 0)
        return -kInfinity;
    int exponent = 0;
    double m = std::frexp(x, &exponent);
    if (m < kSqrtHalf) {
        m *= 2;
        --exponent;
    }
    const double f = m - 1;
    const double s = f / (2 + f);
    const double z = s * s;
    const double halfSquare = 0.5 * f * f;
    const double logM = f - (halfSquare - s * (halfSquare + z * Polynomial(z, kLogTerms)));
    const double k = exponent;
    return k * kLn2High + (logM + k * kLn2Low);
}

float Pow(float x, float y) {
    constexpr float kInfinityF = std::numeric_limits<float>::infinity();
    if (y == 0 || x == 1)
        return 1;
    if (std::isnan(x) || std::isnan(y))
        return x + y;
    if (std::isinf(y)) {
        const float a = std::fabs(x);
        if (a == 1)
            return 1;
        return (a > 1) == (y > 0) ? kInfinityF : 0.0f;
    }
    const bool odd = IsOddInteger(y);
    if (x == 0 || std::isinf(x)) {
        // 0 and infinity to a power: a zero or an infinity, negative only for an odd power of a negative.
        const bool grows = (x == 0) == (y < 0);
        const float magnitude = grows ? kInfinityF : 0.0f;
        return odd ? std::copysign(magnitude, x) : magnitude;
    }
    if (x < 0 && std::floor(y) != y)
        return std::numeric_limits<float>::quiet_NaN();
    const double magnitude = Exp(static_cast<double>(y) * Log(std::fabs(static_cast<double>(x))));
    return static_cast<float>(x < 0 && odd ? -magnitude : magnitude);
}

float Hypot(float x, float y) {
    const double dx = x, dy = y;
    return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

}  // namespace engine::math
