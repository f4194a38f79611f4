#pragma once

#include <cstddef>

namespace engine {

// Memory for components. Slots of one size sit side by side in large chunks, so components made one after
// another (a scene being built) are neighbours in memory and a frame phase walks them in order instead of
// hopping across the heap. A freed slot is handed out again lowest address first, so a scene built after
// another was unloaded is laid out in order too. Chunks are kept for reuse, never given back.
// Main thread only, like the rest of the object model.
class ComponentPool {
  public:
    static void* Allocate(std::size_t size);
    // size is the one given to Allocate: the size of the most derived class.
    static void Free(void* memory, std::size_t size);
};

}  // namespace engine
