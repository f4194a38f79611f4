#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/objects/Component.h"

namespace engine {

// A sound by name and length; samples are made or loaded by the window front end when it plays them.
struct AudioClip {
    std::string name;
    double lengthSeconds = 1.0;
};

// Plays clips on an object. Headless, plays are recorded in the runtime's media log.
class AudioSource : public Component {
  public:
    std::shared_ptr<const AudioClip> clip;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;
    float volume = 1.0f;

    void OnEnable() override;
    void OnDisable() override;

    void Play();
    void PlayOneShot(std::shared_ptr<const AudioClip> shot);
    void Stop();
    void Pause();
    // Playing until its clip's length has passed in real time (for ever when looping).
    bool isPlaying() const;
    // Plays started so far, so a player of the source can tell a new Play from one it already heard.
    std::uint64_t PlayCount() const { return playCount_; }

    // One-shot clips started and not yet taken by the front end's mixer.
    std::vector<std::shared_ptr<const AudioClip>> TakeOneShots();

  private:
    bool playing_ = false;
    double startedAt_ = 0.0;
    std::uint64_t playCount_ = 0;
    std::vector<std::shared_ptr<const AudioClip>> oneShots_;
};

}  // namespace engine
