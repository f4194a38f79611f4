// Bytes as a course file: the loader must refuse or accept, never crash, and an accepted course must
// give the autopilot a path.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "scenes/levels/CourseBuilder.h"
#include "scenes/levels/CourseLoader.h"
#include "scenes/levels/CoursePath.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    scenes::levels::CourseResult result = scenes::levels::ParseCourse(text, "ramp07.json");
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
