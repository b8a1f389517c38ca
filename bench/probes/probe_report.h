#pragma once
// What the probe programs print when they are done: the peak and the present resident memory
// of their own process, in kilobytes, on one line of standard output ("VmHWM VmRSS").

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace cw::probe {

inline long statusKb(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key + ":", 0) == 0)
            return std::strtol(line.c_str() + key.size() + 1, nullptr, 10);
    return -1;
}

inline void printMemory() {
    std::printf("%ld %ld\n", statusKb("VmHWM"), statusKb("VmRSS"));
    std::fflush(stdout);
}

// How long a probe lets its message loop run after its work before it reports: the window is
// drawn and the timers that follow a start (the start page's hiding) have run.
inline constexpr int kSettleMs = 300;

}  // namespace cw::probe
