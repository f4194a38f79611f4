/*
 * Gives a behaviour its calls by name and timed sequences by forwarding to shared services fetched
 * through Binding. Names are resolved in the table from the virtual Calls(), while sequences are
 * tagged with this behaviour's Id() so they can be stopped together. The behaviour must already be
 * attached, because starting sequences and reporting errors use gameObject().
 */
#include "engine/objects/Behaviour.h"

#include "engine/binding/Binding.h"
#include "engine/sequences/Scheduler.h"

namespace engine {

const CallTable& Behaviour::Calls() const {
    // One empty table shared by classes that do not override Calls(), so lookups simply find
    // nothing.
    static const CallTable none;
    return none;
}

bool Behaviour::CallByName(std::string_view name, const CallArgument& argument) {
    const CallTable::Call* call = Calls().Find(name);
    if (call == nullptr) {
        Log::Error("no operation named " + std::string(name) + " on " + gameObject()->name());
        return false;
    }
    (*call)(*this, argument);
    return true;
}

SequenceId Behaviour::StartCoroutine(Sequence sequence) {
    if (!gameObject()->activeInHierarchy()) {
        Log::Error("cannot start a timed sequence on inactive " + gameObject()->name());
        return 0;
    }
    // Id() recorded here is what StopAllCoroutines later matches on.
    return Binding<SequenceRunner>::Get().Start(std::move(sequence), *gameObject(), Id());
}

void Behaviour::StopCoroutine(SequenceId id) {
    Binding<SequenceRunner>::Get().Stop(id);
}

void Behaviour::StopAllCoroutines() {
    Binding<SequenceRunner>::Get().StopAllStartedBy(Id());
}

void Behaviour::Invoke(std::string name, double delaySeconds) {
    // A repeat interval of zero stands for a single call.
    InvokeRepeating(std::move(name), delaySeconds, 0.0);
}

void Behaviour::InvokeRepeating(std::string name, double delaySeconds, double repeatSeconds) {
    // Checked before scheduling, so an unknown name never reaches the Scheduler.
    if (!HasCall(name)) {
        Log::Error("cannot schedule " + name + ": no operation of that name on " + gameObject()->name());
        return;
    }
    Binding<Scheduler>::Get().Schedule(*this, std::move(name), delaySeconds, repeatSeconds);
}

void Behaviour::CancelInvoke(std::string_view name) {
    Binding<Scheduler>::Get().Cancel(*this, name);
}

bool Behaviour::IsInvoking(std::string_view name) const {
    return Binding<Scheduler>::Get().IsScheduled(*this, name);
}

}  // namespace engine
