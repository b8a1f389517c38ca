#pragma once
// Running a piece of a test in a forked child: for behaviour that would kill or hang the test
// program (signals, resource limits, blocking opens) and for checks that need an unprivileged
// user while the tests run as root.

#include <grp.h>
#include <pwd.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <functional>
#include <string>

#include "support/patience.h"

namespace cw::test {

struct ChildEnd {
    bool exited = false;  // ended through exit; else killed by `signal`
    int code = -1;
    int signal = 0;
    // "exit 3", "signal 25 (File size limit exceeded)", for failure messages.
    std::string describe() const {
        if (exited) return "exit " + std::to_string(code);
        return "signal " + std::to_string(signal) + " (" + ::strsignal(signal) + ")";
    }
};

// Runs `body` in a child process and returns how the child ended; the child exits with the
// body's result. After `limitSeconds` the child is killed by SIGALRM, so a hang fails the test
// instead of stopping it; by default that is a time no load on the machine makes a body
// that does not hang take.
inline ChildEnd runInChild(const std::function<int()>& body,
                           unsigned limitSeconds = static_cast<unsigned>(kPatience.count())) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::alarm(limitSeconds);
        ::_exit(body());
    }
    ChildEnd end;
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return end;
    end.exited = WIFEXITED(status);
    if (end.exited) end.code = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) end.signal = WTERMSIG(status);
    return end;
}

// In a child: drops root to the user "nobody", so that file permissions apply. True when the
// process is (now) unprivileged.
inline bool becomeUnprivileged() {
    if (::geteuid() != 0) return true;
    const passwd* nobody = ::getpwnam("nobody");
    if (!nobody) return false;
    return ::setgroups(0, nullptr) == 0 && ::setgid(nobody->pw_gid) == 0 &&
           ::setuid(nobody->pw_uid) == 0 && ::geteuid() != 0;
}

}  // namespace cw::test
