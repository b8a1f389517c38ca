#include "platform/process.h"

#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <mutex>
#include <new>
#include <thread>

#include "platform/thread_start.h"

extern char** environ;

namespace cw::process {

StartResult start(const std::string& program, const std::vector<std::string>& args,
                  const std::string& workDir) {
    std::vector<char*> argv;
    argv.reserve(args.size() + 2);
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    if (int rc = posix_spawn_file_actions_init(&actions); rc != 0) return {-1, rc};
    if (!workDir.empty()) {
        if (int rc = posix_spawn_file_actions_addchdir_np(&actions, workDir.c_str()); rc != 0) {
            posix_spawn_file_actions_destroy(&actions);
            return {-1, rc};
        }
    }
    pid_t pid = -1;
    // posix_spawn (not posix_spawnp): the program is a path, never searched for.
    int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return {-1, rc};
    return {static_cast<int>(pid), 0};
}

namespace {

// Programs started detached that got no reaper: no thread could be had for one.
std::mutex& unreapedMutex() {
    static std::mutex m;
    return m;
}
std::vector<int>& unreaped() {
    static std::vector<int> pids;
    return pids;
}

// Reaps those of them that have ended since.
void reapEndedUnreaped() {
    std::lock_guard lock(unreapedMutex());
    std::erase_if(unreaped(), [](int pid) {
        int status = 0;
        pid_t r = 0;
        while ((r = ::waitpid(pid, &status, WNOHANG)) < 0 && errno == EINTR) {
        }
        return r != 0;  // reaped, or no longer a child to wait for
    });
}

}  // namespace

StartResult startDetached(const std::string& program, const std::vector<std::string>& args,
                          const std::string& workDir) {
    reapEndedUnreaped();
    StartResult r = start(program, args, workDir);
    if (!r.ok()) return r;
    // A small reaper per started program; it lives exactly as long as the program runs.
    const int refused = startDetachedThread([pid = r.pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    });
    if (refused != 0) {
        // The program runs all the same. Once it ends it waits as a zombie until the next
        // detached start reaps it, or until this process ends and the system does.
        std::lock_guard lock(unreapedMutex());
        try {
            unreaped().push_back(r.pid);
        } catch (const std::bad_alloc&) {
            // Not even room for its number: the system reaps it when this process ends.
        }
    }
    return r;
}

std::optional<ExitStatus> wait(int pid, std::chrono::milliseconds timeout) {
    if (pid <= 0) return std::nullopt;
    auto deadline = std::chrono::steady_clock::now() + timeout;
    // A process file descriptor becomes readable the moment the process ends, so the wait
    // wakes at once instead of on the next poll; without one (old kernels), sleep and retry.
    const int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    struct CloseFd {
        int fd;
        ~CloseFd() {
            if (fd >= 0) ::close(fd);
        }
    } closePidfd{pidfd};
    auto pause = std::chrono::milliseconds(1);
    for (;;) {
        int status = 0;
        pid_t r = ::waitpid(pid, &status, WNOHANG);
        if (r == pid) {
            if (WIFEXITED(status)) return ExitStatus{true, WEXITSTATUS(status)};
            if (WIFSIGNALED(status)) return ExitStatus{false, WTERMSIG(status)};
            continue;  // stopped or continued: keep waiting for the end
        }
        if (r < 0 && errno != EINTR) return std::nullopt;  // not our child
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) return std::nullopt;
        if (pidfd >= 0) {
            // Round up, so a wait never ends a little before its deadline.
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now);
            pollfd pfd{pidfd, POLLIN, 0};
            ::poll(&pfd, 1, static_cast<int>(std::min<std::int64_t>(left.count(), 60'000)));
        } else {
            std::this_thread::sleep_for(pause);
            if (pause < std::chrono::milliseconds(20)) pause *= 2;
        }
    }
}

void kill(int pid) {
    if (pid <= 0) return;
    ::kill(pid, SIGKILL);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

}  // namespace cw::process
