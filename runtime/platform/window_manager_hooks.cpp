/*
 * Sends three calls of the window code through atomic function pointers that start at the defaults
 * here and are never null, so the callers need no test. The default Rectify_MyWin works together
 * with Win_Set: a size change goes out to Win_Set, which resizes the native window and calls back
 * with a change of 0 to refresh the bounds.
 */
#include "runtime/platform/window_manager_hooks.h"

#include <atomic>

#include "runtime/processes/event.h"
#include "runtime/platform/window_list.h"
#include "runtime/platform/window_props.h"
#include "runtime/platform/window_records.h"
#include "runtime/processes/process_events.h"
#include "runtime/processes/process_list.h"

namespace mox {
namespace {

void PostPlain(int32_t from_system, int32_t what, int32_t value, int32_t data1, int32_t data2, ProcessRec* target) {
  Event e;
  InitObjHeader(&e, -kEventWords, kEventCode);  // a stack record: permanent
  e.what = what;
  e.value = value;
  e.data1 = data1;
  e.data2 = data2;
  ProcessRec* sender = from_system != 0 ? SysProcess() : nullptr;
  SendProcEvent(&e, IsNullRef(target) ? CurrentProcess() : target, sender, 0);
}

void NotBusy(WindInfo*) {}

WindInfo* ReadBounds(NativeHandle handle, int32_t change) {
  WindInfo* w = FindWindowByHandle(handle);
  if (w == nullptr) return nullptr;
  // Both sizes are taken before top and left move: with top 100 and bottom 400 the height is 300,
  // but after a new top of 120 it would come out as 280.
  int32_t height = w->bottom - w->top;
  int32_t width = w->right - w->left;
  host::Point origin = Native().ClientOrigin(handle);
  w->top = origin.y;
  w->left = origin.x;
  if (change != 0) {
    // The halves are signed differences: 0x000AFFFB makes a client area 10 higher and 5 narrower.
    int32_t new_height = WrapAdd(height, change >> 16);
    int32_t new_width = WrapAdd(width, static_cast<int16_t>(change));
    Win_Set(w, ShiftLeft(new_height, 16) | (new_width & 0xFFFF), kPropSize);
    return w;
  }
  host::Rect client = Native().ClientRect(handle);
  w->bottom = origin.y + client.bottom;
  w->right = origin.x + client.right;
  return w;
}

std::atomic<decltype(WindowManagerHooks::async_msg)> async_msg{&PostPlain};
std::atomic<decltype(WindowManagerHooks::unpacify_win)> unpacify_win{&NotBusy};
std::atomic<decltype(WindowManagerHooks::rectify_my_win)> rectify_my_win{&ReadBounds};

}  // namespace

// The three pointers are stored one after another, so a call made during the install may still
// reach the previous routine.
void InstallWindowManagerHooks(const WindowManagerHooks& hooks) {
  async_msg.store(hooks.async_msg != nullptr ? hooks.async_msg : &PostPlain);
  unpacify_win.store(hooks.unpacify_win != nullptr ? hooks.unpacify_win : &NotBusy);
  rectify_my_win.store(hooks.rectify_my_win != nullptr ? hooks.rectify_my_win : &ReadBounds);
}

void Async_Msg(int32_t from_system, int32_t what, int32_t value, int32_t data1, int32_t data2, ProcessRec* target) {
  async_msg.load()(from_system, what, value, data1, data2, target);
}

void unPacifyWin(WindInfo* window) { unpacify_win.load()(window); }

WindInfo* Rectify_MyWin(NativeHandle handle, int32_t change) { return rectify_my_win.load()(handle, change); }

}  // namespace mox
