/*
 * Turns numbers and text into the replay file's bytes and back. Each write method has a read
 * method that takes the same bytes in the same order, and nothing in the bytes marks their type,
 * so both sides must agree on the sequence. The reader moves one position forward and records the
 * first problem, which from then on stops it consuming bytes.
 */
#include "scenes/replays/ReplayBytes.h"

#include <cmath>

#include "engine/compat/BitCast.h"

namespace scenes::replays {

void ByteWriter::Varint(uint64_t value) {
    while (value >= 0x80) {
        // Low seven bits first, the top bit saying that more follow: 300 becomes 0xAC 0x02.
        Byte(static_cast<uint8_t>(value | 0x80));
        value >>= 7;
    }
    Byte(static_cast<uint8_t>(value));
}

void ByteWriter::SignedVarint(int64_t value) {
    const auto bits = static_cast<uint64_t>(value);
    // Interleaves the signs, 0, -1, 1, -2 becoming 0, 1, 2, 3; working on unsigned bits keeps the
    // shift defined for negatives.
    Varint((bits << 1) ^ (value < 0 ? ~uint64_t{0} : 0));
}

void ByteWriter::Fixed64(uint64_t value) {
    for (int i = 0; i < 8; ++i)
        Byte(static_cast<uint8_t>(value >> (8 * i)));
}

void ByteWriter::Float(float value) {
    const auto bits = engine::compat::bit_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        Byte(static_cast<uint8_t>(bits >> (8 * i)));
}

void ByteWriter::Double(double value) {
    Fixed64(engine::compat::bit_cast<uint64_t>(value));
}

void ByteWriter::String(std::string_view text) {
    Varint(text.size());
    bytes_.append(text);
}

void ByteReader::Fail(std::string problem) {
    if (problem_.empty())
        problem_ = std::move(problem) + " at byte " + std::to_string(position_);
}

bool ByteReader::Holds(uint64_t count) {
    if (count > remaining())
        Fail("the file ends early");
    return ok();
}

uint8_t ByteReader::Byte() {
    if (!ok() || !Holds(1))
        return 0;
    return static_cast<uint8_t>(bytes_[position_++]);
}

uint64_t ByteReader::Varint(uint64_t maximum) {
    uint64_t value = 0;
    for (int shift = 0; ok(); shift += 7) {
        const uint8_t byte = Byte();
        // The tenth byte has room for one bit, so anything above 1 would overflow or run on; this
        // also bounds the loop at ten bytes.
        if (shift == 63 && byte > 1) {
            Fail("a number is too long");
            return 0;
        }
        value |= static_cast<uint64_t>(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0) {
            if (value > maximum) {
                Fail("a number is out of range (" + std::to_string(value) + ")");
                return 0;
            }
            return value;
        }
    }
    return 0;
}

int64_t ByteReader::SignedVarint(int64_t minimum, int64_t maximum) {
    const uint64_t bits = Varint();
    // Undoes the zig-zag: the low bit becomes a mask of all zeros or all ones, so 3 gives 1 ^ ~0 =
    // -2.
    const auto value = static_cast<int64_t>((bits >> 1) ^ (~(bits & 1) + 1));
    if (!ok())
        return 0;
    if (value < minimum || value > maximum) {
        Fail("a number is out of range (" + std::to_string(value) + ")");
        return 0;
    }
    return value;
}

uint64_t ByteReader::Fixed64() {
    uint64_t value = 0;
    for (int i = 0; i < 8; ++i)
        value |= static_cast<uint64_t>(Byte()) << (8 * i);
    return value;
}

float ByteReader::Float() {
    uint32_t bits = 0;
    for (int i = 0; i < 4; ++i)
        bits |= static_cast<uint32_t>(Byte()) << (8 * i);
    const auto value = engine::compat::bit_cast<float>(bits);
    if (!std::isfinite(value)) {
        Fail("a number is not finite");
        return 0;
    }
    return value;
}

double ByteReader::Double() {
    const auto value = engine::compat::bit_cast<double>(Fixed64());
    if (!std::isfinite(value)) {
        Fail("a number is not finite");
        return 0;
    }
    return value;
}

std::string ByteReader::String(size_t maximumLength) {
    const uint64_t length = Varint(maximumLength);
    // Tested before the copy, so a length beyond the end neither shortens the text nor moves the
    // position.
    if (!Holds(length))
        return {};
    std::string text(bytes_.substr(position_, length));
    position_ += length;
    return text;
}

}  // namespace scenes::replays
