// Thread starts the system refuses: in a child process that runs as an unprivileged user with
// no process left under its limit, so that pthread_create really fails, as it does on a
// machine at its thread or process limit.
#include "platform/thread_start.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <atomic>
#include <cerrno>
#include <functional>
#include <ostream>
#include <thread>

#include "support/child_process.h"

namespace {

// The ways a start is asked for. Each returns the start's error and notes on which thread the
// work ran, if it did.
struct Starter {
    const char* name;
    // Whether the work runs on the calling thread when no thread can be had.
    bool runsHereWhenRefused;
    int (*start)(std::function<void()> work);
};

int joined(std::function<void()> work) {
    std::thread t;
    const int error = cw::startThread(t, std::move(work));
    if (t.joinable()) t.join();
    return error;
}
int detached(std::function<void()> work) {
    std::atomic<bool> done{false};
    const int error = cw::startDetachedThread([&work, &done] {
        work();
        done = true;
    });
    while (error == 0 && !done) std::this_thread::yield();
    return error;
}
int beside(std::function<void()> work) {
    cw::WorkBeside w(std::move(work));
    w.wait();
    return w.startError();
}

void PrintTo(const Starter& s, std::ostream* os) {
    *os << s.name;
}

const Starter kStarters[] = {
    {"Joined", false, joined},
    {"Detached", false, detached},
    {"Beside", true, beside},
};

class ThreadStartRefused : public ::testing::TestWithParam<Starter> {};

// Exit codes of the child, so that a failure says which check failed.
enum : int { kOk = 0, kNoLimit = 10, kStarted, kWrongError, kRanWhere, kNotRunWhenFree, kThrew };

TEST_P(ThreadStartRefused, ReturnsTheSystemsCauseInsteadOfEndingTheProgram) {
    const Starter& s = GetParam();
    const cw::test::ChildEnd end = cw::test::runInChild([&s]() -> int {
        try {
            // The limit counts this user's processes and threads: none more may start.
            rlimit limit{};
            if (!cw::test::becomeUnprivileged() || ::getrlimit(RLIMIT_NPROC, &limit) != 0)
                return static_cast<int>(kNoLimit);
            const rlim_t before = limit.rlim_cur;
            limit.rlim_cur = 0;
            if (::setrlimit(RLIMIT_NPROC, &limit) != 0) return static_cast<int>(kNoLimit);
            const std::thread::id caller = std::this_thread::get_id();
            bool ran = false;
            std::thread::id ranOn;
            const int error = s.start([&] {
                ran = true;
                ranOn = std::this_thread::get_id();
            });
            if (error == 0) return static_cast<int>(kStarted);
            if (error != EAGAIN) return static_cast<int>(kWrongError);
            if (ran != s.runsHereWhenRefused || (ran && ranOn != caller))
                return static_cast<int>(kRanWhere);
            // Lifting the limit lets the next start through.
            limit.rlim_cur = before;
            if (::setrlimit(RLIMIT_NPROC, &limit) != 0) return static_cast<int>(kNoLimit);
            ran = false;
            if (s.start([&] {
                    ran = true;
                    ranOn = std::this_thread::get_id();
                }) != 0 ||
                !ran || ranOn == caller)
                return static_cast<int>(kNotRunWhenFree);
            return static_cast<int>(kOk);
        } catch (...) {
            // Caught here, so that the child never unwinds into the test program's own frames.
            return static_cast<int>(kThrew);
        }
    });
    if (end.exited && end.code == kNoLimit) GTEST_SKIP() << "no process limit can be set here";
    EXPECT_TRUE(end.exited && end.code == kOk) << end.describe();
}

INSTANTIATE_TEST_SUITE_P(Starters, ThreadStartRefused, ::testing::ValuesIn(kStarters),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
