// Letting the host process its pending window messages: one pass over the
// calling thread's message queue (Windows only).
#pragma once

namespace common {

// Dispatches every message waiting in the calling thread's queue. A quit
// request belongs to the caller's own loop and is left queued.
void ProcessPendingMessages();

}  // namespace common
