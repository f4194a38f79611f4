// Bytes as a kept best run: anything that is not one is refused with a reason, and whatever is read
// writes a file that reads back as itself. Each input is also read from a file as the next visit of a
// course reads it, to the same run or to one log line; a folder, a FIFO and an endless device in the
// file's place are refused, and kept nothing over, before the first input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "FuzzFiles.h"
#include "engine/log/Log.h"
#include "scenes/ghosts/BestRunFile.h"

namespace {

std::filesystem::path GhostFile() {
    return fuzz::Folder() / "course01.ghost";
}

const std::shared_ptr<engine::MemoryLogSink>& Logged() {
    static const auto sink = [] {
        auto made = std::make_shared<engine::MemoryLogSink>();
        engine::Log::AddSink(made);
        return made;
    }();
    return sink;
}

// The place read, with the one error line a refusal takes.
scenes::ghosts::BestRunPlace ReadPlace() {
    Logged()->Clear();
    scenes::ghosts::BestRunPlace place = scenes::ghosts::ReadBestRunPlace(GhostFile());
    const std::vector<std::string> errors = Logged()->ErrorLines();
    if (errors.size() != (place.run ? 0u : 1u) ||
        (!errors.empty() && errors[0].find('\n') != std::string::npos))
        std::abort();
    return place;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::MeetSpecialFiles(GhostFile(), [] {
        const scenes::ghosts::BestRunPlace place = ReadPlace();
        return !place.run && !place.usable;
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const scenes::ghosts::BestRunDecoded decoded = scenes::ghosts::DecodeBestRun(bytes);
    if (decoded.run.has_value() == !decoded.problem.empty())
        std::abort();
    fuzz::WriteInput(GhostFile(), bytes);
    const scenes::ghosts::BestRunPlace place = ReadPlace();
    if (place.run.has_value() != decoded.run.has_value() || !place.usable)
        std::abort();
    if (!decoded.run)
        return 0;
    const std::string written = scenes::ghosts::EncodeBestRun(*decoded.run);
    const scenes::ghosts::BestRunDecoded reread = scenes::ghosts::DecodeBestRun(written);
    if (!reread.run || scenes::ghosts::EncodeBestRun(*reread.run) != written ||
        scenes::ghosts::EncodeBestRun(*place.run) != written)
        std::abort();
    return 0;
}
