#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/window/ClipSynth.h"

namespace window {

// Plays the scene's audio sources: each playing source is a voice that follows it (restarted by a new
// Play, silenced by mute, stopped with the source), one-shots are voices of their own. Engine clips
// rise in pitch with the throttle. Update runs on the main thread, Mix on SDL's audio thread; a lock
// keeps them apart. Without a device nothing is heard and the game runs on.
class AudioMixer {
  public:
    AudioMixer();
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // The default sound device, else SDL's silent driver; false (with why) when neither opens.
    bool OpenDevice(std::string& message);
    bool hasDevice() const { return device_ != 0; }

    // Reads the audio sources of the live scenes. Main thread.
    void Update();
    // Held, every voice stands where it is and nothing is heard; let go, they play on.
    void SetPaused(bool paused);
    // Adds the voices into interleaved stereo frames (overwrites `out`).
    void Mix(float* out, int frames);
    size_t VoiceCount() const;

  private:
    struct Voice {
        uint64_t source = 0;  // 0: a one-shot
        std::string clip;
        std::shared_ptr<const Samples> samples;
        double position = 0;
        float gain = 0, targetGain = 0;
        float pitch = 1, targetPitch = 1;
        bool loop = false;
        bool stopping = false;
    };
    static void Callback(void* self, Uint8* stream, int bytes);

    ClipBank bank_;
    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    SDL_AudioDeviceID device_ = 0;
    bool audioInitialised_ = false;
    // The play count of each source at the previous Update: a higher one is a new Play.
    std::unordered_map<uint64_t, uint64_t> playsHeard_;
};

}  // namespace window
