// Plays the courses, a sample of the later career levels and the races with each simulated player over
// many seeds, and prints per level the completion rate, median time, falls, revives and race places; with
// --out-plot it draws the difficulty curve. Each run is a fork()ed child with a runtime of its own, since
// the platform services (analytics, store) are process-wide singletons a second runtime on a thread would
// share. Exit status 1 when any run broke an invariant or did not end.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "DifficultyPlot.h"
#include "DifficultyTable.h"
#include "TempFolder.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "platform/analytics_sdk/Analytics.h"
#include "platform/services/PlatformServices.h"
#include "scenes/BuildList.h"
#include "scenes/players/PlayerRun.h"
#include "scenes/players/PlayerSkill.h"

namespace {

namespace players = scenes::players;
using difficulty::RunResult;

struct Flags {
    int seeds = 50;
    // hardware_concurrency may return 0 when the count is unknown; at least one job is needed for
    // PlayAll to start anything.
    int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::string table;
    std::string plot;
    std::string replays;  // where a run that broke a check leaves its replay
};

// One run to simulate. Its index in the job list also names its result file and links a child
// process back to it.
struct Job {
    std::string player;
    bool race = false;
    int level = 1;
    unsigned seed = 1;
};

// PlayInChild looks each name up with SkillNamed and dereferences the result, so every name must
// be known there. CurveTargets searches for "novice" and "expert" by this spelling, and the plot
// receives the names in this order.
const char* const kPlayers[] = {"novice", "average", "expert"};
// The 20 courses, every fifth level of the generated ones, the 20 races.
std::vector<Job> JobsFor(int seeds) {
    // 20 courses, 8 later levels (25, 30, up to 60) and 20 races make 48 entries; with three
    // players and 50 seeds that is 7200 runs.
    std::vector<std::pair<bool, int>> levels;
    for (int level = 1; level <= 20; ++level)
        levels.emplace_back(false, level);
    for (int level = 25; level <= 60; level += 5)
        levels.emplace_back(false, level);
    for (int level = 1; level <= 20; ++level)
        levels.emplace_back(true, level);
    std::vector<Job> jobs;
    // Every player meets every level with the same seeds, 1 to the given count, so differences
    // between rows do not come from different seeds.
    for (const char* player : kPlayers)
        for (const auto& [race, level] : levels)
            for (int seed = 1; seed <= seeds; ++seed)
                jobs.push_back({player, race, level, static_cast<unsigned>(seed)});
    return jobs;
}

// Player, kind, level and seed all go into the name, as in "novice-race-3-seed-7.replay", so
// children running side by side do not share a file.
std::string ReplayPath(const Flags& flags, const Job& job) {
    return (std::filesystem::path(flags.replays) /
            (job.player + (job.race ? "-race-" : "-level-") + std::to_string(job.level) + "-seed-" +
             std::to_string(job.seed) + ".replay"))
        .string();
}

// In the child: one run, its figures on the first line of the file and each broken check after.
[[noreturn]] void PlayInChild(const Flags& flags, const Job& job, const std::string& file) {
    // The runtime and its services are set up after the fork, so their process-wide state belongs
    // to this child alone.
    engine::RuntimeOptions runtime;
    runtime.seed = job.seed;
    engine::HeadlessRuntime headless(runtime);
    platform::ConnectPlatformServices(headless.runtime());
    scenes::RegisterBuildList(headless.runtime());
    platform::analytics::Analytics::Instance().Initialize(std::nullopt);
    players::PlayerRunOptions options;
    options.skill = *players::SkillNamed(job.player);
    options.seed = job.seed;
    options.race = job.race;
    options.level = job.level;
    options.replay = ReplayPath(flags, job);
    const players::PlayerRunReport report = players::PlayOnce(headless, options);
    std::ofstream out(file);
    // ReadResult extracts these figures in the same order; a change here needs the same change
    // there.
    out << report.completed << ' ' << report.seconds << ' ' << report.falls << ' ' << report.revivesTaken
        << ' ' << report.place << '\n';
    // Recognised by the exact outcome text. Written as a violation line, it reaches the parent
    // like a broken check and counts towards the exit status.
    if (report.outcome == "the run did not end")
        out << "the run did not end: " << job.player << (job.race ? " race " : " level ") << job.level
            << " seed " << job.seed << '\n';
    for (const std::string& violation : report.violations)
        out << violation << '\n';
    // Closing first flushes the file, so a failed write shows in the stream state tested next and
    // turns into exit status 3, which the parent treats as a crash.
    out.close();
    // Ends the child without unwinding the stack or flushing stdio buffers copied from the parent.
    // Returning instead would run the child's copy of the TempFolder destructor and delete the
    // folder the other runs still use.
    std::_Exit(out ? 0 : 3);
}

// Takes the raw status from waitpid, not an exit code; on Linux an exit with 3 is reported as 768.
RunResult ReadResult(const Job& job, const std::string& file, int status) {
    RunResult result{job.player, job.race, job.level, false, 0, 0, 0, 0, {}};
    std::ifstream in(file);
    std::string line;
    // The first line is read only after a clean exit, and an empty file counts as a crash too.
    // Such a run keeps completed false and zero figures, so it still lowers the completion rate.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !std::getline(in, line)) {
        result.violations.push_back("the run crashed (status " + std::to_string(status) + "): " + job.player +
                                    (job.race ? " race " : " level ") + std::to_string(job.level) + " seed " +
                                    std::to_string(job.seed));
        return result;
    }
    std::istringstream figures(line);
    figures >> result.completed >> result.seconds >> result.falls >> result.revivesTaken >> result.place;
    while (std::getline(in, line))
        result.violations.push_back(line);
    return result;
}

// Keeps `jobs` children running until every run is done.
std::vector<RunResult> PlayAll(const Flags& flags, const std::vector<Job>& jobs) {
    // Must outlive the loop, since each result is read back from here after its child ends.
    TempFolder folder;
    std::vector<RunResult> results;
    // Maps a child's process id to its job index, as children may finish in any order.
    std::map<pid_t, size_t> running;
    size_t next = 0;
    const auto fileOf = [&](size_t index) { return (folder.path() / std::to_string(index)).string(); };
    while (next < jobs.size() || !running.empty()) {
        // Fills the free slots, then the wait below blocks until one child ends and frees a slot.
        while (next < jobs.size() && static_cast<int>(running.size()) < flags.jobs) {
            const pid_t child = fork();
            // Never returns in the child, so everything below runs in the parent only.
            if (child == 0)
                PlayInChild(flags, jobs[next], fileOf(next));
            if (child < 0) {
                std::perror("difficulty_report: fork");
                std::exit(2);
            }
            running[child] = next++;
        }
        int status = 0;
        const pid_t done = waitpid(-1, &status, 0);
        if (done < 0)
            break;
        const size_t index = running.at(done);
        running.erase(done);
        // Results are stored in finishing order, not job order; each carries its own player and
        // level, so grouping does not rely on position.
        results.push_back(ReadResult(jobs[index], fileOf(index), status));
        // Progress goes to stderr, leaving stdout to the report.
        if (results.size() % 100 == 0)
            std::fprintf(stderr, "%zu of %zu runs\n", results.size(), jobs.size());
    }
    return results;
}

bool ParseFlags(int argc, char** argv, Flags& flags) {
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        // Every flag takes a value, so a flag at the end of the line without one is refused.
        if (i + 1 >= argc)
            return false;
        const std::string value = argv[++i];
        if (flag == "--seeds")
            flags.seeds = std::atoi(value.c_str());
        else if (flag == "--jobs")
            flags.jobs = std::atoi(value.c_str());
        else if (flag == "--out-table")
            flags.table = value;
        else if (flag == "--out-plot")
            flags.plot = value;
        else if (flag == "--replays")
            flags.replays = value;
        else
            return false;
    }
    // atoi gives 0 for text that is not a number, so "--seeds abc" is refused here as well.
    return flags.seeds >= 1 && flags.jobs >= 1;
}

}  // namespace

int main(int argc, char** argv) {
    Flags flags;
    if (!ParseFlags(argc, argv, flags)) {
        std::fputs(
            "usage: difficulty_report [--seeds N] [--jobs N] [--out-table FILE.md] [--out-plot FILE.png] "
            "[--replays DIR]\n",
            stderr);
        // Status 2 stands for a bad command line, a failed fork or an unwritable plot, apart from
        // 1 for broken runs.
        return 2;
    }
    // The system's temporary directory itself, not the TempFolder of PlayAll, so replays remain
    // after the report ends.
    if (flags.replays.empty())
        flags.replays = std::filesystem::temp_directory_path().string();
    const auto start = std::chrono::steady_clock::now();
    const std::vector<RunResult> results = PlayAll(flags, JobsFor(flags.seeds));
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const std::vector<difficulty::LevelRow> rows = difficulty::Aggregate(results);
    std::string table = difficulty::MarkdownTable(rows) + "\nThe curve's targets:\n\n";
    for (const std::string& line : difficulty::CurveTargets(rows))
        table += "- " + line + "\n";
    std::fputs(table.c_str(), stdout);
    // Printed to stdout only; the table file gets no wall time or job count.
    std::printf("%zu runs, %d seeds per level and player, %d jobs, %.0f s wall\n", results.size(),
                flags.seeds, flags.jobs, wall);
    if (!flags.table.empty())
        std::ofstream(flags.table) << table;
    if (!flags.plot.empty() &&
        !difficulty::WriteCurvePng(rows, std::vector<std::string>(std::begin(kPlayers), std::end(kPlayers)),
                                   flags.plot)) {
        std::fprintf(stderr, "difficulty_report: cannot write %s\n", flags.plot.c_str());
        return 2;
    }
    // Includes crashed and unended runs, which are stored as violations. Missed curve targets
    // appear in the table but do not change the exit status.
    int broken = 0;
    for (const RunResult& result : results)
        for (const std::string& violation : result.violations) {
            std::fprintf(stderr, "%s\n", violation.c_str());
            ++broken;
        }
    return broken == 0 ? 0 : 1;
}
