#pragma once
// Starting threads without exceptions. When the system refuses a thread (its thread or
// process limit: EAGAIN; no memory for the stack or the thread's state: ENOMEM), std::thread
// throws, and a throw nobody catches ends the program with whatever the user had not saved.
// These return the cause instead. The work has then not run: the caller runs it itself where
// it can, or fails the operation that needed the thread.

#include <functional>
#include <thread>

namespace cw {

// Starts `work` on a new thread held by `thread` (which must hold none). Returns 0, or the
// cause as an errno value; `thread` then holds nothing and `work` has not run.
int startThread(std::thread& thread, std::function<void()> work);

// The same for a thread nobody joins.
int startDetachedThread(std::function<void()> work);

// Runs `work` beside the calling thread: on a thread of its own when one can be had, else on
// the calling thread at once, before the constructor returns. wait() and the destructor
// return once the work has ended.
class WorkBeside {
  public:
    explicit WorkBeside(std::function<void()> work);
    ~WorkBeside();
    WorkBeside(const WorkBeside&) = delete;
    WorkBeside& operator=(const WorkBeside&) = delete;

    void wait();
    // 0 when the work got a thread of its own; else why it did not (it ran in the
    // constructor).
    int startError() const { return error_; }

  private:
    std::function<void()> work_;
    std::thread thread_;
    int error_ = 0;
};

// Tests refuse starts: the hook is called before each start, and a value other than 0 refuses
// that start with that errno value (no thread is asked of the system). Empty (the default):
// every start goes to the system.
using ThreadStartHook = std::function<int()>;
void setThreadStartHookForTesting(ThreadStartHook hook);

}  // namespace cw
