/*
 * Hands out component memory from per-size free lists and large chunks, passing big requests to
 * the global heap. A request is rounded to a slot size, which picks its SizeClass; that class
 * reuses a freed slot if it has one and otherwise takes the next untouched slot. Free must receive
 * the same size as Allocate, since the size alone decides where the memory goes.
 */
#include "engine/objects/ComponentPool.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <new>
#include <queue>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
// Chunks stay allocated, so AddressSanitizer would not notice use of a freed slot by itself; slots
// are marked unreadable while not handed out.
#define SKYRAMP_POISON(address, size) ASAN_POISON_MEMORY_REGION(address, size)
#define SKYRAMP_UNPOISON(address, size) ASAN_UNPOISON_MEMORY_REGION(address, size)
#else
#define SKYRAMP_POISON(address, size) ((void)(address), (void)(size))
#define SKYRAMP_UNPOISON(address, size) ((void)(address), (void)(size))
#endif

namespace engine {
namespace {

constexpr std::size_t kSlotAlignment = __STDCPP_DEFAULT_NEW_ALIGNMENT__;
constexpr std::size_t kChunkBytes = 64 * 1024;
constexpr std::size_t kMinimumSlotsPerChunk = 16;
// Larger components are the few scene hubs; pooling them would only waste chunk space.
constexpr std::size_t kLargestPooledSize = 1024;

constexpr std::size_t SlotSize(std::size_t size) {
    // Rounds up to a multiple of the alignment: with 16, a size of 40 takes a 48 byte slot.
    return (size + kSlotAlignment - 1) / kSlotAlignment * kSlotAlignment;
}

// The slots of one size.
class SizeClass {
  public:
    explicit SizeClass(std::size_t slotSize)
        : slotSize_(slotSize), slotsPerChunk_(std::max(kMinimumSlotsPerChunk, kChunkBytes / slotSize)) {}

    void* Allocate() {
        std::byte* slot;
        if (!free_.empty()) {
            slot = free_.top();
            free_.pop();
        } else {
            // Earlier chunks are used up before another is added, so only the last can hold
            // untouched slots.
            if (chunks_.empty() || usedInLastChunk_ == slotsPerChunk_)
                AddChunk();
            slot = chunks_.back().get() + usedInLastChunk_ * slotSize_;
            ++usedInLastChunk_;
        }
        SKYRAMP_UNPOISON(slot, slotSize_);
        return slot;
    }

    void Free(void* memory) {
        SKYRAMP_POISON(memory, slotSize_);
        free_.push(static_cast<std::byte*>(memory));
    }

  private:
    void AddChunk() {
        // new[] of bytes is aligned to __STDCPP_DEFAULT_NEW_ALIGNMENT__, and every slot size is a multiple of
        // it.
        chunks_.push_back(std::make_unique<std::byte[]>(slotsPerChunk_ * slotSize_));
        SKYRAMP_POISON(chunks_.back().get(), slotsPerChunk_ * slotSize_);
        usedInLastChunk_ = 0;
    }

    std::size_t slotSize_;
    std::size_t slotsPerChunk_;
    std::size_t usedInLastChunk_ = 0;
    // Growing this vector moves the pointers, not the chunks, so slot addresses stay valid.
    std::vector<std::unique_ptr<std::byte[]>> chunks_;
    // std::greater makes this a min-heap, with the lowest address on top.
    std::priority_queue<std::byte*, std::vector<std::byte*>, std::greater<>> free_;
};

SizeClass& ClassFor(std::size_t size) {
    // Indexed by slot size / alignment.
    static std::vector<std::unique_ptr<SizeClass>> classes(kLargestPooledSize / kSlotAlignment + 1);
    // Both ends of the range are indexable, hence the extra element: with alignment 16, size 1024
    // uses index 64.
    auto& sizeClass = classes[SlotSize(size) / kSlotAlignment];
    if (!sizeClass)
        sizeClass = std::make_unique<SizeClass>(SlotSize(size));
    return *sizeClass;
}

}  // namespace

void* ComponentPool::Allocate(std::size_t size) {
    if (size > kLargestPooledSize)
        return ::operator new(size);
    return ClassFor(size).Allocate();
}

void ComponentPool::Free(void* memory, std::size_t size) {
    if (memory == nullptr)
        return;
    if (size > kLargestPooledSize) {
        ::operator delete(memory, size);
        return;
    }
    ClassFor(size).Free(memory);
}

}  // namespace engine
