/*
 * Runs a one-time reveal as a coroutine: all listed objects are hidden first, then each is shown
 * after its wait, with its sound following.
 */
#include "game/cutscenes/SequenceActivator.h"

void SequenceActivator::OnEnable() {
    if (is_called)
        return;
    is_called = true;
    StartCoroutine(Reveal());
    _ac = GetComponent<engine::AudioSource>();
}

void SequenceActivator::PlaySound(std::shared_ptr<const engine::AudioClip> clip) {
    if (_ac && clip)
        _ac->PlayOneShot(std::move(clip));
}

engine::Sequence SequenceActivator::Reveal() {
    for (const Entry& entry : _sequence) {
        if (entry._g)
            entry._g->SetActive(false);
    }
    // By index: the list belongs to the scene and may be edited while the sequence waits.
    for (size_t i = 0; i < _sequence.size(); ++i) {
        // The waits add up: if the first entry has `_time` 1 and a sound delay of 2, a second
        // entry with `_time` 1 shows at second 4.
        co_await engine::WaitRealSeconds(_sequence[i]._time);
        if (i >= _sequence.size())
            co_return;
        if (_sequence[i]._g)
            _sequence[i]._g->SetActive(true);
        if (!_sequence[i]._audio)
            continue;
        co_await engine::WaitRealSeconds(_sequence[i].time_delay_to_play);
        if (i < _sequence.size())
            PlaySound(_sequence[i]._audio);
    }
}
