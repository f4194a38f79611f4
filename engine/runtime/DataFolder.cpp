/*
 * Reads the data directory from the bound RuntimeOptions, falling back to one shared empty path
 * when none is bound.
 */
#include "engine/runtime/DataFolder.h"

#include "engine/binding/Binding.h"
#include "engine/runtime/Runtime.h"

namespace engine {

const std::filesystem::path& DataFolder() {
    static const std::filesystem::path none;
    const RuntimeOptions* options = Binding<const RuntimeOptions>::Find();
    return options != nullptr ? options->dataDirectory : none;
}

}  // namespace engine
