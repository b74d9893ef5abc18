/*
 * Keeps the window records on two singly linked lists, the live one and the one waiting for
 * destruction, both threaded through the record's own `window` field. Unlinking with defer moves a
 * record from the first to the second, and the lookups by id, record or native handle walk the
 * live list only. The widget search starts at a window's first child and steps through the tree in
 * preorder. The visible count and the front window's handle are separate atomics; changing them
 * does not touch the lists.
 */
#include "runtime/platform/window_list.h"

#include <atomic>

#include "runtime/trace/checkpoints.h"
#include "runtime/format/clock_values.h"
#include "runtime/files/debug_log_hook.h"
#include "runtime/objects/int32.h"
#include "runtime/format/log_line.h"
#include "runtime/platform/window_manager_hooks.h"
#include "runtime/processes/process_list.h"
#include "runtime/trace/trace.h"

namespace mox {
namespace {
constexpr int32_t kThisModule = kModRuntime;

WindInfo* window_list = nullptr;
WindInfo* deferred_list = nullptr;
std::atomic<int32_t> visible_count{0};
std::atomic<NativeHandle> window_in_front{0};

constexpr int32_t kDeferSeconds = 5;

bool IsDocKind(int32_t kind) { return kind == FourCC("Wind") || kind == FourCC("Dlog") || kind == FourCC("mDlg"); }

// Walks by the address of each link instead of by record, so taking out the head and taking out a
// later entry are the same store. The removed record keeps its own link, which the caller has to
// clear.
bool Unlink(WindInfo** head, WindInfo* window) {
  for (WindInfo** link = head; *link != nullptr; link = &(*link)->window) {
    if (*link == window) {
      *link = window->window;
      return true;
    }
  }
  return false;
}

}  // namespace

// With A holding B and C, and D next to A, the walk gives A, B, C, D: C has neither child nor
// sibling, so the loop climbs to A and takes its sibling. It does not stop at the end of the
// subtree it was started in.
Widgit* WgtTreeNext(const Widgit* w) {
  if (IsNullRef(w)) return nullptr;
  if (w->first_child != nullptr) return w->first_child;
  for (; w != nullptr; w = w->parent) {
    if (w->next_sibling != nullptr) return w->next_sibling;
  }
  return nullptr;
}

void LinkWindowRec(WindInfo* window, int32_t kind) {
  if (IsNullRef(window)) return;
  // The first record's own link is not written here, so it must arrive null, as it is in a new or
  // an unlinked record.
  if (window_list == nullptr) {
    window_list = window;
  } else if (kind == FourCC("MBar")) {
    window->window = window_list;
    window_list = window;
  } else {
    // The head stays where it is: with M, A on the list, adding B gives M, B, A.
    window->window = window_list->window;
    window_list->window = window;
  }
}

void UnlinkWindowRec(WindInfo* window, int32_t defer) {
  if (IsNullRef(window)) return;
  // A record is on one list at most: unlinking it from the other one too
  // keeps a record destroyed while deferred from staying on that list.
  if (!Unlink(&window_list, window)) Unlink(&deferred_list, window);
  // Must come before the append below: a link left over would pull the following live windows onto
  // the deferred list.
  window->window = nullptr;
  if (defer != 0) {
    window->destroy_due = WrapAdd(NowSeconds(), kDeferSeconds);
    WindInfo** link = &deferred_list;
    while (*link != nullptr) link = &(*link)->window;
    *link = window;
  }
  unPacifyWin(window);
}

void AddWinRec(Ref<WindInfo> window, int32_t kind) { LinkWindowRec(window.get(), kind); }

void RemoveWinRec(Ref<WindInfo> window, int32_t defer) { UnlinkWindowRec(window.get(), defer); }

// Unlinking clears the link this reads, so a loop that removes windows has to fetch the next one
// first.
WindInfo* NextWindow(const WindInfo* window) { return IsNullRef(window) ? window_list : window->window; }

WindInfo* DeferredWindows() { return deferred_list; }

WindInfo* TakeDeferredWindow() {
  WindInfo* w = deferred_list;
  if (w != nullptr) {
    deferred_list = w->window;
    w->window = nullptr;
  }
  return w;
}

WindInfo* FindDocWindow(const ObjectHeader* window_or_id) {
  if (IsNullRef(window_or_id)) return nullptr;
  auto id = reinterpret_cast<uintptr_t>(window_or_id);
  for (WindInfo* w = window_list; w != nullptr; w = w->window) {
    // The id goes through uint32_t so that one with its top bit set is not sign-extended and still
    // equals the slot's value on a 64-bit build.
    bool named = w == window_or_id || static_cast<uintptr_t>(static_cast<uint32_t>(w->id)) == id;
    if (named && IsDocKind(w->kind) && w->handle != 0) return w;
  }
  return nullptr;
}

WindInfo* FindWindowByHandle(NativeHandle handle) {
  if (handle == 0) return nullptr;
  for (WindInfo* w = window_list; w != nullptr; w = w->window) {
    // The menu-bar holder's handle is a menu's, which may equal a window's.
    if (w->handle == handle && w->kind != FourCC("MBar")) return w;
  }
  return nullptr;
}

Widgit* FindWidgetIn(const WindInfo* window, NativeHandle handle, const Widgit* widget) {
  if (IsNullRef(window)) return nullptr;
  for (Widgit* w = window->first_child; w != nullptr; w = WgtTreeNext(w)) {
    if (w == widget || (handle != 0 && w->handle == handle)) return w;
  }
  return nullptr;
}

int32_t VisibleWindowCount() { return visible_count.load(); }

void Up_Win_Cnt() {
  Checkpoints cp("Up_Win_Cnt", MOX_HERE);
  int32_t count = visible_count.fetch_add(1) + 1;
  if (DebugLogOpen()) {
    // The checkpoints of the caller's caller and of the caller.
    LogLine("-- +Win ")
        .Int(count)
        .Text(TraceLine(MakeStr(" -- ", 0, static_cast<uint32_t>(MOX_HERE)), 18))
        .Text(TraceLine(MakeStr(" ", 0, static_cast<uint32_t>(MOX_HERE)), 17))
        .Write();
  }
}

void Down_Win_Cnt() {
  int32_t count = visible_count.fetch_sub(1) - 1;
  if (DebugLogOpen()) LogLine("-- 0Win ").Int(count).Write();
  if (count <= 0) Async_Msg(1, FourCC("0Win"), 0, 0, 0, MainProcess());
}

NativeHandle WindowInFront() { return window_in_front.load(); }

void SetWindowInFront(NativeHandle handle) { window_in_front.store(handle); }

}  // namespace mox
