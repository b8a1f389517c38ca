#pragma once
// Spreading a pass over a large buffer (tens of megabytes) over a few threads. One core reads
// or fills memory well below what the memory can deliver; a few together come close to it.

#include <cstddef>
#include <functional>

namespace cw {

// Runs part(0) ... part(count - 1), each exactly once, on up to four threads (the calling
// thread among them), and returns when every part has run. Where no other thread can be
// started, the calling thread runs them all. `part` must not throw.
void runInParallel(std::size_t count, const std::function<void(std::size_t)>& part);

}  // namespace cw
