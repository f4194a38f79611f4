#include "app/window/DriverQueue.h"

namespace window {
#ifndef __EMSCRIPTEN__
namespace {

// Longer than any batch takes; past it the batch is left to finish on its own.
constexpr GLuint64 kWaitNanoseconds = 1'000'000'000;

}  // namespace
#endif

DriverQueue::~DriverQueue() {
#ifndef __EMSCRIPTEN__
    for (GLsync fence : handedOver_) {
        if (fence != nullptr)
            glDeleteSync(fence);
    }
#endif
}

void DriverQueue::HandOver() {
#ifndef __EMSCRIPTEN__
    GLsync& oldest = handedOver_[next_];
    if (oldest != nullptr) {
        glClientWaitSync(oldest, GL_SYNC_FLUSH_COMMANDS_BIT, kWaitNanoseconds);
        glDeleteSync(oldest);
    }
    oldest = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    next_ = (next_ + 1) % kBatchesAhead;
#endif
    glFlush();
}

}  // namespace window
