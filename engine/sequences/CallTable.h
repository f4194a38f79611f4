/*
 * Turns member functions into entries that can be called by name. Each Entry constructor wraps a
 * member pointer in a closure of one common type, and Find hands that closure to a caller, who
 * supplies the target and argument.
 */
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/log/Log.h"
#include "engine/sequences/CallArgument.h"

namespace engine {

class Behaviour;

// A behaviour's operations that can be reached by name (scheduled calls, SendMessage, animation events).
class CallTable {
  public:
    using Call = std::function<void(Behaviour&, const CallArgument&)>;

    struct Entry {
        std::string name;
        Call call;

        template <class T, class R>
        Entry(std::string operation, R (T::*member)()) : name(std::move(operation)) {
            // The cast is unchecked, so the target must really be a T.
            call = [member](Behaviour& target, const CallArgument&) { (static_cast<T&>(target).*member)(); };
        }
        template <class T, class R, class A>
        Entry(std::string operation, R (T::*member)(A)) : name(std::move(operation)) {
            // Captured by copy: using the name field would capture this, which dangles once the
            // entry is copied out of the initializer list.
            std::string label = name;
            call = [member, label](Behaviour& target, const CallArgument& argument) {
                using Value = std::remove_cvref_t<A>;
                // No argument passes a value-initialised one, such as 0. Otherwise the held type
                // must match exactly: an int 3 sent to a float operation is logged, not converted.
                if (std::holds_alternative<std::monostate>(argument)) {
                    (static_cast<T&>(target).*member)(Value{});
                } else if (const Value* value = std::get_if<Value>(&argument)) {
                    (static_cast<T&>(target).*member)(*value);
                } else {
                    Log::Error("call " + label + ": argument of the wrong type");
                }
            };
        }
    };

    CallTable() = default;
    CallTable(std::initializer_list<Entry> entries) : entries_(entries) {}

    // With duplicate names the first entry wins.
    const Call* Find(std::string_view name) const {
        for (const auto& entry : entries_) {
            if (entry.name == name)
                return &entry.call;
        }
        return nullptr;
    }

  private:
    std::vector<Entry> entries_;
};

}  // namespace engine
