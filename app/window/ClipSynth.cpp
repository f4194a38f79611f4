/*
 * Synthesizes the game's sounds from sine waves and noise, so no audio files are read.
 * SynthesizeClip picks a recipe by the words in the clip's name; music and engine hums fill the
 * whole length, while other sounds get a short silent buffer into which the helpers add notes,
 * sweeps and noise. Because the helpers add instead of overwrite, layers can overlap, and each
 * stops at the buffer's end. ClipBank keeps the results and takes no lock, so calls to it must not
 * overlap across threads.
 */
#include "app/window/ClipSynth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace window {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Matches anywhere inside the name, so "wind" counts as "win". The name must already be lower
// case.
bool Has(const std::string& name, std::initializer_list<const char*> words) {
    return std::any_of(words.begin(), words.end(),
                       [&](const char* word) { return name.find(word) != std::string::npos; });
}

// Rounds down, and negative times give 0: 0.05 s is 2205 samples.
size_t SampleCount(double seconds) {
    return static_cast<size_t>(std::max(seconds, 0.0) * kSampleRate);
}

float Time(size_t i) {
    return static_cast<float>(i) / kSampleRate;
}

// Deterministic noise, so a clip sounds the same on every run.
struct Noise {
    uint32_t state = 0x12345678u;
    float Next() {
        state = state * 1664525u + 1013904223u;
        // The top 24 bits divided by 2^23 span 0 to just under 2, so the result runs from -1 to
        // just under 1.
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }
};

// Note 69 is 440 Hz and each 12 notes double it, so 81 is 880 Hz.
float Midi(int note) {
    return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f);
}

// A plucked tone with a quick attack and an exponential tail.
void AddNote(Samples& out, size_t start, float frequency, float seconds, float gain,
             float brightness = 0.3f) {
    size_t length = SampleCount(seconds);
    for (size_t i = 0; i < length && start + i < out.size(); ++i) {
        float t = Time(i);
        // The attack lasts 4 ms. Dividing by the note's length makes any note decay to e^-4, about
        // 2%, by its end, so the cut there is hardly heard.
        float envelope = std::min(t / 0.004f, 1.0f) * std::exp(-t * 4.0f / seconds);
        float phase = kTwoPi * frequency * t;
        float tone =
            std::sin(phase) + brightness * std::sin(2 * phase) + brightness * 0.5f * std::sin(3 * phase);
        out[start + i] += gain * envelope * tone;
    }
}

void AddKick(Samples& out, size_t start, float gain) {
    size_t length = SampleCount(0.25);
    float phase = 0;
    for (size_t i = 0; i < length && start + i < out.size(); ++i) {
        float t = Time(i);
        // The pitch drops from 155 Hz toward 45 Hz. Phase is summed step by step because the
        // frequency changes; multiplying the current frequency by t would bend the pitch wrongly.
        phase += kTwoPi * (45.0f + 110.0f * std::exp(-t * 30.0f)) / kSampleRate;
        out[start + i] += gain * std::exp(-t * 14.0f) * std::sin(phase);
    }
}

// The caller owns the noise, so successive hats continue one sequence and differ from each other.
void AddHat(Samples& out, size_t start, float gain, Noise& noise) {
    size_t length = SampleCount(0.05);
    float last = 0;
    for (size_t i = 0; i < length && start + i < out.size(); ++i) {
        float white = noise.Next();
        float high = white - last;  // a one-pole high pass keeps it bright
        last = white;
        out[start + i] += gain * std::exp(-Time(i) * 80.0f) * high;
    }
}

void Sweep(Samples& out, float from, float to, float gain) {
    float phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        float share = static_cast<float>(i) / static_cast<float>(out.size());
        phase += kTwoPi * (from + (to - from) * share) / kSampleRate;
        // Fades in over 10 ms and falls linearly to nearly 0 at the clip's end, so neither edge
        // clicks.
        float envelope = std::min(Time(i) / 0.01f, 1.0f) * (1.0f - share);
        out[i] += gain * envelope * std::sin(phase);
    }
}

void NoiseBurst(Samples& out, float smoothing, float gain, float decay) {
    Noise noise;
    float low = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        // A one-pole low pass: a small smoothing value follows the noise slowly and sounds dull, a
        // value near 1 lets most of the hiss through.
        low += (noise.Next() - low) * smoothing;
        out[i] += gain * low * std::exp(-Time(i) * decay) * std::min(Time(i) / 0.01f, 1.0f);
    }
}

void Arpeggio(Samples& out, std::initializer_list<int> notes, float step, float gain) {
    size_t at = 0;
    for (int note : notes) {
        // Each note rings for 2.5 steps, so it overlaps the next two. With step 0.16 the fourth
        // note starts at 0.48 s and ends at 0.88 s.
        AddNote(out, at, Midi(note), step * 2.5f, gain, 0.4f);
        at += SampleCount(step);
    }
}

// Five loops of four bars that differ in key, tempo and feel; the tempo is stretched so a whole number
// of bars fills the clip and the loop has no seam.
Samples Music(int variant, double lengthSeconds) {
    // Pitches are in semitones: root is a note number for Midi, chords holds one offset per bar,
    // and scale holds the melody's offsets above the chord.
    struct Style {
        int root;
        float bpm;
        int chords[4];
        int scale[8];
    };
    static const Style styles[5] = {
        {45, 118, {0, 5, 7, 5}, {0, 2, 4, 7, 9, 12, 14, 16}},    // bright major pentatonic
        {50, 126, {0, 8, 3, 10}, {0, 3, 5, 7, 10, 12, 15, 17}},  // driving minor
        {43, 100, {0, 7, 9, 5}, {0, 4, 7, 11, 12, 14, 16, 19}},  // relaxed
        {48, 138, {0, 3, 8, 7}, {0, 3, 7, 10, 12, 15, 19, 22}},  // fast
        {41, 110, {0, 5, 0, 7}, {0, 2, 4, 5, 7, 9, 11, 12}},     // bouncy
    };
    const Style& style = styles[variant % 5];
    double barSeconds = 4 * 60.0 / style.bpm;
    // At 118 bpm a bar lasts about 2.03 s, so a 30 s clip rounds to 15 bars and the beat becomes
    // 30 / 60 = 0.5 s, or 120 bpm. The minimum of one bar keeps the division below valid for very
    // short clips.
    int bars = std::max(1, static_cast<int>(std::lround(lengthSeconds / barSeconds)));
    double beat = lengthSeconds / (bars * 4);
    Samples out(SampleCount(lengthSeconds), 0.0f);
    Noise noise;
    // Seeded by the variant alone, so each tune has its own melody and repeats exactly on every
    // run.
    uint32_t melody = 0x9E3779B9u * static_cast<uint32_t>(variant + 1);
    for (int bar = 0; bar < bars; ++bar) {
        int chord = style.chords[bar % 4];
        for (int b = 0; b < 4; ++b) {
            size_t at = SampleCount((bar * 4 + b) * beat);
            size_t half = SampleCount((bar * 4 + b + 0.5) * beat);
            AddKick(out, at, b % 2 == 0 ? 0.5f : 0.3f);
            AddHat(out, half, 0.12f, noise);
            AddNote(out, at, Midi(style.root + chord), static_cast<float>(beat * 0.9), 0.22f, 0.5f);
            AddNote(out, half, Midi(style.root + chord + 12), static_cast<float>(beat * 0.45), 0.1f, 0.5f);
            for (int eighth = 0; eighth < 2; ++eighth) {
                melody = melody * 1103515245u + 12345u;
                // Leaves out about a third of the eighths as rests. The generator has already
                // advanced, so a rest does not repeat the previous draw.
                if ((melody >> 16) % 3 == 0)
                    continue;
                int degree = static_cast<int>((melody >> 20) % 8);
                size_t when = SampleCount((bar * 4 + b + eighth * 0.5) * beat);
                AddNote(out, when, Midi(style.root + 24 + chord + style.scale[degree]),
                        static_cast<float>(beat * 0.7), 0.09f, 0.15f);
            }
        }
    }
    return out;
}

Samples EngineHum(double lengthSeconds) {
    Samples out(SampleCount(lengthSeconds), 0.0f);
    // Taken from the rounded-down sample count, not the requested length, because the loop joins
    // at the real last sample.
    double seconds = static_cast<double>(out.size()) / kSampleRate;
    // Whole cycles in the clip, so the loop joins without a click.
    auto cycles = [seconds](float hz) { return static_cast<float>(std::round(hz * seconds) / seconds); };
    // For a 1.01 s clip, 48 Hz would make 48.48 cycles; it is rounded to 48, giving about 47.5 Hz.
    // The harmonics are whole multiples of base, so they join cleanly too.
    float base = cycles(48.0f), wobble = cycles(6.0f);
    for (size_t i = 0; i < out.size(); ++i) {
        float t = Time(i);
        float firing = 0.75f + 0.25f * std::sin(kTwoPi * wobble * t);
        float sum = 0;
        for (int harmonic = 1; harmonic <= 6; ++harmonic)
            sum += std::sin(kTwoPi * base * static_cast<float>(harmonic) * t) / static_cast<float>(harmonic);
        // Even if all six harmonics peaked together, their sum of 2.45 times 0.28 stays below
        // 0.69.
        out[i] = 0.28f * firing * sum;
    }
    return out;
}

}  // namespace

Samples SynthesizeClip(std::string_view clipName, double lengthSeconds) {
    std::string name(clipName);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // NaN and infinity become 1 s, and the range bounds the buffer to between 2205 samples and
    // about 5.3 million.
    double length = std::clamp(std::isfinite(lengthSeconds) ? lengthSeconds : 1.0, 0.05, 120.0);
    // The tests run in order and the first match wins, so a name with both "music" and "engine"
    // becomes music. Put a new word where no earlier group catches its names.
    if (Has(name, {"music", "track", "song"})) {
        auto digit = std::find_if(name.begin(), name.end(), [](char c) { return std::isdigit(c) != 0; });
        // Only the first digit counts: "music3" gives variant 2, "music12" gives 0, and "music0"
        // is raised from -1 to 0. Music wraps larger ones, so "music6" sounds like "music1".
        int variant = digit != name.end() ? std::max(*digit - '1', 0) : 0;
        return Music(variant, length);
    }
    if (Has(name, {"engine", "motor", "idle"}))
        return EngineHum(length);
    // The buffer is the shorter of the requested and the natural length: a coin asked for at 1 s
    // lasts 0.35 s, and one asked for at 0.2 s is cut there.
    auto shot = [length](double natural) { return Samples(SampleCount(std::min(length, natural)), 0.0f); };
    Samples out;
    if (Has(name, {"coin", "collect", "pickup"})) {
        out = shot(0.35);
        AddNote(out, 0, Midi(83), 0.12f, 0.35f, 0.6f);
        // Starts while the first note still rings and ends at 0.07 + 0.28 = 0.35 s, exactly the
        // buffer's length.
        AddNote(out, SampleCount(0.07), Midi(88), 0.28f, 0.35f, 0.6f);
    } else if (Has(name, {"click", "button", "tap"})) {
        out = shot(0.05);
        AddNote(out, 0, 1800.0f, 0.03f, 0.4f, 0.0f);
    } else if (Has(name, {"respawn", "revive", "whoosh"})) {
        out = shot(0.7);
        NoiseBurst(out, 0.08f, 0.5f, 4.0f);
        Sweep(out, 220.0f, 880.0f, 0.25f);
    } else if (Has(name, {"nitro", "boost"})) {
        out = shot(0.9);
        NoiseBurst(out, 0.25f, 0.6f, 2.5f);
    } else if (Has(name, {"crash", "hit", "impact", "fall"})) {
        out = shot(0.5);
        AddKick(out, 0, 0.8f);
        NoiseBurst(out, 0.15f, 0.5f, 9.0f);
    } else if (Has(name, {"checkpoint", "win", "complete", "unlock", "reward", "success"})) {
        out = shot(0.8);
        Arpeggio(out, {72, 76, 79, 84}, 0.09f, 0.3f);
    } else if (Has(name, {"fail", "lose", "over"})) {
        out = shot(0.9);
        Arpeggio(out, {67, 63, 60, 55}, 0.16f, 0.3f);
    } else if (Has(name, {"count", "beep"})) {
        out = shot(0.25);
        AddNote(out, 0, 880.0f, 0.2f, 0.35f, 0.1f);
    } else if (Has(name, {"horn"})) {
        out = shot(0.6);
        AddNote(out, 0, 392.0f, 0.6f, 0.25f, 0.8f);
        AddNote(out, 0, 494.0f, 0.6f, 0.25f, 0.8f);
    } else if (Has(name, {"skid", "brake", "drift"})) {
        out = shot(0.6);
        NoiseBurst(out, 0.6f, 0.2f, 3.0f);
        Sweep(out, 1400.0f, 1100.0f, 0.12f);
    } else {
        out = shot(0.15);
        AddNote(out, 0, 660.0f, 0.12f, 0.25f, 0.1f);
    }
    return out;
}

std::shared_ptr<const Samples> ClipBank::Get(const std::string& name, double lengthSeconds) {
    // Lengths are compared in whole milliseconds, so 1.0 and 1.0004 share a clip. The name is
    // compared as written, so "Coin" and "coin" are stored separately.
    std::pair<std::string, long> key{name, std::lround(lengthSeconds * 1000.0)};
    auto found = clips_.find(key);
    if (found != clips_.end())
        return found->second;
    auto clip = std::make_shared<const Samples>(SynthesizeClip(name, lengthSeconds));
    clips_.emplace(std::move(key), clip);
    return clip;
}

void ClipBank::Prepare() {
    for (const char* name : {"click", "coin", "respawn", "checkpoint"})
        Get(name, 1.0);
}

}  // namespace window
