#pragma once
// How long a test waits for something that comes by itself (a child process ending, a worker
// thread finishing, bytes through a pseudo-terminal, a window shown or activated) before it
// calls it missing. It takes milliseconds on an idle machine; no load on a test machine (the
// sanitizers, every test program in several processes at once) stretches it anywhere near
// this. A wait ends the moment its condition holds, so a passing test never waits this long;
// only a test whose subject is a time limit uses a short one, and then the thing that must
// outlast the limit outlasts it many times over.

#include <chrono>

namespace cw::test {

inline constexpr std::chrono::seconds kPatience{60};
inline constexpr int kPatienceMs = 60'000;

}  // namespace cw::test
