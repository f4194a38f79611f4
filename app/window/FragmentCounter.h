#pragma once

#include <memory>

namespace window {

// Counts how many times the GPU ran fragment shaders between two calls, where the driver keeps that
// count (pipeline statistics): how many pixels a pass shaded, overdraw included, whatever the machine's
// speed. Main thread, with the GL context current.
class FragmentCounter {
  public:
    virtual ~FragmentCounter() = default;
    // The runs since the previous Restart (0 after Stop or at the first call), and counts anew from
    // here; negative when the driver does not count.
    virtual double Restart() = 0;
    // Ends the count, so other code may count with the same kind of query.
    virtual void Stop() = 0;
};

// Null where the GL has no such count.
std::unique_ptr<FragmentCounter> MakeGlFragmentCounter();

}  // namespace window
