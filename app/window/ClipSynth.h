#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace window {

inline constexpr int kSampleRate = 44100;

// Mono samples in -1..1.
using Samples = std::vector<float>;

// Makes the sound a clip's name asks for (matched by words, any case): "music1" to "music5" (five
// loops), engine or motor (a hum that loops without a seam), coin, click or button, respawn or
// revive, nitro or boost, crash or hit, checkpoint, win, complete or unlock, fail or lose, countdown
// or beep, horn, skid or brake. Any other name is a soft blip. Loops fill the clip's length exactly;
// short sounds end when they are done.
Samples SynthesizeClip(std::string_view name, double lengthSeconds);

// Clips by name and length, made on first use and kept.
class ClipBank {
  public:
    std::shared_ptr<const Samples> Get(const std::string& name, double lengthSeconds);
    // Makes the clips the game is known to play, so their first play does not stall a frame.
    void Prepare();

  private:
    std::map<std::pair<std::string, long>, std::shared_ptr<const Samples>> clips_;
};

}  // namespace window
