/*
 * Keeps a source's playback as a flag, a start time and a count, and reports plays and stops to
 * the bound MediaLog. Whether a clip has run out is worked out from the clock when isPlaying is
 * asked, so nothing here ticks per frame. One-shots bypass that state and queue until TakeOneShots
 * empties the list.
 */
#include "engine/audio/Audio.h"

#include "engine/binding/Binding.h"
#include "engine/media/MediaLog.h"
#include "engine/objects/GameObject.h"
#include "engine/time/Time.h"

namespace engine {
namespace {
void Record(MediaLog::Kind kind, const AudioSource& source, const std::shared_ptr<const AudioClip>& clip) {
    Binding<MediaLog>::Get().Record(kind, source.gameObject()->name(), clip ? clip->name : std::string());
}
}  // namespace

void AudioSource::OnEnable() {
    if (playOnAwake)
        Play();
}

void AudioSource::OnDisable() {
    playing_ = false;
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled())
        return;
    playing_ = clip != nullptr;
    startedAt_ = Time::RealtimeSinceStartup();
    ++playCount_;
    Record(MediaLog::Kind::AudioPlay, *this, clip);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> shot) {
    if (!IsActiveAndEnabled() || !shot)
        return;
    // Recorded before the move, which leaves shot empty.
    Record(MediaLog::Kind::AudioPlayOnce, *this, shot);
    oneShots_.push_back(std::move(shot));
}

void AudioSource::Stop() {
    if (playing_)
        Record(MediaLog::Kind::AudioStop, *this, clip);
    playing_ = false;
}

void AudioSource::Pause() {
    playing_ = false;
}

bool AudioSource::isPlaying() const {
    if (!playing_ || !clip)
        return false;
    // A 2-second clip started at 10.0 plays at 11.9 and is finished at 12.0, though playing_ stays
    // true.
    return loop || Time::RealtimeSinceStartup() - startedAt_ < clip->lengthSeconds;
}

std::vector<std::shared_ptr<const AudioClip>> AudioSource::TakeOneShots() {
    std::vector<std::shared_ptr<const AudioClip>> shots;
    shots.swap(oneShots_);
    return shots;
}

}  // namespace engine
