/*
 * Holds the null-tolerant helpers for showing, labelling, painting, tag checks and barrier motion.
 * TurnBarrier is a sequence that runs across frames, so it checks its barrier again after each
 * wait.
 */
#include "game/unlock/SceneData.h"

#include <utility>

#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"

namespace unlock {

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object)
        object->SetActive(shown);
}

void SetText(const engine::Ref<engine::Text>& widget, std::string text) {
    if (widget)
        widget->text = std::move(text);
}

void PutMaterial(const engine::Ref<engine::GameObject>& object,
                 const std::shared_ptr<engine::Material>& material) {
    if (!object || !material)
        return;
    if (auto* renderer = object->GetComponent<engine::Renderer>())
        renderer->SetSharedMaterial(material);
}

bool IsTagged(const engine::Collider& other, std::string_view tag) {
    if (other.gameObject() != nullptr && other.gameObject()->CompareTag(tag))
        return true;
    // A child collider may carry no tag itself, so the tag on the object of its rigidbody counts
    // too.
    const engine::Rigidbody* body = other.attachedRigidbody();
    return body != nullptr && body->gameObject() != nullptr && body->gameObject()->CompareTag(tag);
}

engine::Sequence TurnBarrier(engine::Ref<engine::GameObject> barrier, engine::Vector3 from,
                             engine::Vector3 to, float seconds) {
    // Measured on the game clock rather than summed frame steps: a motion started by a trigger
    // resumes later in that same frame, and must not count that frame's time twice.
    const double start = engine::Time::GameTime();
    // With seconds at 0 or below the loop is skipped, which also keeps the division below from
    // seeing a zero.
    for (double elapsed = 0.0; elapsed < seconds; elapsed = engine::Time::GameTime() - start) {
        if (!barrier)
            co_return;
        // Over 2 seconds, 0.5 elapsed gives 0.25, so a turn from 0 to 90 stands at 22.5 degrees.
        const float fraction = static_cast<float>(elapsed / seconds);
        barrier->transform().SetLocalEulerAngles(engine::Vector3::Lerp(from, to, fraction));
        co_await engine::NextFrame();
    }
    if (barrier)
        barrier->transform().SetLocalEulerAngles(to);
}

}  // namespace unlock
