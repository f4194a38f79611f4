/*
 * The first trigger contact starts the pick-up's sound and destroys the pick-up. Where the source
 * sits in the hierarchy decides whether a temporary holder must carry the sound on. That holder
 * polls its copy each frame and removes itself when playback ends.
 */
#include "game/rewards/collectAudio.h"

#include "engine/objects/GameObject.h"

namespace {

// Removes its object once the sound on it has finished.
class RemoveWhenSilent : public engine::Behaviour {
  public:
    engine::Ref<engine::AudioSource> sound;

    void Update() override {
        if (!sound || !sound->isPlaying())
            engine::GameObject::Destroy(gameObject());
    }
};

void PlayDetached(const engine::AudioSource& source, const engine::GameObject& at) {
    engine::GameObject* holder = engine::GameObject::Create(at.name() + " sound");
    holder->transform().SetPosition(source.transform().Position());
    auto* copy = holder->AddComponent<engine::AudioSource>();
    copy->clip = source.clip;
    copy->volume = source.volume;
    copy->mute = source.mute;
    copy->Play();
    // The copy is already playing when the watcher is added, so the watcher's first Update does
    // not mistake a sound yet to start for a finished one.
    holder->AddComponent<RemoveWhenSilent>()->sound = copy;
}

}  // namespace

void collectAudio::OnTriggerEnter(engine::Collider&) {
    // Destruction is only pending at first, so a second collider entering meanwhile would play the
    // sound again without this test.
    if (gameObject()->IsDestroyPending())
        return;
    if (engine::AudioSource* source = collect.Get()) {
        if (source->gameObject()->IsChildOf(*gameObject()))
            PlayDetached(*source, *gameObject());
        else
            source->Play();
    }
    engine::GameObject::Destroy(gameObject());
}
