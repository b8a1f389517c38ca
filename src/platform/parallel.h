#pragma once
// Memory-bound passes over tens of megabytes (a 46 MB file read into fresh memory, the
// image's checksum) shared among a few threads, so that they go at the speed of the memory
// rather than that of one core.

#include <cstddef>
#include <functional>

namespace cw {

// More threads than this gain nothing on such passes: the memory is then the limit.
inline constexpr unsigned kMaxPieceThreads = 4;

// Calls work(i) once for every i in [0, count), on up to kMaxPieceThreads threads at once
// (the calling thread among them, never more than the machine's processors), and returns
// when every call has returned. Pieces are handed out in order, one at a time. `work` must
// not throw; it may run on any of the threads.
void forEachPiece(std::size_t count, const std::function<void(std::size_t)>& work);

}  // namespace cw
