// Bytes as a course file, parsed and read from a file as the game reads it: the loader must refuse or
// accept, never crash, the same either way; an accepted course must give the autopilot a path; the
// level-file hash reads the same bytes. A folder, a FIFO and an endless device in the file's place are
// refused by the loader and the hash before the first input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "FuzzLevelFiles.h"
#include "scenes/levels/CourseBuilder.h"
#include "scenes/levels/CourseLoader.h"
#include "scenes/levels/CoursePath.h"

namespace {

constexpr int kRamp = 7;

std::filesystem::path CourseFile() {
    return fuzz::Folder() / "levels" / scenes::levels::CourseFileName(kRamp);
}

std::optional<uint64_t> Hash() {
    return scenes::replays::CourseFileHash(kRamp);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::MeetLevelFileSpecials(CourseFile(), scenes::levels::LoadCourseFile, Hash);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    const scenes::levels::CourseResult result = fuzz::ParseAndLoad(
        text, CourseFile(), scenes::levels::ParseCourse, scenes::levels::LoadCourseFile, Hash);
    if (result.ok()) {
        const scenes::levels::Course& course = result.course();
        auto path = scenes::levels::AutopilotPath(course, scenes::levels::CourseRootPosition(course));
        if (path.empty())
            __builtin_trap();
    } else if (result.error().empty()) {
        __builtin_trap();
    }
    return 0;
}
