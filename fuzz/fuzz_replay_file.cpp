// Bytes as a replay file, through DecodeReplay: refused in one line, or read; what is read writes a
// file that reads back and writes the same bytes again (a number may be written longer than needed,
// so the first writing may differ). Each input is also tried sealed with a right checksum, so the
// fuzzer reaches the fields behind it instead of stopping at the checksum.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "scenes/replays/ReplayBasics.h"
#include "scenes/replays/ReplayBytes.h"
#include "scenes/replays/ReplayFile.h"

namespace {

constexpr size_t kMagicSize = 8;

void Check(std::string_view bytes) {
    scenes::replays::ReplayReadResult read = scenes::replays::DecodeReplay(bytes);
    if (!read.ok()) {
        if (read.problem.empty() || read.problem.find('\n') != std::string::npos)
            std::abort();
        return;
    }
    const std::string written = scenes::replays::EncodeReplay(read.replay);
    scenes::replays::ReplayReadResult again = scenes::replays::DecodeReplay(written);
    if (!again.ok() || scenes::replays::EncodeReplay(again.replay) != written)
        std::abort();
}

std::string Sealed(std::string_view bytes) {
    scenes::replays::ByteWriter checksum;
    checksum.Fixed64(scenes::replays::HashBytes(bytes.size() > kMagicSize ? bytes.substr(kMagicSize) : ""));
    return std::string(bytes) + checksum.bytes();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Check(bytes);
    Check(Sealed(bytes));
    return 0;
}
