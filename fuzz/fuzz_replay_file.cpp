// Bytes as a replay file, through DecodeReplay: refused in one line, or read; what is read writes a
// file that reads back and writes the same bytes again (a number may be written longer than needed,
// so the first writing may differ). Each input is also tried sealed with a right checksum, so the
// fuzzer reaches the fields behind it instead of stopping at the checksum. Each input is also read from
// a file as --replay reads it, to the same result; a folder, a FIFO and an endless device in the file's
// place are refused before the first input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "FuzzFiles.h"
#include "scenes/replays/ReplayBasics.h"
#include "scenes/replays/ReplayBytes.h"
#include "scenes/replays/ReplayFile.h"

namespace {

constexpr size_t kMagicSize = 8;

std::filesystem::path ReplayFile() {
    return fuzz::Folder() / "run.replay";
}

// Read from the file: refused with the file's name before the same line, or read to the same run.
void CheckFile(std::string_view bytes, const scenes::replays::ReplayReadResult& decoded) {
    fuzz::WriteInput(ReplayFile(), bytes);
    const scenes::replays::ReplayReadResult read = scenes::replays::ReadReplayFile(ReplayFile());
    const std::string expected = decoded.ok() ? "" : ReplayFile().string() + ": " + decoded.problem;
    if (read.problem != expected || (read.ok() && scenes::replays::EncodeReplay(read.replay) !=
                                                      scenes::replays::EncodeReplay(decoded.replay)))
        std::abort();
}

void Check(std::string_view bytes) {
    scenes::replays::ReplayReadResult read = scenes::replays::DecodeReplay(bytes);
    CheckFile(bytes, read);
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

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::MeetSpecialFiles(ReplayFile(), [] { return !scenes::replays::ReadReplayFile(ReplayFile()).ok(); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Check(bytes);
    Check(Sealed(bytes));
    return 0;
}
