// The numbered window properties through which the system reads and changes
// window records, and the title, handle and id accessors. Every accessor
// takes a null window: reads give 0, null or four blanks, writes do nothing.
#pragma once

#include <cstdint>

#include "runtime/platform/window_records.h"
#include "runtime/objects/ref.h"
#include "runtime/text/strings.h"

namespace mox {

// Property numbers (WinProperty). 7-10, 12 and 17 have no word.
enum : int32_t {
  kPropPosition = 0,   // and 1: top << 16 | left (16 bits each)
  kPropSize = 2,       // and 3: height << 16 | width
  kPropKind = 4,
  kPropId = 5,         // '????' when not printable
  kPropFlags = 6,
  kPropColour = 11,
  kPropDropTarget = 13,
  kPropHandle = 14,
  kPropOwner = 15,
  kPropWidgetCounter = 16,
  kProp18 = 18,
  kPropDestroyDue = 19,
  kPropBusy = 20,
  kPropSavedPosition = 21,
  kPropFlagBit = 100,  // 100 + n: bit n (mod 32) of the flag word; 100 is the visible bit
};

int32_t Win_Get(const WindInfo* window, int32_t property);

// Flag bits store value & 1; the visible bit shows or hides the native window
// and counts visible windows. Position and size move the native window (the
// position is that of the client area) and take the bounds back through
// Rectify_MyWin; without a native handle they do nothing.
void Win_Set(WindInfo* window, int32_t value, int32_t property);

// Win_Get (borrows the window).
int32_t GetWinProp(const WindInfo* window, int32_t property);

// Win_Set, then releases the caller's reference to the window.
void SetWinProp(Ref<WindInfo> window, int32_t value, int32_t property);

// Selector 17: the document word (no new reference); any other: a new
// reference to the first widget.
ObjectHeader* WindowWordGet(const WindInfo* window, int32_t selector);

// Selector 17 sets the document word, 9 the first widget; others do nothing.
void WindowWordSet(WindInfo* window, ObjectHeader* value, int32_t selector);

// Stores the title (the reference moves in) and releases the old one; sets
// the native window's text when there is a native window and a title.
void SetTitleWord(WindInfo* window, Ref<Str> title);

// A new reference to the title, or null.
Ref<Str> WindowTitle(const WindInfo* window);

// SetTitleWord when the title differs ignoring case.
void SetWindowTitle(WindInfo* window, Ref<Str> title);

NativeHandle WindowHandle(const WindInfo* window);

// The window's id, four blanks for null.
int32_t WindowCode(const WindInfo* window);

}  // namespace mox
