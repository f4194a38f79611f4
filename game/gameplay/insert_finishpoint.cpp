#include "game/gameplay/insert_finishpoint.h"

#include "engine/objects/GameObject.h"

namespace {

// Where the end point sits in the level holder's frame.
constexpr engine::Vector3 FinishOffset{100.57f, -25.63f, -1.84f};

}  // namespace

void insert_finishpoint::Start() {
    if (!finish_point.build)
        return;
    engine::GameObject* copy = engine::Instantiate(finish_point, gameObject());
    if (copy == nullptr)
        return;
    copy->transform().SetLocalPosition(FinishOffset);
    copy->transform().SetLocalScale(engine::Vector3::One());
}
