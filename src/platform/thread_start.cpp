#include "platform/thread_start.h"

#include <cerrno>
#include <mutex>
#include <new>
#include <system_error>
#include <utility>

namespace cw {

namespace {

std::mutex& hookMutex() {
    static std::mutex m;
    return m;
}

ThreadStartHook& startHook() {
    static ThreadStartHook hook;
    return hook;
}

}  // namespace

int detail::injectedThreadRefusal() {
    ThreadStartHook hook;
    {
        std::lock_guard lock(hookMutex());
        hook = startHook();
    }
    return hook ? hook() : 0;
}

int startDetachedThread(std::function<void()> work) {
    std::thread thread;
    if (const int error = startThread(thread, std::move(work))) return error;
    thread.detach();
    return 0;
}

WorkBeside::WorkBeside(std::function<void()> work) : work_(std::move(work)) {
    // The thread runs the member, so that the work is still at hand when no thread starts.
    error_ = startThread(thread_, [this] { work_(); });
    if (error_ != 0) work_();
}

WorkBeside::~WorkBeside() {
    wait();
}

void WorkBeside::wait() {
    if (thread_.joinable()) thread_.join();
}

void setThreadStartHookForTesting(ThreadStartHook hook) {
    std::lock_guard lock(hookMutex());
    startHook() = std::move(hook);
}

}  // namespace cw
