/*
 * Checks the synthesised sounds and the mixer that plays them, mostly without opening a sound
 * device. Clips are examined as plain samples. The mixer tests change an AudioSource, call Update
 * so that the mixer takes the change in, and then pull blocks through Mix and measure how loud
 * they are. Sound moves on by the samples pulled, not by the wall clock, so the order of Update
 * and Listen calls is the timeline of each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/window/AudioMixer.h"
#include "app/window/ClipSynth.h"
#include "engine/audio/Audio.h"
#include "support/GameFixture.h"

namespace {

// Returns 0 for no samples. A NaN never replaces the peak, because comparing with it is false, so
// this cannot stand in for the isfinite check.
float Peak(const std::vector<float>& samples) {
    float peak = 0;
    for (float s : samples)
        peak = std::max(peak, std::abs(s));
    return peak;
}

TEST(ClipSynthTest, EveryClipTheGameNamesIsAudibleBoundedAndFinite) {
    for (const char* name :
         {"music1", "music2", "music3", "music4", "music5", "EngineSound", "coin", "click", "respawn",
          "nitro", "crash", "checkpoint", "fail", "countdown", "horn", "skid", "something_else"}) {
        window::Samples clip = window::SynthesizeClip(name, 4.0);
        // Peak of an empty clip would be 0, so the test stops here rather than report it as
        // silent.
        ASSERT_FALSE(clip.empty()) << name;
        EXPECT_TRUE(std::all_of(clip.begin(), clip.end(), [](float s) { return std::isfinite(s); })) << name;
        EXPECT_GT(Peak(clip), 0.05f) << name << " is silent";
        EXPECT_LE(Peak(clip), 1.6f) << name << " is far too loud";
    }
}

TEST(ClipSynthTest, LoopsFillTheClipExactlyAndJoinWithoutAClick) {
    for (const char* name : {"music3", "engine"}) {
        window::Samples loop = window::SynthesizeClip(name, 6.0);
        EXPECT_EQ(loop.size(), static_cast<size_t>(6.0 * window::kSampleRate)) << name;
        // The clip's own largest step between neighbouring samples is the measure for the seam,
        // the jump from the last sample back to the first. If steps reach 0.1, a jump of up to
        // 0.15 passes.
        float largestStep = 0;
        for (size_t i = 1; i < loop.size(); ++i)
            largestStep = std::max(largestStep, std::abs(loop[i] - loop[i - 1]));
        EXPECT_LE(std::abs(loop.front() - loop.back()), largestStep * 1.5f) << name << " has a seam";
    }
    // Different music names must give different samples, not one shared tune.
    EXPECT_NE(window::SynthesizeClip("music1", 6.0), window::SynthesizeClip("music2", 6.0));
}

class AudioMixerTest : public GameTest {
  protected:
    window::AudioMixer mixer;

    // Peak of the next `seconds` of output.
    float Listen(double seconds) {
        // 1024 frames of two channels each.
        std::vector<float> out(1024 * 2);
        float peak = 0;
        // Runs in whole blocks, so it may listen slightly longer than asked: at 44100 frames a
        // second, 0.1 s is 4410 frames and takes five blocks, 5120 frames.
        for (int done = 0; done < seconds * window::kSampleRate; done += 1024) {
            mixer.Mix(out.data(), 1024);
            peak = std::max(peak, Peak(out));
        }
        return peak;
    }
};

TEST_F(AudioMixerTest, APlayingSourceIsHeardUntilItStopsAndAMutedOneIsNot) {
    engine::AudioSource* music = nullptr;
    Build([&] {
        music = engine::GameObject::Create("Music")->AddComponent<engine::AudioSource>();
        music->clip = std::make_shared<engine::AudioClip>(engine::AudioClip{"music1", 8.0});
        music->loop = true;
    });
    music->Play();
    mixer.Update();
    EXPECT_GT(Listen(0.5), 0.05f);

    music->mute = true;
    mixer.Update();
    Listen(0.1);  // fades out
    EXPECT_LT(Listen(0.2), 1e-4f);

    // Unmuted before the stop, so the silence that follows comes from Stop and not from the mute.
    music->mute = false;
    music->Stop();
    mixer.Update();
    EXPECT_LT(Listen(0.2), 1e-4f);
    EXPECT_EQ(mixer.VoiceCount(), 0u);
}

TEST_F(AudioMixerTest, OneShotsPlayOnceAndEnd) {
    engine::AudioSource* source = nullptr;
    Build([&] { source = engine::GameObject::Create("Coins")->AddComponent<engine::AudioSource>(); });
    source->PlayOneShot(std::make_shared<engine::AudioClip>(engine::AudioClip{"coin", 0.4}));
    mixer.Update();
    EXPECT_EQ(mixer.VoiceCount(), 1u);
    EXPECT_GT(Listen(0.2), 0.05f);
    // With the 0.2 s already heard this makes 0.7 s, well past the clip's 0.4 s, so the voice has
    // ended.
    Listen(0.5);
    EXPECT_EQ(mixer.VoiceCount(), 0u);
    // A second Update must not find the same one-shot again and start it anew.
    mixer.Update();
    EXPECT_EQ(mixer.VoiceCount(), 0u) << "a one-shot is taken from its source once";
}

TEST_F(AudioMixerTest, ANewPlayRestartsOnlyThatSourceEvenWhenAnotherHasTheSameName) {
    engine::AudioSource* replayed = nullptr;
    engine::AudioSource* other = nullptr;
    Build([&] {
        auto clip = std::make_shared<engine::AudioClip>(engine::AudioClip{"music1", 0.5});
        // Both sources share the object name and the clip, so only the source itself tells their
        // voices apart.
        for (engine::AudioSource** source : {&replayed, &other}) {
            *source = engine::GameObject::Create("EngineSound")->AddComponent<engine::AudioSource>();
            (*source)->clip = clip;
        }
    });
    replayed->Play();
    other->Play();
    mixer.Update();
    // Stops 0.1 s short of the clip's end, so both voices are still alive when one is played
    // again.
    Listen(0.4);
    ASSERT_EQ(mixer.VoiceCount(), 2u);

    replayed->Play();
    mixer.Update();
    Listen(0.2);  // past the end of the clip the other source started 0.6 s ago
    EXPECT_EQ(mixer.VoiceCount(), 1u);
    // Had the replayed source carried on from its old place, it would be past 0.5 s and silent by
    // now.
    EXPECT_GT(Listen(0.1), 0.01f) << "the replayed clip starts again from the beginning";
}

TEST_F(AudioMixerTest, WithoutASoundDeviceTheSilentDriverTakesOver) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::string message;
    bool opened = mixer.OpenDevice(message);
    EXPECT_NE(message.find("no sound device"), std::string::npos) << message;
    // Whether the silent driver could be opened is left open; the result and hasDevice() must
    // agree either way.
    EXPECT_EQ(opened, mixer.hasDevice());
    // The variable would outlast this test and reach later ones in the process. The checks above
    // are EXPECTs, so a failed one still gets here.
    unsetenv("SDL_AUDIODRIVER");
}

// A machine without a sound card: ALSA's own complaints must not reach the terminal, whichever way the
// open goes; the front end says what happened in one line.
TEST_F(AudioMixerTest, OpeningTheDeviceWritesNothingToTheTerminal) {
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    // Pushes out text buffered earlier, which would otherwise land in the capture.
    std::fflush(stderr);
    // The capture redirects the stderr descriptor itself, so it also catches what a C library
    // prints.
    testing::internal::CaptureStderr();
    std::string message;
    mixer.OpenDevice(message);
    std::fflush(stderr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
