#pragma once

#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "FuzzFiles.h"
#include "scenes/replays/ReplayBasics.h"

// The course and circuit targets: a level file in this process's folder, which stands in for the asset
// folder, read by its loader and by the level-file hash.
namespace fuzz {

// Before the first input: the loader and the hash both refuse a folder, a FIFO and a device there.
template <class Load, class Hash>
void MeetLevelFileSpecials(const std::filesystem::path& file, Load load, Hash hash) {
    std::filesystem::create_directories(file.parent_path());
    ::setenv("SKYRAMP_ASSET_DIR", Folder().c_str(), 1);
    MeetSpecialFiles(file, [&] { return !load(file).ok() && !hash(); });
}

// What `parse` makes of the text; read back from the file by `load` it must be the same, and the hash
// must be of the same bytes.
template <class Parse, class Load, class Hash>
auto ParseAndLoad(std::string_view text, const std::filesystem::path& file, Parse parse, Load load,
                  Hash hash) {
    auto result = parse(text, file.filename().string());
    WriteInput(file, text);
    if (load(file).error() != result.error() || hash() != scenes::replays::HashBytes(text))
        __builtin_trap();
    return result;
}

}  // namespace fuzz
