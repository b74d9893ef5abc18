// The system flag word and the framework values read by number.
#include "window/state/system_values.h"

#include <atomic>

#include "runtime/files/file_rec.h"
#include "runtime/objects/int32.h"
#include "runtime/processes/named_locks.h"
#include "runtime/processes/process_list.h"
#include "runtime/platform/modifier_keys.h"
#include "runtime/platform/request_log.h"
#include "runtime/platform/window_list.h"
#include "window/menus/menus.h"

namespace mox {
namespace {

// Keeps one atomic flag word and answers numbered queries about framework state. SetSysFlag is the
// word's only writer and does its whole read, change and store under a lock, so SysFlagWord and
// SysFlagSet can read without it. GetSysValue fetches its answer anew on each call.
constexpr uint32_t kFixedBits = 0x30000000u;  // bits 28 and 29

// Written under " EvenLok"; read without it.
std::atomic<uint32_t> flag_word{0};

// The address is cut to its low 32 bits, so the number cannot be turned back into a pointer in a
// 64-bit build.
int32_t AddressNumber(const void* p) { return static_cast<int32_t>(reinterpret_cast<uintptr_t>(p)); }

int32_t ModifierField() {
  if (IsGuiThread() != 0 && ModifiersStale()) ReadModifierKeys();
  return (CurrentModifierWord() >> 16) & 0x3F;
}

}  // namespace

int32_t GetSysValue(int32_t selector) {
  switch (selector) {
    case kSysOpenFiles: return AddressNumber(FileListHead());
    case kSysMinus16: return -16;
    case kSysWindowList: return AddressNumber(NextWindow(nullptr));
    case kSysMenuCodes: return AddressNumber(MenuCommandTable());
    case kSysFlagWord: return SysFlagWord();
    case kSysModifierField: return ModifierField();
    default: return 0;
  }
}

int32_t SetSysFlag(int32_t code) {
  uint32_t next;
  {
    LockGuard lock(NamedLock::kEvenLok);
    uint32_t old = flag_word.load();
    uint32_t u = static_cast<uint32_t>(code);
    if (u < 256) {
      // Code 55 sets bit 23, 87 clears it and 119 toggles it. Bit 7 of the code is ignored, so 183
      // acts like 55.
      uint32_t bit = 1u << (u & 31);
      switch ((u >> 5) & 3) {
        case 0: next = old; break;
        case 1: next = old | bit; break;
        case 2: next = old & ~bit; break;
        default: next = old ^ bit; break;
      }
    } else {
      next = (old & 0xFFu) | (u & 0xFFFFFF00u);
    }
    flag_word.store((next & ~kFixedBits) | (old & kFixedBits));
    // Done while the lock is held, so that the switch and the stored word cannot end up from
    // different calls.
    SetRequestLogSwitch((next & (1u << kFlagGuiRequestLog)) != 0);
  }
  return static_cast<int32_t>(next);
}

int32_t SysFlagWord() { return static_cast<int32_t>(flag_word.load()); }

bool SysFlagSet(int32_t bit) { return (flag_word.load() & (1u << (bit & 31))) != 0; }

}  // namespace mox
