// Bytes as a kept best run: anything that is not one is refused with a reason, and whatever is read
// writes a file that reads back as itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "scenes/ghosts/BestRunFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const scenes::ghosts::BestRunDecoded decoded = scenes::ghosts::DecodeBestRun(bytes);
    if (decoded.run.has_value() == !decoded.problem.empty())
        std::abort();
    if (!decoded.run)
        return 0;
    const std::string written = scenes::ghosts::EncodeBestRun(*decoded.run);
    const scenes::ghosts::BestRunDecoded reread = scenes::ghosts::DecodeBestRun(written);
    if (!reread.run || scenes::ghosts::EncodeBestRun(*reread.run) != written)
        std::abort();
    return 0;
}
