#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "scenes/levels/Course.h"
#include "scenes/levels/LevelResult.h"

namespace scenes::levels {

// A course read from a file, or why the file was refused: one line that names the file, the field and
// the reason ("ramp07.json: segments[3].length: must be between 2 and 400 (got -5)"). A refused file
// never yields a course, so no level starts from it.
class [[nodiscard]] CourseResult : public LevelResult<CourseResult, Course> {
  public:
    // Only when ok().
    const Course& course() const { return level(); }
    Course& course() { return level(); }
};

// Checks the text of one course file; fileName is only used in messages.
CourseResult ParseCourse(std::string_view text, const std::string& fileName);
CourseResult LoadCourseFile(const std::filesystem::path& path);
// rampNN.json from the directory; its "ramp" must be that number.
CourseResult LoadCourse(const std::filesystem::path& directory, int ramp);
std::string CourseFileName(int ramp);

}  // namespace scenes::levels
