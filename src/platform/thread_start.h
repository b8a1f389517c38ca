#pragma once
// Starting threads without exceptions. When the system refuses a thread (its thread or
// process limit: EAGAIN; no memory for the stack or the thread's state: ENOMEM), std::thread
// throws, and a throw nobody catches ends the program with whatever the user had not saved.
// These return the cause instead. The work has then not run: the caller runs it itself where
// it can, or fails the operation that needed the thread.

#include <cerrno>
#include <functional>
#include <new>
#include <system_error>
#include <thread>
#include <utility>

namespace cw {

namespace detail {
// The refusal a test has asked for (an errno value), else 0.
int injectedThreadRefusal();
}  // namespace detail

// Starts `work` on a new thread held by `thread` (which must hold none). Returns 0, or the
// cause as an errno value; `thread` then holds nothing and `work` has not run. Every
// allocation of the start (the thread's copy of `work` too) is inside the catch.
template <class Work>
int startThread(std::thread& thread, Work&& work) {
    if (const int refused = detail::injectedThreadRefusal()) return refused;
    try {
        thread = std::thread(std::forward<Work>(work));
    } catch (const std::system_error& e) {
        // pthread_create's own value (EAGAIN for a limit, ENOMEM, ...).
        return e.code().value() != 0 ? e.code().value() : EAGAIN;
    } catch (const std::bad_alloc&) {
        return ENOMEM;
    }
    return 0;
}

// The same for a thread nobody joins.
template <class Work>
int startDetachedThread(Work&& work) {
    std::thread thread;
    if (const int error = startThread(thread, std::forward<Work>(work))) return error;
    thread.detach();
    return 0;
}

// Runs `work` beside the calling thread: on a thread of its own when one can be had, else on
// the calling thread at once, before the constructor returns. wait() and the destructor
// return once the work has ended. The work is kept in the object itself, so the only
// allocations are the start's, inside its catch.
template <class Work>
class WorkBeside {
  public:
    explicit WorkBeside(Work work) : work_(std::move(work)) {
        // The thread runs the member, so that the work is still at hand when no thread starts.
        error_ = startThread(thread_, [this] { work_(); });
        if (error_ != 0) work_();
    }
    ~WorkBeside() { wait(); }
    WorkBeside(const WorkBeside&) = delete;
    WorkBeside& operator=(const WorkBeside&) = delete;

    void wait() {
        if (thread_.joinable()) thread_.join();
    }
    // 0 when the work got a thread of its own; else why it did not (it ran in the
    // constructor).
    int startError() const { return error_; }

  private:
    Work work_;
    std::thread thread_;
    int error_ = 0;
};

// Tests refuse starts: the hook is called before each start, and a value other than 0 refuses
// that start with that errno value (no thread is asked of the system). Empty (the default):
// every start goes to the system.
using ThreadStartHook = std::function<int()>;
void setThreadStartHookForTesting(ThreadStartHook hook);

}  // namespace cw
