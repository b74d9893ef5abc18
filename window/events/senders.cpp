// The worker-side calls that send the window requests.
#include "window/events/senders.h"

#include "host/display/display_windows.h"
#include "runtime/processes/named_locks.h"
#include "runtime/platform/gooy.h"
#include "runtime/platform/gui_slots.h"
#include "runtime/platform/window_list.h"
#include "runtime/platform/window_props.h"
#include "runtime/text/str_compare.h"
#include "runtime/text/word_helpers.h"
#include "window/events/park_table.h"
#include "window/requests/requests.h"
#include "window/requests/async_msg.h"
#include "window/windows/kind_checks.h"
#include "window/windows/window_handlers.h"

namespace mox {
namespace {

// Sends window requests to the GUI side through Gooy; those about an existing window carry its id
// in data2. The attribute setters share Wacc, where one selector word tells both the item and
// whether it is read or written, while the plain getters at the end use Win_Get and send no
// request. NewWindowReq differs: it passes title and rectangle through shared slots under a lock
// and must undo that when nobody takes the request. Null windows are turned away before their id
// is read.
constexpr int32_t kSelPosition = 0;
constexpr int32_t kSelSize = 2;
constexpr int32_t kSelId = 5;
constexpr int32_t kSelFlags = 6;
constexpr int32_t kSelColour = 11;
constexpr int32_t kSelDatum = 19;
// Selectors from here on name single flag bits: bit 3 is read as 103 and written as 103 - 256 =
// -153.
constexpr int32_t kSelFlagBit = 100;
constexpr int32_t kWrite = -256;  // a selector + kWrite writes it
constexpr int32_t kReadScroll = static_cast<int32_t>(0x80000000u);

// The sign of the selector gives the direction: the size is read with 2 and written with -254. The
// caller must have ruled out a null window.
int32_t Wacc(WindInfo* window, int32_t selector, int32_t value) {
  return Gooy(kReqWindowAccess, FourCC("Wacc"), selector, value, window->id);
}

bool IsFreeListAsk(int32_t kind, const Str* title) {
  // The length is tested before the characters, so the three reads stay inside the title.
  return kind == FourCC("Free") && StrLength(title) == 3 && title->Chars()[0] == '\n' && title->Chars()[1] == '\t' &&
         title->Chars()[2] == '\n';
}

}  // namespace

WindInfo* NewWindowReq(int32_t kind, const RectAngle* rect, Ref<Str> title) {
  // Answered directly from the existing list, before the lock or the slots are touched.
  if (IsFreeListAsk(kind, title.get())) return DeferredWindows();
  // The slots are shared, so the lock must be held before they are filled, or another sender could
  // overwrite them. When the request is handled, this function does not release the lock itself.
  TakeLock(NamedLock::kGooLok);
  SetGooText(std::move(title));
  // The slot gets a reference of its own; the caller keeps the one to rect.
  SetGooRect(Ref<RectAngle>::Retain(const_cast<RectAngle*>(rect)));
  bool handled = false;
  int32_t id = Gooy(kReqNewWindow, kind, 0, 0, 0, &handled);
  if (!handled) {  // nobody took the slots or the lock
    // The slots are emptied while the lock is still held, because after ReleaseLock they may
    // already belong to the next sender.
    TakeGooText();
    TakeGooRect();
    ReleaseLock(NamedLock::kGooLok);
    return nullptr;
  }
  return AsWindow2(WindowIdRef(id));
}

void InvalRect(WindInfo* window, const RectAngle* rect) {
  if (IsNullRef(window)) return;
  int32_t value = 0;
  // Without a rectangle the whole window is meant: corner 0, 0 and the window's size as the
  // opposite corner.
  int32_t data1 = Win_Get(window, kSelSize);
  if (!IsNullRef(rect)) {
    // The vertical value goes in the high half: top 10 and left 20 give 0x000A0014. The mask keeps
    // a negative left from overwriting top.
    value = ShiftLeft(rect->top, 16) | (rect->left & 0xFFFF);
    data1 = ShiftLeft(rect->bottom, 16) | (rect->right & 0xFFFF);
  }
  Gooy(kReqInvalidate, FourCC("InvR"), value, data1, window->id);
}

void Close_Window(WindInfo* window) {
  if (IsNullRef(window)) return;
  // (The window manager's operation 9 on the first widget comes first; it
  // does nothing.)
  Gooy(kReqClose, FourCC("Clos"), 0, 0, window->id);
}

void ShowWindow(WindInfo* window) {
  if (IsNullRef(window)) return;
  constexpr int32_t kShownActive = kWinVisible | kWinActive;
  // The request is skipped only if the window has the active handle and both bits are set; one bit
  // alone still sends it.
  if (window->handle == ActiveHandle() && (window->flags & kShownActive) == kShownActive) return;
  Gooy(kReqShow, FourCC("Show"), 0, 0, window->id);
}

void HideWindow(WindInfo* window) {
  if (!IsNullRef(window)) Gooy(kReqHide, FourCC("Hide"), 0, 0, window->id);
}

void MoveWind(WindInfo* window, int32_t point) {
  if (!IsNullRef(window)) Wacc(window, kSelPosition + kWrite, point);
}

void SizeWind(WindInfo* window, int32_t size) {
  if (!IsNullRef(window)) Wacc(window, kSelSize + kWrite, size);
}

void SetWinFlag(WindInfo* window, int32_t on, int32_t bit) {
  // Only the lowest bit of on counts, so 2 is sent as 0.
  if (!IsNullRef(window)) Wacc(window, bit + kSelFlagBit + kWrite, on & 1);
}

// The selector goes through unchanged, so it must be a plain one: lowered by 256 it would mean a
// write of 0.
int32_t WaccSel(WindInfo* window, int32_t selector) { return IsNullRef(window) ? 0 : Wacc(window, selector, 0); }

void SetWinData(WindInfo* window, int32_t value, int32_t item) {
  // Takes any item number; item 19 sends the same request as SetWinDatum.
  if (!IsNullRef(window)) Wacc(window, item + kWrite, value);
}

int32_t GetWinAttr(WindInfo* window, int32_t n) {
  return IsNullRef(window) ? 0 : Wacc(window, n + kSelFlagBit, 0);
}

void SetWinColor(WindInfo* window, int32_t colour) {
  if (!IsNullRef(window)) Wacc(window, kSelColour + kWrite, colour);
}

void SetWindFlags(WindInfo* window, int32_t flags) {
  if (!IsNullRef(window)) Wacc(window, kSelFlags + kWrite, flags);
}

void SetWinDatum(WindInfo* window, int32_t value) {
  if (!IsNullRef(window)) Wacc(window, kSelDatum + kWrite, value);
}

void SetWindID(WindInfo* window, int32_t id) {
  if (!IsNullRef(window)) Wacc(window, kSelId + kWrite, id);
}

void SetDocScroll(WindInfo* window, int32_t value) {
  if (!IsNullRef(window)) Gooy(kReqDocScroll, FourCC("DcSc"), value, 0, window->id);
}

int32_t GetDocScroll(WindInfo* window) {
  // Reading and setting share one request; data1 tells them apart, being 0 in SetDocScroll.
  return IsNullRef(window) ? 0 : Gooy(kReqDocScroll, FourCC("DcSc"), 0, kReadScroll, window->id);
}

int32_t PopMenuReq(int32_t point, ObjectHeader* lines, int32_t lift) {
  // ParkObj takes its own reference, so the caller still owns the one to lines.
  return Gooy(kReqPopup, FourCC("PopM"), lift, point, ParkObj(lines));
}

void SetWinZ(const ObjectHeader* front, const ObjectHeader* behind) {
  ShowWindow(AsWindow(front));
  if (!IsNullRef(behind)) ShowWindow(AsWindow(behind));
}

// Reads through Win_Get without a request, whereas WaccSel with the same selector asks the GUI
// side.
int32_t WinFlagsOf(const WindInfo* window) { return Win_Get(window, kSelFlags); }

int32_t WinColourOf(const WindInfo* window) { return Win_Get(window, kSelColour); }

int32_t WinDatumOf(const WindInfo* window) { return Win_Get(window, kSelDatum); }

int32_t GetWinPos(const WindInfo* window) { return Win_Get(window, kSelPosition); }

int32_t GetWinSize(const WindInfo* window) {
  // A null window stands for the whole screen: 1920 by 1080 gives 0x04380780, height in the high
  // half.
  if (IsNullRef(window)) {
    host::Size screen = host::ScreenSize();
    return ShiftLeft(screen.height, 16) | (screen.width & 0xFFFF);
  }
  return Win_Get(window, kSelSize);
}

void BusyCursorReq() { Gooy(kReqBusyCursor, FourCC("Busy"), 0, 0, 0); }

}  // namespace mox
