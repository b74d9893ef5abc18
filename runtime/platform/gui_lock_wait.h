// Taking a named lock on the GUI thread. A worker that holds " GooLok" may be
// waiting inside a send for the GUI thread to run its request; a GUI thread
// that simply waited for the lock would never run it. So the GUI thread waits
// in short steps and dispatches what is queued (sends included) in between.
#pragma once

#include "runtime/processes/named_locks.h"

namespace mox {

// Takes the lock; on the display's GUI thread it dispatches queued messages
// while the lock is held elsewhere. Elsewhere it is TakeLock.
void TakeLockDispatching(NamedLock lock);

}  // namespace mox
