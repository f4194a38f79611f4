#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/objects/Behaviour.h"
#include "engine/objects/Object.h"
#include "engine/ui/Widgets.h"
#include "scenes/ghosts/BestRunFile.h"
#include "scenes/ghosts/PoseSampler.h"

namespace scenes::ghosts {

// At the completion of a career level: sets this run's drive, from the release to the parking, against
// the kept best on the completion dialog, and keeps the run as the new best when it was faster.
class BestRunKeeper : public engine::Behaviour {
  public:
    std::filesystem::path file;
    uint64_t courseHash = 0;
    // The best of this course file, whichever physics drove it.
    std::optional<BestRun> best;
    engine::Ref<PoseSampler> sampler;
    engine::Ref<engine::Text> line;  // under the time taken

    // After the phases that can complete a level in this frame, so a run that ends with it is kept.
    void LateUpdate() override;

    // The completion's best-run line; empty until the level is completed.
    const std::string& Line() const { return line_; }

  private:
    void Complete();

    std::string line_;
    bool done_ = false;
};

}  // namespace scenes::ghosts
