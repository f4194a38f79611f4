/*
 * Checks the engine's own math functions in two ways. Tables of fixed inputs and results are
 * compared bit for bit, which catches any difference between builds, however small. A seeded sweep
 * then compares the double versions with the C library within a few units in the last place, which
 * catches errors at inputs that the tables do not hold. Each table row names its function as text,
 * and the maps below turn that name into the function to call.
 */
#include "engine/math/PortableMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <random>
#include <sstream>
#include <string_view>

namespace engine::math {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Copies the bytes, which is the well-defined way to see a float's representation. Comparing the
// results as integers tells 0.0 from -0.0: the two are equal as floats, but their bits are 0 and
// 0x80000000.
std::uint32_t Bits(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// The 64-bit counterpart; the type of the argument picks the overload, so a double is never
// narrowed to float before it is compared.
std::uint64_t Bits(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Bits, not closeness: a replay recorded in one build plays in another only if these agree exactly.
// A NaN only has to be a NaN (its sign and payload never reach the game).
void ExpectSameBits(float got, float expected, const std::string& call) {
    // NaN is unequal even to itself and has many bit patterns, so it is asked for by kind and kept
    // out of the comparison below.
    if (std::isnan(expected))
        EXPECT_TRUE(std::isnan(got)) << call;
    else
        EXPECT_EQ(Bits(got), Bits(expected))
            << call << ": got " << std::hexfloat << got << ", want " << expected;
}

// The engine's functions are overloaded for float and double. The pointer type of the map picks
// the float version, so the table cannot end up testing the double one.
const std::map<std::string_view, float (*)(float)> kUnary = {
    {"sin", Sin}, {"cos", Cos}, {"atan", Atan}, {"asin", Asin}, {"acos", Acos}, {"exp", Exp}, {"log", Log}};
// Functions of two arguments, called in the order they are written: atan2 takes y first, then x.
const std::map<std::string_view, float (*)(float, float)> kBinary = {
    {"atan2", Atan2}, {"pow", Pow}, {"hypot", Hypot}};

// One row of the table: the function's name, its argument and the exact result. Values are
// hexadecimal floats, since these name one float without any decimal rounding. For example, sin of
// 0x1.921fb6p+1 is not 0 but about -8.7e-8, because the float nearest to pi lies slightly above
// it. Around the lower end of exp, -103 still gives the smallest subnormal 0x1p-149, while -104
// gives 0.
struct UnaryCase {
    std::string_view function;
    float x, expected;
};

// Near multiples of pi/2, huge arguments (through the long reduction), tiny and subnormal ones, signed
// zeros, the ends of each domain, overflow and underflow, infinities and NaN.
const UnaryCase kUnaryCases[] = {
    {"sin", 0.0f, 0.0f},
    {"sin", -0.0f, -0.0f},
    {"sin", 0x1.4484cp-100f, 0x1.4484cp-100f},
    {"sin", 0x1p-149f, 0x1p-149f},
    {"sin", 0x1p-1f, 0x1.eaee88p-2f},
    {"sin", -0x1p+0f, -0x1.aed548p-1f},
    {"sin", 0x1.921fb6p+0f, 0x1p+0f},
    {"sin", 0x1.921fb6p+1f, -0x1.777a5cp-24f},
    {"sin", -0x1.2d97c8p+2f, 0x1p+0f},
    {"sin", 0x1.921fb6p+2f, 0x1.777a5cp-23f},
    {"sin", 0x1.9p+6f, -0x1.03425cp-1f},
    {"sin", -0x1.f44p+9f, -0x1.fd948cp-1f},
    {"sin", 0x1.921fbp+19f, -0x1.4f8bacp-3f},
    {"sin", 0x1.e848p+19f, -0x1.6664b2p-2f},
    {"sin", 0x1.921fb6p+23f, 0x1.6f1edp-2f},
    {"sin", 0x1.2a05f2p+33f, -0x1.f334c8p-2f},
    {"sin", 0x1.fffffep+127f, -0x1.0b3366p-1f},
    {"sin", kInf, kNaN},
    {"sin", kNaN, kNaN},
    {"cos", 0.0f, 0x1p+0f},
    {"cos", -0.0f, 0x1p+0f},
    {"cos", 0x1.4484cp-100f, 0x1p+0f},
    {"cos", 0x1p-1f, 0x1.c1528p-1f},
    {"cos", -0x1p+0f, 0x1.14a28p-1f},
    {"cos", 0x1.921fb6p+0f, -0x1.777a5cp-25f},
    {"cos", 0x1.921fb6p+1f, -0x1p+0f},
    {"cos", -0x1.2d97c8p+2f, 0x1.99bc5cp-27f},
    {"cos", 0x1.9p+6f, 0x1.b981dcp-1f},
    {"cos", 0x1.921fbp+19f, 0x1.f914ccp-1f},
    {"cos", 0x1.e848p+19f, 0x1.df9dfap-1f},
    {"cos", 0x1.2a05f2p+33f, 0x1.bf098ap-1f},
    {"cos", 0x1.fffffep+127f, 0x1.b4bf2cp-1f},
    {"cos", -kInf, kNaN},
    {"cos", kNaN, kNaN},
    {"atan", 0.0f, 0.0f},
    {"atan", -0.0f, -0.0f},
    {"atan", 0x1.4484cp-100f, 0x1.4484cp-100f},
    {"atan", 0x1.a82796p-2f, 0x1.921fb2p-2f},
    {"atan", 0x1p+0f, 0x1.921fb6p-1f},
    {"atan", -0x1.8p+1f, -0x1.3fc176p+0f},
    {"atan", 0x1.93e594p+99f, 0x1.921fb6p+0f},
    {"atan", kInf, 0x1.921fb6p+0f},
    {"atan", -kInf, -0x1.921fb6p+0f},
    {"atan", kNaN, kNaN},
    {"asin", 0.0f, 0.0f},
    {"asin", -0.0f, -0.0f},
    {"asin", 0x1.79ca1p-67f, 0x1.79ca1p-67f},
    {"asin", 0x1p-1f, 0x1.0c1524p-1f},
    {"asin", -0x1.6a09e8p-1f, -0x1.921fb8p-1f},
    {"asin", 0x1.fffffep-1f, 0x1.920914p+0f},
    {"asin", 0x1p+0f, 0x1.921fb6p+0f},
    {"asin", -0x1p+0f, -0x1.921fb6p+0f},
    {"asin", 0x1.000002p+0f, kNaN},
    {"acos", 0.0f, 0x1.921fb6p+0f},
    {"acos", 0x1p-1f, 0x1.0c1524p+0f},
    {"acos", -0x1p-1f, 0x1.0c1524p+1f},
    {"acos", 0x1.fffffep-1f, 0x1.6a09e6p-12f},
    {"acos", 0x1p+0f, 0.0f},
    {"acos", -0x1p+0f, 0x1.921fb6p+1f},
    {"acos", -0x1.fffffep-1f, 0x1.921464p+1f},
    {"acos", 0x1p+1f, kNaN},
    {"exp", 0.0f, 0x1p+0f},
    {"exp", -0.0f, 0x1p+0f},
    {"exp", 0x1.b7cdfep-34f, 0x1p+0f},
    {"exp", 0x1p+0f, 0x1.5bf0a8p+1f},
    {"exp", -0x1p+0f, 0x1.78b564p-2f},
    {"exp", 0x1.62e42ep+6f, 0x1.ffff08p+127f},
    {"exp", 0x1.64p+6f, kInf},
    {"exp", -0x1.5d3334p+6f, 0x1.098716p-126f},
    {"exp", -0x1.9cp+6f, 0x1p-149f},
    {"exp", -0x1.ap+6f, 0.0f},
    {"exp", kInf, kInf},
    {"exp", -kInf, 0.0f},
    {"exp", kNaN, kNaN},
    {"log", 0x1p+0f, 0.0f},
    {"log", 0x1p+1f, 0x1.62e43p-1f},
    {"log", 0x1p-1f, -0x1.62e43p-1f},
    {"log", 0x1.4p+3f, 0x1.26bb1cp+1f},
    {"log", 0x1.fffffep-1f, -0x1p-24f},
    {"log", 0x1.000002p+0f, 0x1.fffffep-24f},
    {"log", 0x1.16c2p-133f, -0x1.7069e4p+6f},
    {"log", 0x1.fffffep+127f, 0x1.62e43p+6f},
    {"log", 0.0f, -kInf},
    {"log", -0.0f, -kInf},
    {"log", -0x1p+0f, kNaN},
    {"log", kInf, kInf},
    {"log", kNaN, kNaN},
};

// One row for a function of two arguments. In atan2, a is y and b is x, so 1 and -1 give
// 0x1.2d97c8p+1, which is three quarters of pi. In pow, 10 to the 38th still fits a float and 10
// to the 39th becomes infinity. The hypot row near 1e20 has a finite result although the square of
// either side, about 1e40, would overflow a float.
struct BinaryCase {
    std::string_view function;
    float a, b, expected;
};

// atan2's quadrants, zeros and infinities; pow's special values (the C library's answers), overflow,
// the smallest subnormal, and a damping factor the C library rounds the other way.
const BinaryCase kBinaryCases[] = {
    {"atan2", 0x1p+0f, 0x1p+0f, 0x1.921fb6p-1f},
    {"atan2", 0x1p+0f, -0x1p+0f, 0x1.2d97c8p+1f},
    {"atan2", -0x1p+0f, -0x1p+0f, -0x1.2d97c8p+1f},
    {"atan2", 0.0f, -0.0f, 0x1.921fb6p+1f},
    {"atan2", -0.0f, -0.0f, -0x1.921fb6p+1f},
    {"atan2", -0.0f, 0x1p+0f, -0.0f},
    {"atan2", 0.0f, -0x1p+0f, 0x1.921fb6p+1f},
    {"atan2", 0x1p+0f, 0.0f, 0x1.921fb6p+0f},
    {"atan2", -0x1p+0f, -0.0f, -0x1.921fb6p+0f},
    {"atan2", kInf, kInf, 0x1.921fb6p-1f},
    {"atan2", kInf, -kInf, 0x1.2d97c8p+1f},
    {"atan2", -kInf, 0x1p+0f, -0x1.921fb6p+0f},
    {"atan2", 0x1p+0f, -kInf, 0x1.921fb6p+1f},
    {"atan2", -0x1p+0f, kInf, -0.0f},
    {"atan2", 0x1.4484cp-100f, 0x1.93e594p+99f, 0.0f},
    {"atan2", 0x1.93e594p+99f, -0x1.4484cp-100f, 0x1.921fb6p+0f},
    {"atan2", 0x1.000002p+0f, -0x1p-23f, 0x1.921fb8p+0f},
    {"atan2", kNaN, 0x1p+0f, kNaN},
    {"pow", 0x1p+1f, 0x1.4p+3f, 0x1p+10f},
    {"pow", 0x1p+1f, 0x1p-1f, 0x1.6a09e6p+0f},
    {"pow", -0x1p+1f, 0x1.8p+1f, -0x1p+3f},
    {"pow", -0x1p+1f, 0x1p-1f, kNaN},
    {"pow", 0.0f, -0x1p+0f, kInf},
    {"pow", -0.0f, -0x1p+0f, -kInf},
    {"pow", -0.0f, 0x1.8p+1f, -0.0f},
    {"pow", -0.0f, 0x1p+1f, 0.0f},
    {"pow", kInf, -0x1p+1f, 0.0f},
    {"pow", -kInf, 0x1.8p+1f, -kInf},
    {"pow", -kInf, 0x1p+1f, kInf},
    {"pow", 0x1p+0f, kNaN, 0x1p+0f},
    {"pow", kNaN, 0.0f, 0x1p+0f},
    {"pow", -0x1p+0f, kInf, 0x1p+0f},
    {"pow", 0x1p-1f, kInf, 0.0f},
    {"pow", 0x1p-1f, -kInf, kInf},
    {"pow", 0x1p+1f, -kInf, 0.0f},
    {"pow", 0x1.4p+3f, 0x1.3p+5f, 0x1.2ced32p+126f},
    {"pow", 0x1.4p+3f, 0x1.38p+5f, kInf},
    {"pow", 0x1.c0831p-3f, 0x1.111112p-6f, 0x1.f33404p-1f},
    {"pow", 0x1p+1f, -0x1.2ap+7f, 0x1p-149f},
    {"hypot", 0x1.8p+1f, 0x1p+2f, 0x1.4p+2f},
    {"hypot", 0x1.5af1d8p+66f, -0x1.5af1d8p+66f, 0x1.eaa766p+66f},
    {"hypot", 0x1.4484cp-100f, 0x1.4484cp-100f, 0x1.caf044p-100f},
};

TEST(PortableMathTest, FloatFunctionsGiveTheSameBitsEverywhere) {
    for (const UnaryCase& c : kUnaryCases) {
        std::ostringstream call;
        // The call is spelled out with exact hexadecimal arguments, so a failure can be copied
        // back into the table or a debugger.
        call << c.function << "(" << std::hexfloat << c.x << ")";
        // A name missing from the map makes at() throw, so a misspelt row fails the test and is
        // not skipped.
        ExpectSameBits(kUnary.at(c.function)(c.x), c.expected, call.str());
    }
    for (const BinaryCase& c : kBinaryCases) {
        std::ostringstream call;
        call << c.function << "(" << std::hexfloat << c.a << ", " << c.b << ")";
        ExpectSameBits(kBinary.at(c.function)(c.a, c.b), c.expected, call.str());
    }
}

TEST(PortableMathTest, DoubleFunctionsGiveTheSameBitsEverywhere) {
    // Literals without an f suffix are doubles, so these calls reach the double overloads. The
    // argument 1e22 is many turns of the circle, so its sine depends on a very precise reduction.
    EXPECT_EQ(Bits(Sin(1e22)), Bits(-0x1.b453ab76bf397p-1));
    EXPECT_EQ(Bits(Cos(0.5)), Bits(0x1.c1528065b7d5p-1));
    EXPECT_EQ(Bits(Exp(-1.5)), Bits(0x1.c8f87724b5c1dp-3));
    EXPECT_EQ(Bits(Log(10.0)), Bits(0x1.26bb1bbb55516p+1));
    EXPECT_EQ(Bits(Atan2(1.0, -3.0)), Bits(0x1.68f095fdf593cp+1));
    EXPECT_EQ(Bits(Asin(0.3)), Bits(0x1.380159e14f7p-2));
    EXPECT_EQ(Bits(Acos(-0.9)), Bits(0x1.586476251e745p+1));
}

// Units in the last place between two doubles of the same sign.
double UlpsApart(double a, double b) {
    // The unit is the gap from |b| to the next larger double. At b = 1 it is 2^-52, so a = 1 +
    // 2^-51 counts as 2 units apart. The gap grows with b, which makes one limit fit results of
    // any size.
    const double ulp = std::nextafter(std::fabs(b), std::numeric_limits<double>::infinity()) - std::fabs(b);
    return std::fabs(a - b) / ulp;
}

// Against the C library's double functions, which are within an ulp: a wrong coefficient or a slip in
// a range reduction shows as thousands of ulps somewhere in the sweep.
TEST(PortableMathTest, DoubleFunctionsStayWithinAFewUlps) {
    // One function to sweep, with the library function to measure it against and the range of
    // exponents to draw from.
    struct Sweep {
        std::string_view name;
        double (*ours)(double);
        double (*library)(double);
        double low, high;  // x = sign * 2^e * m with e uniform in [low, high]
        bool negatives;
    };
    // The standard functions are overloaded, so each is wrapped in a lambda that fixes the double
    // version. The ranges keep to each domain: for asin and acos the exponent is at most -1 and m
    // stays below 2, so |x| stays below 1. For exp |x| stays below 256, where the result neither
    // overflows nor reaches zero.
    const Sweep sweeps[] = {
        {"sin", Sin, [](double x) { return std::sin(x); }, -30, 60, true},
        {"cos", Cos, [](double x) { return std::cos(x); }, -30, 60, true},
        {"atan", Atan, [](double x) { return std::atan(x); }, -40, 40, true},
        {"asin", Asin, [](double x) { return std::asin(x); }, -30, -1, true},
        {"acos", Acos, [](double x) { return std::acos(x); }, -30, -1, true},
        {"exp", Exp, [](double x) { return std::exp(x); }, -30, 8, true},
        {"log", Log, [](double x) { return std::log(x); }, -1000, 1000, false},
    };
    // The standard fixes the sequence of this generator for a given seed, so a failure comes back
    // on the next run. It is shared by all sweeps: adding one or changing the number of draws
    // alters the inputs of those after it.
    std::mt19937 random(7);
    // Divides a 32-bit draw by 2^32, which gives a value from 0 up to but not including 1.
    const auto unit = [&] { return static_cast<double>(random()) / 4294967296.0; };
    for (const Sweep& sweep : sweeps) {
        double worst = 0, worstAt = 0;
        for (int i = 0; i < 20000; ++i) {
            // The mantissa lies in [1, 2) and the exponent is cut to a whole number. For sin, a
            // draw of 0.5 gives -30 + 0.5 * 90 = 15, so x falls between 32768 and 65536. Drawing
            // the exponent and not x itself gives tiny arguments as much weight as huge ones.
            double x =
                std::ldexp(1 + unit(), static_cast<int>(sweep.low + unit() * (sweep.high - sweep.low)));
            // The sign is drawn only where negative arguments are allowed; log would give NaN for
            // them.
            if (sweep.negatives && (random() & 1))
                x = -x;
            const double apart = UlpsApart(sweep.ours(x), sweep.library(x));
            if (apart > worst) {
                worst = apart;
                worstAt = x;
            }
        }
        // Only the worst input of a sweep is reported, in hexadecimal so that it can be replayed
        // exactly.
        EXPECT_LE(worst, 4) << sweep.name << " at " << std::hexfloat << worstAt;
    }
}

}  // namespace
}  // namespace engine::math
