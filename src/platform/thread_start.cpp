/*
 * Keeps the test hook that refuses thread starts, behind a mutex so starts on any thread can read
 * it while a test replaces it.
 */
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
    // The hook is copied under the lock and called after it is released, so a hook that starts
    // threads or replaces the hook does not deadlock.
    ThreadStartHook hook;
    {
        std::lock_guard lock(hookMutex());
        hook = startHook();
    }
    return hook ? hook() : 0;
}

void setThreadStartHookForTesting(ThreadStartHook hook) {
    std::lock_guard lock(hookMutex());
    startHook() = std::move(hook);
}

}  // namespace cw
