#pragma once

#include <memory>

#include "engine/audio/Audio.h"
#include "engine/objects/Behaviour.h"
#include "engine/objects/ClassWide.h"
#include "engine/objects/Object.h"
#include "engine/render/Rendering.h"

// The level's collectible task: its icon, animation and sound, used by the item counter.
class LevelTaskData : public engine::Behaviour {
  public:
    // The first holder; a later one stays but is not used.
    static inline engine::ClassWide<engine::Ref<LevelTaskData>> instance{};

    engine::Ref<engine::GameObject> LevelItemIcon;
    engine::Ref<engine::Animator> IconAnimation;
    engine::Ref<engine::GameObject> LevelDummyIcon;
    engine::Ref<engine::GameObject> LevelTaskObject;
    engine::Ref<engine::AudioSource> _AudioSource;
    std::shared_ptr<const engine::AudioClip> HitSound;

    void Awake() override;
    void Start() override;
};
