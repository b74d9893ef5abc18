// The window system sits above the run time.
#include "runtime/hooks/window_hooks.h"

#include <atomic>

namespace mox {
namespace {

int32_t NoFlagWord(int32_t) { return 0; }
int32_t NoFlags() { return 0; }
int32_t NoWinPos(const ObjectHeader*) { return 0; }
const ObjectHeader* NoWindow(const ObjectHeader*) { return nullptr; }

std::atomic<int32_t (*)(int32_t)> set_sys_flag{&NoFlagWord};
std::atomic<int32_t (*)()> sys_flag_word{&NoFlags};
std::atomic<int32_t (*)(const ObjectHeader*)> win_pos{&NoWinPos};
std::atomic<const ObjectHeader* (*)(const ObjectHeader*)> as_window{&NoWindow};

}  // namespace

// The four slots are stored one after another, each atomic by itself but not as a group: a thread
// calling in meanwhile can meet new and old hooks side by side.
void InstallWindowHooks(const WindowHooks& hooks) {
  set_sys_flag.store(hooks.set_sys_flag != nullptr ? hooks.set_sys_flag : &NoFlagWord);
  sys_flag_word.store(hooks.sys_flag_word != nullptr ? hooks.sys_flag_word : &NoFlags);
  win_pos.store(hooks.win_pos != nullptr ? hooks.win_pos : &NoWinPos);
  as_window.store(hooks.as_window != nullptr ? hooks.as_window : &NoWindow);
}

int32_t ChangeSysFlag(int32_t code) { return set_sys_flag.load()(code); }

int32_t SysFlags() { return sys_flag_word.load()(); }

// Null is answered here, so an installed win_pos is not called for it; TopLevelWindow does the
// same for as_window.
int32_t WindowPos(const ObjectHeader* window) { return IsNullRef(window) ? 0 : win_pos.load()(window); }

const ObjectHeader* TopLevelWindow(const ObjectHeader* window_or_id) {
  return IsNullRef(window_or_id) ? nullptr : as_window.load()(window_or_id);
}

}  // namespace mox
