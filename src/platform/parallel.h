#pragma once
// Memory-bound passes over tens of megabytes (a 46 MB file read into fresh memory, the
// image's checksum) shared among a few threads, so that they go at the speed of the memory
// rather than that of one core.

#include <cstddef>
#include <functional>

namespace cw {

// More threads than this gain nothing on such passes: the memory is then the limit.
inline constexpr unsigned kMaxPieceThreads = 4;

// Calls work(i) once for every i in [0, count), on up to pieceThreads() threads at once (the
// calling thread among them), and returns when every call has returned. Pieces are handed out
// in order, one at a time. A helper thread that cannot be set up or started (no thread to be
// had, no memory for it or for the list of helpers) leaves its share to the threads already
// running and the calling thread. `work` must not throw; it may run on any of the threads.
void forEachPiece(std::size_t count, const std::function<void(std::size_t)>& work);

// The threads forEachPiece runs on at most: kMaxPieceThreads, fewer when the calling thread
// may run on fewer processors (its affinity, as taskset sets it), at least 1.
unsigned pieceThreads();

// Tests make the setting up of helpers fail: the hook is called before the room for the list
// of helpers is set aside (HelperList, helper 0) and before each helper starts (Helper, its
// number from 0), and whatever it throws stands for that step's failure. Empty (the default):
// nothing is injected.
enum class PieceSetup { HelperList, Helper };
using PieceSetupHook = std::function<void(PieceSetup step, std::size_t helper)>;
void setPieceSetupHookForTesting(PieceSetupHook hook);

// Tests that need helpers on a machine with fewer processors set the thread count here
// (threads then share the processors); 0 (the default) goes back to the processors' count.
void setPieceThreadsForTesting(unsigned threads);

}  // namespace cw
