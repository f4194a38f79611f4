/*
 * Drives a Runtime frame by frame from a manual clock and finds objects by text path. RunSeconds
 * and StepUntil both go through Step, which moves the clock and then runs the frame. PathOf writes
 * what FindPath reads, so the two must count equal names in the same order: children by index,
 * roots scene after scene. Both ask the bound Lifecycle for the live scenes, so a runtime has to
 * exist when they are called.
 */
#include "engine/runtime/HeadlessRuntime.h"

#include <charconv>
#include <vector>

#include "engine/objects/GameObject.h"
#include "engine/scenes/Scene.h"
#include "engine/ui/Widgets.h"

namespace engine {
namespace {

RuntimeOptions WithClock(RuntimeOptions options, const Clock& clock) {
    options.clock = &clock;
    return options;
}

// "Name#2" → ("Name", 2); a plain name is the first of its kind.
std::pair<std::string_view, size_t> SplitOrdinal(std::string_view part) {
    // The last '#' splits the name, so "A#1#2" gives ("A#1", 2).
    size_t hash = part.rfind('#');
    if (hash == std::string_view::npos)
        return {part, 0};
    size_t ordinal = 0;
    std::string_view digits = part.substr(hash + 1);
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), ordinal);
    // The digits must run to the end: "Name#" and "Name#2x" are taken whole, as plain names.
    if (error != std::errc() || end != digits.data() + digits.size())
        return {part, 0};
    return {part.substr(0, hash), ordinal};
}

std::vector<const GameObject*> SiblingsOf(const GameObject& object) {
    std::vector<const GameObject*> siblings;
    if (const GameObject* parent = object.Parent()) {
        for (size_t i = 0; i < parent->ChildCount(); ++i)
            siblings.push_back(parent->Child(i));
        return siblings;
    }
    // A root has no parent to ask, so the roots of all live scenes count as one list of siblings.
    for (Scene* scene : Binding<Lifecycle>::Get().LiveScenes()) {
        for (const auto& root : scene->Roots())
            siblings.push_back(root.get());
    }
    return siblings;
}

// How many objects of the same name come before this one, as FindPath counts them.
size_t OrdinalAmongSiblings(const GameObject& object) {
    size_t ordinal = 0;
    for (const GameObject* sibling : SiblingsOf(object)) {
        if (sibling == &object)
            break;
        ordinal += sibling->name() == object.name() ? 1 : 0;
    }
    return ordinal;
}

}  // namespace

// clock_ is declared before runtime_, so it exists when its address is taken here and outlives the
// runtime that keeps it.
HeadlessRuntime::HeadlessRuntime(RuntimeOptions options)
    : runtime_(std::make_unique<Runtime>(WithClock(options, clock_))) {}

void HeadlessRuntime::Step(int frames, double frameSeconds, double realSeconds) {
    // Any negative value means "same as the frame"; 0 is kept and holds real time still while game
    // time runs.
    if (realSeconds < 0)
        realSeconds = frameSeconds;
    for (int i = 0; i < frames; ++i) {
        clock_.Advance(realSeconds);
        runtime_->Frame(frameSeconds);
    }
}

void HeadlessRuntime::RunSeconds(double seconds, double frameSeconds) {
    // Adding 0.5 rounds to the nearest frame, so a quotient such as 59.9999 still gives 60 frames,
    // not 59.
    Step(static_cast<int>(seconds / frameSeconds + 0.5), frameSeconds);
}

bool HeadlessRuntime::StepUntil(const std::function<bool()>& condition, double timeoutSeconds,
                                double frameSeconds) {
    // The condition is tested before each step, so one that already holds costs no frame. The
    // bound is inclusive: a timeout of 1.0 with frames of 0.25 runs up to five frames, at 0, 0.25,
    // 0.5, 0.75 and 1.0.
    for (double waited = 0; waited <= timeoutSeconds; waited += frameSeconds) {
        if (condition())
            return true;
        Step(1, frameSeconds);
    }
    return condition();
}

void HeadlessRuntime::BuildScene(const std::function<void()>& builder, std::string name) {
    // Each call appends a new entry, even under a repeated name, so the load goes by index; a
    // lookup by name would find the first one.
    int index = runtime_->scenes().Register(std::move(name), [builder](SceneBuild&) { builder(); });
    runtime_->scenes().LoadScene(index);
}

GameObject* HeadlessRuntime::FindPath(std::string_view path) {
    GameObject* current = nullptr;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string_view part =
            path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        auto [name, ordinal] = SplitOrdinal(part);
        GameObject* next = nullptr;
        size_t seen = 0;
        // Named captures: clang 14 cannot capture structured bindings.
        auto consider = [&, name = name, ordinal = ordinal](GameObject* candidate) {
            // The name test comes before seen++, so only equal names are counted: "Wheel#2" passes
            // over two wheels and takes the third. The first match is final, with no return to try
            // another branch.
            if (next == nullptr && candidate->name() == name && seen++ == ordinal)
                next = candidate;
        };
        if (current == nullptr) {
            for (Scene* scene : Binding<Lifecycle>::Get().LiveScenes()) {
                for (const auto& root : scene->Roots())
                    consider(root.get());
            }
        } else {
            for (size_t i = 0; i < current->ChildCount(); ++i)
                consider(current->Child(i));
        }
        if (next == nullptr)
            return nullptr;
        current = next;
        if (slash == std::string_view::npos)
            break;
        start = slash + 1;
    }
    return current;
}

std::string HeadlessRuntime::PathOf(const GameObject& object) {
    std::string path;
    for (const GameObject* part = &object; part != nullptr; part = part->Parent()) {
        std::string name = part->name();
        if (size_t ordinal = OrdinalAmongSiblings(*part); ordinal > 0)
            name += "#" + std::to_string(ordinal);
        path = path.empty() ? name : name + "/" + path;
    }
    return path;
}

std::string HeadlessRuntime::TextAt(std::string_view path) {
    GameObject* object = FindPath(path);
    Text* text = object != nullptr ? object->GetComponent<Text>() : nullptr;
    // A missing object and one without a Text look the same to the caller as an empty text.
    return text != nullptr ? text->text : std::string();
}

}  // namespace engine
