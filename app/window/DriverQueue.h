#pragma once

#include "app/window/GlApi.h"

#include <array>
#include <cstddef>

namespace window {

// Hands batches of draws to the driver early, so a software renderer's threads rasterize one while
// this thread still prepares the next, but keeps at most kBatchesAhead of them unfinished: llvmpipe
// makes a scene for each batch it is handed while its threads are busy and keeps every scene it ever
// made, so an unbounded queue grew a window by tens of MB. Waiting costs nothing while the threads
// keep up. Needs a current GL context for its whole life; main thread only.
class DriverQueue {
  public:
    static constexpr size_t kBatchesAhead = 3;

    DriverQueue() = default;
    ~DriverQueue();
    DriverQueue(const DriverQueue&) = delete;
    DriverQueue& operator=(const DriverQueue&) = delete;

    // Waits for the batch handed over kBatchesAhead batches ago, then hands over what was drawn since.
    void HandOver();

  private:
#ifndef __EMSCRIPTEN__
    // A browser queues the draws in a process of its own and refuses any wait on a fence but a zero
    // one: it keeps no fences, as there is nothing of ours to bound there.
    std::array<GLsync, kBatchesAhead> handedOver_{};
    size_t next_ = 0;
#endif
};

}  // namespace window
