/*
 * Holds the one class-wide set of hooks that Current hands out by reference.
 */
#include "platform/racing/RaceHooks.h"

#include "engine/objects/ClassWide.h"

namespace platform::racing {
namespace {

engine::ClassWide<RaceHooks> hooks;

}  // namespace

RaceHooks& RaceHooks::Current() {
    return hooks.Value();
}

}  // namespace platform::racing
