#include "engine/math/PortableMath.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

// Every step here is an IEEE operation with one rounding (+ - * / sqrt) or an exact one (floor, frexp,
// ldexp, copysign, moving bits), evaluated in a fixed order: the build flags keep the compiler from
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

// The nearest integer (ties to even) for |value| < 2^51: adding 1.5 * 2^52 leaves no fraction bits.
// Inline arithmetic, where std::floor and std::ilogb would be library calls on a baseline x86-64.
double RoundToInteger(double value) {
    constexpr double kShift = 0x1.8p52;
    return (value + kShift) - kShift;
}

// 2^k for a normal power, made from its bits.
double PowerOfTwo(int k) {
    const std::uint64_t bits = static_cast<std::uint64_t>(k + 1023) << 52;
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// p * 2^k for k in [-1075, 1024], rounded once.
double Scale(double p, int k) {
    if (k > 1023)
        return p * PowerOfTwo(1023) * 2;
    if (k < -1022)
        return p * PowerOfTwo(k + 1000) * PowerOfTwo(-1000);
    return p * PowerOfTwo(k);
}

double Modulo4(double value) {
    return value - 4.0 * std::floor(value * 0.25);
}

[[gnu::always_inline]] inline Reduced ReduceMedium(double x) {
    const double n = RoundToInteger(x * kTwoOverPi);
    double r = x - n * kHalfPi1;
    double w = n * kHalfPi1Tail;
    double y = r - w;
    // Where x is close to a multiple of pi/2 the first piece cancels most bits: bring in the next ones.
    constexpr std::array<std::array<double, 2>, 2> kMorePieces = {
        {{kHalfPi2, kHalfPi2Tail}, {kHalfPi3, kHalfPi3Tail}}};
    for (const auto& [piece, tail] : kMorePieces) {
        if (std::fabs(y) >= x * 0x1p-15)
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

// Inlined, as the steps below: the sine and cosine run for every rotation a physics step builds.
[[gnu::always_inline]] inline Reduced Reduce(double x) {
    const double magnitude = std::fabs(x);
    if (magnitude <= kHalfPi * 0.5)
        return {0, x, 0};
    Reduced reduced = magnitude < kMediumLimit ? ReduceMedium(magnitude) : ReduceLarge(magnitude);
    if (x < 0)
        reduced = {(4 - reduced.quadrant) & 3, -reduced.high, -reduced.low};
    return reduced;
}

// Horner's rule over coefficients from the highest power down.
template <std::size_t N>
double Polynomial(double z, const std::array<double, N>& coefficients) {
    double sum = coefficients[0];
    for (std::size_t i = 1; i < N; ++i)
        sum = sum * z + coefficients[i];
    return sum;
}

constexpr double Factorial(int n) {
    return n <= 1 ? 1.0 : n * Factorial(n - 1);
}

// Polynomials in z = y^2 fitted to sin and cos over |y| <= pi/4 (Chebyshev fits of (sin y - y) / y^3
// and (cos y - 1 + y^2/2) / y^4, made with mpmath), within 2e-17 of them: below half an ulp.
constexpr std::array<double, 6> kSineTerms = {1.5918129294866608e-10, -2.5051131845003624e-08,
                                              2.755731610255244e-06,  -0.00019841269836758574,
                                              0.008333333333330948,   -0.16666666666666666};
constexpr std::array<double, 6> kCosineTerms = {-1.1382632425521717e-11, 2.08761462684032e-09,
                                                -2.7557317271729793e-07, 2.480158729876569e-05,
                                                -0.0013888888888887398,  0.041666666666666664};

// sin(y + low) for |y| <= pi/4, low a small correction of y.
[[gnu::always_inline]] inline double SineKernel(double y, double low) {
    const double z = y * y;
    return y + (y * z * Polynomial(z, kSineTerms) + low * (1 - 0.5 * z));
}

[[gnu::always_inline]] inline double CosineKernel(double y, double low) {
    const double z = y * y;
    const double half = 0.5 * z;
    const double w = 1 - half;
    return w + (((1 - w) - half) + (z * z * Polynomial(z, kCosineTerms) - low * y));
}

// sin(quadrant * pi/2 + high + low): the quadrant picks the kernel and the sign.
[[gnu::always_inline]] inline double SineOfReduced(int quadrant, double high, double low) {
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

// (atan t - t) / t^3 as a polynomial in z = t^2 over |t| <= tan(pi/8), fitted as the sine's, within 4e-17.
constexpr std::array<double, 11> kArcTangentTerms = {
    -0.01917688711906226, 0.03923165829558719, -0.0508544973794026,  0.0585814891280221,
    -0.06664511447381948, 0.07692183190826087, -0.09090904578123903, 0.11111111015256361,
    -0.14285714284666542, 0.1999999999999552,  -0.3333333333333333};

// atan over [0, 1]: one halving (atan t = 2 atan(t / (1 + sqrt(1 + t^2)))) brings t under tan(pi/8).
double ArcTangentUnit(double t) {
    t = t / (1 + std::sqrt(1 + t * t));
    const double z = t * t;
    return 2 * (t + t * (z * Polynomial(z, kArcTangentTerms)));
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

// log(1 + f) = f - (f^2/2 - s (f^2/2 + z R(z))), s = f / (2 + f), z = s^2, where R(z) = 2/3 + 2z/5 + ...
// is fitted over the z of m in [sqrt(1/2), sqrt(2)) as the sine's, within 3e-18.
constexpr std::array<double, 8> kLogTerms = {0.13086626147840102, 0.13268773138656886, 0.15386239702814658,
                                             0.18181795640132906, 0.22222222391713917, 0.28571428570803614,
                                             0.4000000000000088,  0.6666666666666666};

// Taylor series of exp over |r| <= ln(2)/2 (the next term is below 5e-18).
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

// For a finite y. Floats from 2^23 on are all integers, and from 2^24 on all even.
bool IsInteger(float y) {
    return std::fabs(y) >= 0x1p23f || static_cast<float>(static_cast<std::int32_t>(y)) == y;
}
bool IsOddInteger(float y) {
    return std::fabs(y) < 0x1p24f && IsInteger(y) && (static_cast<std::int32_t>(y) & 1) != 0;
}

}  // namespace

double Sin(double x) {
    if (!std::isfinite(x))
        return x - x;
    if (std::fabs(x) < 0x1p-27)
        return x;  // sin x rounds to x there, and -0 stays -0
    const Reduced r = Reduce(x);
    return SineOfReduced(r.quadrant, r.high, r.low);
}

double Cos(double x) {
    if (!std::isfinite(x))
        return x - x;
    const Reduced r = Reduce(x);
    // cos x = sin(x + pi/2): one quadrant on.
    return SineOfReduced(r.quadrant + 1, r.high, r.low);
}

void SinCos(double x, double& sine, double& cosine) {
    if (!std::isfinite(x)) {
        sine = cosine = x - x;
        return;
    }
    const Reduced r = Reduce(x);
    sine = std::fabs(x) < 0x1p-27 ? x : SineOfReduced(r.quadrant, r.high, r.low);
    cosine = SineOfReduced(r.quadrant + 1, r.high, r.low);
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
    const double k = RoundToInteger(x * kInverseLn2);
    const double r = (x - k * kLn2High) - k * kLn2Low;
    return Scale(Polynomial(r, kExpTerms), static_cast<int>(k));
}

double Log(double x) {
    if (std::isnan(x) || x == kInfinity)
        return x;
    if (x < 0)
        return kNaN;
    if (x == 0)
        return -kInfinity;
    // x = m * 2^exponent with m in [sqrt(1/2), sqrt(2)), from the bits (subnormals scaled up first).
    int exponent = 0;
    if (x < 0x1p-1022) {
        x *= 0x1p54;
        exponent = -54;
    }
    std::uint64_t bits = 0;
    std::memcpy(&bits, &x, sizeof bits);
    exponent += static_cast<int>(bits >> 52) - 1023;
    bits = (bits & 0x000FFFFFFFFFFFFFull) | 0x3FF0000000000000ull;
    double m = 0;
    std::memcpy(&m, &bits, sizeof m);
    if (m >= 2 * kSqrtHalf) {
        m *= 0.5;
        ++exponent;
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
    if (x == 0 || std::isinf(x)) {
        // 0 and infinity to a power: a zero or an infinity, negative only for an odd power of a negative.
        const bool grows = (x == 0) == (y < 0);
        const float magnitude = grows ? kInfinityF : 0.0f;
        return IsOddInteger(y) ? std::copysign(magnitude, x) : magnitude;
    }
    if (x < 0 && !IsInteger(y))
        return std::numeric_limits<float>::quiet_NaN();
    const double magnitude = Exp(static_cast<double>(y) * Log(std::fabs(static_cast<double>(x))));
    return static_cast<float>(x < 0 && IsOddInteger(y) ? -magnitude : magnitude);
}

float Hypot(float x, float y) {
    const double dx = x, dy = y;
    return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

}  // namespace engine::math
