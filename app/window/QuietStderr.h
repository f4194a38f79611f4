#pragma once

namespace window {

// While alive, what the process writes to stderr goes nowhere. Libraries that SDL loads to probe video
// and sound drivers print their failures straight to the terminal; the game says in one line of its own
// what it fell back to. Main thread only, and only around such a probe.
class QuietStderr {
  public:
    QuietStderr();
    ~QuietStderr();
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

  private:
    int terminal_ = -1;
    int nowhere_ = -1;
};

}  // namespace window
