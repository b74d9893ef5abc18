// The modal level of the drag-and-drop exchange.
#include "runtime/processes/modal_level.h"

#include <atomic>

#include "runtime/files/debug_log_hook.h"
#include "runtime/format/log_line.h"
#include "runtime/format/log_time.h"
#include "runtime/processes/named_locks.h"
#include "runtime/processes/process_list.h"

namespace mox {
namespace {

// Keeps one modal level for the program and the code of the process that last set it.
// SetModalLevel compares and stores under " MoveOK", while StoreModalLevel writes at once, so the
// level can change between two reads.
std::atomic<int32_t> modal_level{0};
std::atomic<int32_t> setter_code{0};

int32_t AwaitedFor(int32_t level) {
  if (level == 4) return 5;
  if (level == 1) return 2;
  // Only the low byte is kept, so level -1 is awaited as 255 and does not match the level itself.
  return level & 0xFF;
}

}  // namespace

int32_t ModalLevel() { return modal_level.load(); }

void StoreModalLevel(int32_t level) { modal_level.store(level); }

int32_t ModalSetterCode() { return setter_code.load(); }

int32_t SetModalLevel(int32_t mark, int32_t level, ProcessRec* process) {
  if (DebugLogOpen()) {
    LogLine(" (PndEx) ")
        .Int(mark)
        .Text(" ")
        .Int(ProcessCode(process))
        .Text(" ")
        .Int(level)
        .Text(" #")
        .Int(modal_level.load())
        .Text(LogTimeStamp())
        .Write();
  }
  LockGuard lock(NamedLock::kMoveOK);
  // An equal level passes: with 4 stored, a request for 3 is refused, but another for 4 renews the
  // awaited level and the setter.
  if (modal_level.load() > level) return 0;
  modal_level.store(level);
  if (!IsNullRef(process)) {
    process->awaited_level.store(AwaitedFor(level));
    setter_code.store(process->code.load());
  }
  return 1;
}

}  // namespace mox
