#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Little-endian fixed-width values and LEB128 variable-length integers, for the replay file.
namespace scenes::replays {

class ByteWriter {
  public:
    void Byte(uint8_t value) { bytes_.push_back(static_cast<char>(value)); }
    void Varint(uint64_t value);
    void SignedVarint(int64_t value);  // zig-zag, so small negatives stay short
    void Fixed64(uint64_t value);
    void Float(float value);
    void Double(double value);
    void String(std::string_view text);

    const std::string& bytes() const { return bytes_; }

  private:
    std::string bytes_;
};

// Reads until the first problem, then reads zeros and keeps that problem: callers check ok() where it
// matters instead of after every field. The bytes must outlive the reader.
class ByteReader {
  public:
    explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}

    uint8_t Byte();
    uint64_t Varint(uint64_t maximum = UINT64_MAX);
    int64_t SignedVarint(int64_t minimum, int64_t maximum);
    uint64_t Fixed64();
    float Float();    // finite only
    double Double();  // finite only
    std::string String(size_t maximumLength);
    // Checks that at least count more bytes remain, so a count read from the file cannot reserve more
    // than the file could hold.
    bool Holds(uint64_t count);

    void Fail(std::string problem);
    bool ok() const { return problem_.empty(); }
    const std::string& problem() const { return problem_; }
    size_t position() const { return position_; }
    size_t remaining() const { return bytes_.size() - position_; }

  private:
    std::string_view bytes_;
    size_t position_ = 0;
    std::string problem_;
};

}  // namespace scenes::replays
