#pragma once
// Starting other programs: always an executable path and an argument list, never a command
// line handed to a shell, so no file name or setting can change what gets run.

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace cw::process {

struct StartResult {
    int pid = -1;   // the started process, or -1
    int error = 0;  // errno-style cause when pid is -1 (ENOENT: no such program, ...)
    bool ok() const { return pid > 0; }
};

// Starts `program` (a path; not looked up on PATH) with `args` as argv[1..] and `workDir`
// as its working folder (empty: this process's folder). The caller must reap the process
// with wait(); see startDetached for a process nobody waits for.
StartResult start(const std::string& program, const std::vector<std::string>& args,
                  const std::string& workDir = {});

// Like start, but nobody has to wait: the process is reaped in the background when it
// ends, so no zombie is left behind. When no thread can be had to wait for it, the process
// runs all the same; once ended, it is reaped by the next startDetached (or by the system
// when this process ends).
StartResult startDetached(const std::string& program, const std::vector<std::string>& args,
                          const std::string& workDir = {});

// How a waited-for process ended.
struct ExitStatus {
    bool exited = false;  // ended by exit(); otherwise by a signal
    int code = 0;         // exit code, or the signal number
    bool success() const { return exited && code == 0; }
};

// Waits for a process from start() until it ends or `timeout` passes. nullopt on time-out
// (the process keeps running) or when `pid` is not a child of this process.
std::optional<ExitStatus> wait(int pid, std::chrono::milliseconds timeout);

// Ends a process from start() (SIGKILL) and reaps it.
void kill(int pid);

}  // namespace cw::process
