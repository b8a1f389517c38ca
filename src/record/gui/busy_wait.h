#pragma once
// Long steps the user must wait for (unpacking a call, the decoder's run) happen on a worker
// thread while the user-interface thread keeps painting under the wait cursor. Meanwhile the
// user's clicks, keys and close requests are swallowed, as a captured mouse would, so nothing
// can be started twice or replayed once the wait is over.

#include <functional>

namespace cw {

// Runs `work` on a worker thread and returns when it has ended; on the calling thread when no
// thread can be had. `work` must not touch widgets.
void runWhileBusy(const std::function<void()>& work);

}  // namespace cw
