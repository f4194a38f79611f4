#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Finished {
    int status = -1;
    std::string output;  // standard output and error
};

// Runs the game with `arguments` (and `environment` before it), from an empty data folder of its own.
Finished RunGame(const std::string& environment, const std::string& arguments,
                 const fs::path& game = SKYRAMP_GAME) {
    const fs::path data = fs::temp_directory_path() / ("window-library-" + std::to_string(::getpid()));
    fs::remove_all(data);
    fs::create_directories(data);
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + environment + " '" +
                                game.string() + "' --data-dir '" + data.string() + "' " + arguments + " 2>&1";
    Finished finished;
    FILE* pipe = popen(command.c_str(), "r");
    char buffer[4096];
    size_t count;
    while ((count = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        finished.output.append(buffer, count);
    const int status = pclose(pipe);
    finished.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    fs::remove_all(data);
    return finished;
}

TEST(WindowLibrary, HeadlessRunLoadsNoneOfTheWindowsLibraries) {
    const Finished run = RunGame("LD_DEBUG=files", "--headless --level 1");
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.output.find("Level 1 (ramp 1)"), std::string::npos) << run.output;
    for (const char* library : {"libSDL2", "libOpenGL", "libGLX", "skyramp-window"})
        EXPECT_EQ(run.output.find(library), std::string::npos) << library << " was loaded";
}

// The GL driver's libraries, which SDL unloads at the end, leave blocks only they pointed to: the leak
// checker is off for the window run, as for the window's own tests.
TEST(WindowLibrary, WindowRunOpensItAndDraws) {
    const fs::path picture =
        fs::temp_directory_path() / ("window-library-" + std::to_string(::getpid()) + ".png");
    const Finished run = RunGame("ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=offscreen",
                                 "--screenshot '" + picture.string() + "' --frames 1");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(fs::exists(picture));
    fs::remove(picture);
}

// A game copied without its window library still runs headless, and says why; a run that needs the
// window says it cannot have one.
TEST(WindowLibrary, MissingLibraryIsSaid) {
    const fs::path alone = fs::temp_directory_path() / ("window-library-alone-" + std::to_string(::getpid()));
    fs::create_directories(alone);
    fs::copy_file(SKYRAMP_GAME, alone / "skyramp", fs::copy_options::overwrite_existing);
    const Finished headless = RunGame("DISPLAY=:99", "--level 1", alone / "skyramp");
    EXPECT_EQ(headless.status, 0) << headless.output;
    EXPECT_NE(headless.output.find("the window's library cannot be opened ("), std::string::npos)
        << headless.output;
    EXPECT_NE(headless.output.find("so the game runs headless"), std::string::npos) << headless.output;
    const Finished window = RunGame("", "--screenshot picture.png", alone / "skyramp");
    EXPECT_EQ(window.status, 1);
    EXPECT_NE(window.output.find("the window's library cannot be opened ("), std::string::npos)
        << window.output;
    fs::remove_all(alone);
}

}  // namespace
