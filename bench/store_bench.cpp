// Cost of one frame's save: 20 writes to the store and the end-of-frame commit on a real file.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/prefs/SqlitePreferenceStore.h"

namespace {

namespace fs = std::filesystem;

void FrameOfTwentyWritesAndCommit(benchmark::State& state) {
    std::string folder = (fs::temp_directory_path() / "skyramp-store-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) {
        state.SkipWithError("cannot create a temporary folder");
        return;
    }
    {
        auto opened = engine::SqlitePreferenceStore::Open(fs::path(folder) / "prefs.sqlite");
        if (!opened.store) {
            state.SkipWithError(opened.problem.value_or("cannot open the store").c_str());
        } else {
            int frame = 0;
            for (auto _ : state) {
                ++frame;
                for (int i = 0; i < 15; ++i)
                    opened.store->SetInt("RampNumber_" + std::to_string(i), frame + i);
                for (int i = 0; i < 5; ++i)
                    opened.store->SetString("name " + std::to_string(i), "player " + std::to_string(frame));
                if (!opened.store->CommitFrame().Stored())
                    state.SkipWithError("a commit failed");
            }
        }
    }
    fs::remove_all(folder);
}
BENCHMARK(FrameOfTwentyWritesAndCommit)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
