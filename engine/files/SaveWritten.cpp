#include "engine/files/SaveWritten.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {
namespace {

#ifdef __EMSCRIPTEN__
// The page decides when to copy out (it gathers a burst of commits into one copy); a run without a page,
// under Node, has no such function.
EM_JS(void, TellPageSaveWritten, (), {
    if (Module['onSaveWritten'])
        Module['onSaveWritten']();
});
SaveWrittenHook hook = TellPageSaveWritten;
#else
SaveWrittenHook hook = nullptr;
#endif

}  // namespace

void NoteSaveWritten() {
    if (hook)
        hook();
}

SaveWrittenHook SetSaveWrittenHook(SaveWrittenHook replacement) {
    const SaveWrittenHook previous = hook;
    hook = replacement;
    return previous;
}

}  // namespace engine
