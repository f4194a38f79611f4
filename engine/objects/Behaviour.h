#pragma once

#include <string>
#include <string_view>

#include "engine/objects/GameObject.h"
#include "engine/sequences/CallTable.h"
#include "engine/sequences/Sequence.h"
#include "engine/sequences/SequenceRunner.h"
#include "engine/time/Time.h"

namespace engine {

// Base of the game's behaviours: a component with timed sequences and calls by name.
class Behaviour : public Component {
  public:
    // The operations of this class reachable by name. Override with a function-local static table.
    virtual const CallTable& Calls() const;

    // Runs the operation with this name; one error-log line and false when the class has none.
    bool CallByName(std::string_view name, const CallArgument& argument = {});
    bool HasCall(std::string_view name) const { return Calls().Find(name) != nullptr; }

    // Runs at once up to the first wait. Refused (0) while the object is inactive in the hierarchy.
    SequenceId StartCoroutine(Sequence sequence);
    void StopCoroutine(SequenceId id);
    void StopAllCoroutines();

    // Scheduled calls by name in scaled game time. An unknown name is one error-log line.
    void Invoke(std::string name, double delaySeconds);
    void InvokeRepeating(std::string name, double delaySeconds, double repeatSeconds);
    // Empty name cancels all of this behaviour's scheduled calls.
    void CancelInvoke(std::string_view name = {});
    bool IsInvoking(std::string_view name = {}) const;
};

}  // namespace engine
