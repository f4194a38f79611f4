/*
 * Turns the scene's audio sources into voices and sums them into SDL's stereo float stream. Update
 * compares the live sources with the voices kept from before and sets targets on them: gain,
 * pitch, loop and the stopping mark. Mix, reached through SDL's callback once OpenDevice has
 * started the device, glides each voice towards its targets sample by sample and drops those that
 * are done. The two share voices_, which is touched only under mutex_; the clip bank and the play
 * counts stay on Update's side and need no lock.
 */
#include "app/window/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/objects/GameObject.h"
#include "platform/vehicle/VehicleController.h"

namespace window {
namespace {

// A single voice at full scale leaves tanh at about 0.60, and three in step (2.1) at about 0.97,
// still under 1.
constexpr float kMasterGain = 0.7f;
// Gain and pitch glide per sample, so starts, stops and mutes do not click.
constexpr float kGainStep = 1.0f / 600.0f;
// At 44100 Hz a gain change from 0 to 1 takes 600 samples, about 14 ms; the engine's full pitch
// range of 0.9 takes 7200, about 163 ms.
constexpr float kPitchStep = 1.0f / 8000.0f;

// Generation in the high 32 bits, index in the low: generation 2, index 5 gives 0x200000005.
// Sources that share an index but not a generation stay apart.
uint64_t Key(const engine::AudioSource& source) {
    engine::ObjectId id = source.Id();
    return (static_cast<uint64_t>(id.generation) << 32) | id.index;
}

bool IsEngineClip(const std::string& name) {
    std::string lower(name);
    // tolower is undefined for negative values, which a plain char may hold for non-ASCII bytes,
    // hence the unsigned char.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.find("engine") != std::string::npos || lower.find("motor") != std::string::npos;
}

// Stops exactly on the target instead of stepping past it, so a fading voice reaches the 0 that
// Mix tests for.
float Approach(float value, float target, float step) {
    return value < target ? std::min(value + step, target) : std::max(value - step, target);
}

}  // namespace

AudioMixer::AudioMixer() {
    bank_.Prepare();
}

AudioMixer::~AudioMixer() {
    // Closing the device ends the callbacks, so it must come before the voices and the mutex are
    // destroyed.
    if (device_ != 0)
        SDL_CloseAudioDevice(device_);
    if (audioInitialised_)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioMixer::OpenDevice(std::string& message) {
    SDL_AudioSpec wanted{};
    wanted.freq = kSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    wanted.callback = &AudioMixer::Callback;
    wanted.userdata = this;
    auto open = [&]() -> bool {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
            return false;
        audioInitialised_ = true;
        SDL_AudioSpec got{};
        // With no changes allowed, SDL converts to the wanted format itself, so Mix can count on
        // stereo floats at kSampleRate.
        device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
        if (device_ != 0)
            return true;
        // The driver is chosen when the subsystem starts, so it is shut down here for the second
        // try to see the changed variable.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        audioInitialised_ = false;
        return false;
    };
    if (!open()) {
        message = std::string("no sound device (") + SDL_GetError() + "); playing silently";
        // The silent driver still runs the callback, so the game's timing is the same.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (!open()) {
            message += std::string("; the silent driver did not open either (") + SDL_GetError() + ")";
            return false;
        }
    }
    // SDL opens a device paused; the callback first runs after this.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void AudioMixer::Callback(void* self, Uint8* stream, int bytes) {
    // A stereo frame is two floats, 8 bytes: a buffer of 8192 bytes holds 1024 frames.
    static_cast<AudioMixer*>(self)->Mix(reinterpret_cast<float*>(stream),
                                        bytes / static_cast<int>(2 * sizeof(float)));
}

void AudioMixer::SetPaused(bool paused) {
    if (device_ != 0)
        SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void AudioMixer::Update() {
    struct Wanted {
        uint64_t source;
        std::string clip;
        double length;
        float gain;
        bool loop;
        // A Play on a source that is already playing starts its clip again.
        bool restart;
    };
    std::vector<Wanted> playing;
    std::vector<Voice> shots;
    std::unordered_map<uint64_t, uint64_t> playsHeard;
    for (engine::AudioSource* source : engine::GameObject::FindObjectsOfType<engine::AudioSource>()) {
        const uint64_t key = Key(*source);
        const auto heard = playsHeard_.find(key);
        // A source met for the first time has no earlier count and is no restart. With 3
        // remembered and 4 now, it is one; several plays between two Updates still make one
        // restart.
        const bool played = heard != playsHeard_.end() && heard->second != source->PlayCount();
        playsHeard[key] = source->PlayCount();
        float gain = source->mute ? 0.0f : std::clamp(source->volume, 0.0f, 1.0f);
        for (const auto& shot : source->TakeOneShots()) {
            if (gain <= 0)
                continue;
            Voice voice;
            voice.clip = shot->name;
            voice.samples = bank_.Get(shot->name, shot->lengthSeconds);
            // Starting at its target gain keeps a one-shot's attack sharp. Later volume changes do
            // not reach it, as no source is linked to the voice.
            voice.gain = voice.targetGain = gain;
            shots.push_back(std::move(voice));
        }
        if (source->IsActiveAndEnabled() && source->isPlaying())
            playing.push_back(
                {key, source->clip->name, source->clip->lengthSeconds, gain, source->loop, played});
    }
    // Only the sources alive now are remembered, so the map does not grow over a session.
    playsHeard_.swap(playsHeard);
    // A negative axis counts as no throttle, leaving the engine at its lowest pitch.
    float throttle = std::clamp(engine::Input::GetAxis(platform::vehicle::kThrottleAxis), 0.0f, 1.0f);

    // Clips are made here, outside the lock, so the audio thread never waits for synthesis.
    std::vector<std::shared_ptr<const Samples>> samples;
    // Filled in the order of playing, so samples[i] belongs to playing[i] in the loop under the
    // lock.
    for (const Wanted& wanted : playing)
        samples.push_back(bank_.Get(wanted.clip, wanted.length));

    std::lock_guard lock(mutex_);
    // Each source's voice is presumed stopped until a playing source claims it below; those left
    // marked fade out in Mix.
    for (Voice& voice : voices_) {
        if (voice.source != 0)
            voice.stopping = true;
    }
    for (size_t i = 0; i < playing.size(); ++i) {
        const Wanted& wanted = playing[i];
        // The clip is part of the match: when a source changes clips, its old voice fades out
        // while a fresh one fades in from gain 0. A voice still fading is taken up again if its
        // source plays the same clip.
        auto voice = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) {
            return v.source == wanted.source && v.clip == wanted.clip;
        });
        if (voice != voices_.end() && wanted.restart)
            voice->position = 0;
        if (voice == voices_.end()) {
            Voice fresh;
            fresh.source = wanted.source;
            fresh.clip = wanted.clip;
            fresh.samples = samples[i];
            voices_.push_back(std::move(fresh));
            // push_back may have moved the vector's storage, so the iterator is taken anew.
            voice = voices_.end() - 1;
        }
        voice->stopping = false;
        voice->loop = wanted.loop;
        voice->targetGain = wanted.gain;
        // No throttle gives 0.8, half gives 1.25 and full gives 1.7.
        voice->targetPitch = IsEngineClip(wanted.clip) ? 0.8f + 0.9f * throttle : 1.0f;
    }
    for (Voice& shot : shots)
        voices_.push_back(std::move(shot));
}

void AudioMixer::Mix(float* out, int frames) {
    std::fill(out, out + static_cast<size_t>(frames) * 2, 0.0f);
    std::lock_guard lock(mutex_);
    for (Voice& voice : voices_) {
        const Samples& samples = *voice.samples;
        if (samples.empty()) {
            // There is no sample to index, so the voice is put in the state that the erase below
            // removes.
            voice.stopping = true;
            voice.gain = 0;
            continue;
        }
        auto size = static_cast<double>(samples.size());
        for (int i = 0; i < frames; ++i) {
            voice.gain = Approach(voice.gain, voice.stopping ? 0.0f : voice.targetGain, kGainStep);
            voice.pitch = Approach(voice.pitch, voice.targetPitch, kPitchStep);
            if (voice.position >= size) {
                if (!voice.loop)
                    break;
                // The overshoot is kept, so a loop does not drift: with 100 samples, position
                // 101.2 becomes 1.2.
                voice.position = std::fmod(voice.position, size);
            }
            auto index = static_cast<size_t>(voice.position);
            float fraction = static_cast<float>(voice.position - static_cast<double>(index));
            // Past the last sample a loop blends into its first one, while other clips hold the
            // last. At position 10.25, between 0.4 and 0.8, the value is 0.5.
            float next = samples[index + 1 < samples.size() ? index + 1 : (voice.loop ? 0 : index)];
            float value = samples[index] + (next - samples[index]) * fraction;
            out[i * 2] += value * voice.gain;
            out[i * 2 + 1] += value * voice.gain;
            voice.position += voice.pitch;
        }
    }
    std::erase_if(voices_, [](const Voice& voice) {
        // A muted voice has gain 0 but is not stopping, so it stays and keeps its place in the
        // clip.
        bool ended = !voice.loop && voice.position >= static_cast<double>(voice.samples->size());
        return ended || (voice.stopping && voice.gain <= 0.0f);
    });
    // Many voices at once are squeezed softly instead of clipping.
    for (int i = 0; i < frames * 2; ++i)
        out[i] = std::tanh(out[i] * kMasterGain);
}

// Counts voices that are still fading out too; locked because Mix erases on the audio thread.
size_t AudioMixer::VoiceCount() const {
    std::lock_guard lock(mutex_);
    return voices_.size();
}

}  // namespace window
