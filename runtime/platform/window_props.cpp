/*
 * Maps property numbers to words of the window record, and position, size and visibility to the
 * native window as well. A position or size write does not store the wanted bounds: it moves the
 * native window and has Rectify_MyWin read back what came of it. A change of the visible bit also
 * updates the window list's count and front handle, so flag, native window and count move together
 * when it goes through the flag-bit properties.
 */
#include "runtime/platform/window_props.h"

#include "runtime/objects/ch4_codes.h"
#include "runtime/objects/int32.h"
#include "runtime/platform/window_list.h"
#include "runtime/platform/window_manager_hooks.h"
#include "runtime/text/str_compare.h"

namespace mox {
namespace {
constexpr int32_t kThisModule = kModRuntime;

// The mask keeps the sign bits of a negative left out of the upper half: top 10 and left -5 pack
// to 0x000AFFFB, and a cast to int16_t gives the -5 back.
int32_t Pack(int32_t high, int32_t low) { return ShiftLeft(high, 16) | (low & 0xFFFF); }

bool Visible(const WindInfo* w) { return (w->flags & 1) != 0; }

void SetFlagBit(WindInfo* w, int32_t bit, int32_t value) {
  int32_t mask = ShiftLeft(1, bit);
  bool was = (w->flags & mask) != 0;
  bool now = (value & 1) != 0;
  w->flags = now ? (w->flags | mask) : (w->flags & ~mask);
  // Only a real change of bit 0 goes on. Without this test a window shown twice would count twice,
  // and hiding it once would not bring the count back down.
  if (bit != 0 || was == now) return;
  if (now) {
    Up_Win_Cnt();
    if (w->handle != 0) Native().Show(w->handle, true);
  } else {
    if (w->handle != 0) Native().Show(w->handle, false);
    if (WindowInFront() == w->handle) SetWindowInFront(0);
    // Comes last, so the window is already hidden and no longer in front when the count reaches 0
    // and '0Win' is sent.
    Down_Win_Cnt();
  }
}

// Hides a visible window around a native move, then takes the bounds back.
void MoveNative(WindInfo* w, int32_t left, int32_t top, int32_t width, int32_t height) {
  // Hiding and showing here go straight to the native window; the flag and the visible count stay
  // as they are, since the window is only briefly out of sight.
  bool shown = Visible(w);
  if (shown) Native().Show(w->handle, false);
  Native().Move(w->handle, left, top, width, height);
  Rectify_MyWin(w->handle, 0);
  if (shown) Native().Show(w->handle, true);
}

// The value is the wanted screen position of the client area's top left.
void MoveTo(WindInfo* w, int32_t value) {
  host::Point client = Native().ClientOrigin(w->handle);
  host::Rect outer = Native().WindowRect(w->handle);
  // Move takes the outer frame's corner, so the frame's offset from the client area is carried
  // over: with the client area at left 108 and the frame at 100, a wanted left of 50 puts the
  // frame at 42.
  int32_t left = static_cast<int16_t>(value) - client.x + outer.left;
  int32_t top = (value >> 16) - client.y + outer.top;
  MoveNative(w, left, top, outer.right - outer.left, outer.bottom - outer.top);
}

// The value is the wanted client size, height << 16 | width.
void SizeTo(WindInfo* w, int32_t value) {
  host::Rect client = Native().ClientRect(w->handle);
  // Adding the client area's difference to the outer size leaves the frame's share alone: a client
  // height of 300 in a 339 high window, set to 320, gives an outer height of 359.
  int32_t dh = (value >> 16) - (client.bottom - client.top);
  int32_t dw = static_cast<int16_t>(value) - (client.right - client.left);
  if (dh == 0 && dw == 0) return;
  host::Rect outer = Native().WindowRect(w->handle);
  MoveNative(w, outer.left, outer.top, outer.right - outer.left + dw, outer.bottom - outer.top + dh);
}

// Null stands for a number without a word, which makes reads give 0 and writes do nothing. These
// are plain stores: writing kPropFlags whole neither shows, hides nor counts the window.
int32_t* WordOf(WindInfo* w, int32_t property) {
  switch (property) {
    case kPropKind: return &w->kind;
    case kPropId: return &w->id;
    case kPropFlags: return &w->flags;
    case kPropColour: return &w->colour_word;
    case kPropDropTarget: return &w->drop_target;
    case kPropHandle: return &w->handle;
    case kPropOwner: return &w->owner_code;
    case kPropWidgetCounter: return &w->widget_counter;
    case kProp18: return &w->prop18;
    case kPropDestroyDue: return &w->destroy_due;
    case kPropBusy: return &w->busy;
    case kPropSavedPosition: return &w->saved_position;
    default: return nullptr;
  }
}

}  // namespace

int32_t Win_Get(const WindInfo* window, int32_t property) {
  if (IsNullRef(window)) return 0;
  if (property >= kPropFlagBit) return (window->flags >> ((property - kPropFlagBit) & 31)) & 1;
  switch (property) {
    case 0:
    case 1: return Pack(window->top, window->left);
    case 2:
    case 3: return Pack(window->bottom - window->top, window->right - window->left);
    case kPropId: return IsCh4Code(window->id) != 0 ? window->id : FourCC("????");
    default: {
      // The cast only lets reads share WordOf with Win_Set; the word is not written here.
      int32_t* word = WordOf(const_cast<WindInfo*>(window), property);
      return word == nullptr ? 0 : *word;
    }
  }
}

void Win_Set(WindInfo* window, int32_t value, int32_t property) {
  if (IsNullRef(window)) return;
  if (property >= kPropFlagBit) {
    SetFlagBit(window, (property - kPropFlagBit) & 31, value);
    return;
  }
  switch (property) {
    case 0:
    case 1:
      if (window->handle != 0) MoveTo(window, value);
      return;
    case 2:
    case 3:
      if (window->handle != 0) SizeTo(window, value);
      return;
    default:
      if (int32_t* word = WordOf(window, property)) *word = value;
  }
}

int32_t GetWinProp(const WindInfo* window, int32_t property) { return Win_Get(window, property); }

void SetWinProp(Ref<WindInfo> window, int32_t value, int32_t property) { Win_Set(window.get(), value, property); }

ObjectHeader* WindowWordGet(const WindInfo* window, int32_t selector) {
  if (IsNullRef(window)) return nullptr;
  if (selector == 17) return window->document;
  return RetainObj(static_cast<ObjectHeader*>(window->first_child));
}

// Stores the bare pointer: the new value is not retained and the old one not released, so both
// references are the caller's concern.
void WindowWordSet(WindInfo* window, ObjectHeader* value, int32_t selector) {
  if (IsNullRef(window)) return;
  if (selector == 17) {
    window->document = value;
  } else if (selector == 9) {
    window->first_child = static_cast<Widgit*>(value);
  }
}

void SetTitleWord(WindInfo* window, Ref<Str> title) {
  if (IsNullRef(window)) return;
  // The old title is released only after the new one is in place, so the record does not point at
  // a released string, even when both are the same one.
  Ref<Str> old = Ref<Str>::Adopt(window->text);
  window->text = title.Leak();
  old.Reset(MOX_HERE);
  if (window->handle != 0 && !IsNullRef(window->text)) Native().SetText(window->handle, window->text->Chars());
}

Ref<Str> WindowTitle(const WindInfo* window) { return IsNullRef(window) ? nullptr : Ref<Str>::Retain(window->text); }

void SetWindowTitle(WindInfo* window, Ref<Str> title) {
  if (IsNullRef(window)) return;
  // The comparison spares the native window a needless text change. It gets a shared reference
  // because `title` itself must still move into the record.
  if (StrCompare(title.Share(), WindowTitle(window)) != 0) SetTitleWord(window, std::move(title));
}

NativeHandle WindowHandle(const WindInfo* window) { return IsNullRef(window) ? 0 : window->handle; }

int32_t WindowCode(const WindInfo* window) { return IsNullRef(window) ? kBlankId : window->id; }

}  // namespace mox
