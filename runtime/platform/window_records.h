// The records behind every window and widget: a rectangle, a widget that
// adds its kind, id, flags, links, text and native control, and a window
// record that adds the window manager's words. All three are class objects;
// a release never frees them (closed windows are recycled).
#pragma once

#include <cstdint>

#include "runtime/objects/class_registry.h"
#include "runtime/platform/native_windows.h"
#include "runtime/objects/ref.h"
#include "runtime/text/strings.h"

namespace mox {

class WindInfo;
class WindowOps;

constexpr int32_t kRectAngleCode = 13;
constexpr int32_t kWidgitCode = 14;
constexpr int32_t kWindInfoCode = 15;
constexpr int32_t kRectAngleWords = 6;
constexpr int32_t kWidgitWords = 17;
constexpr int32_t kWindInfoWords = 26;

constexpr int32_t kBlankId = 0x20202020;
constexpr int32_t kUnsetPosition = static_cast<int32_t>(0x80008000u);

extern const ClassBlock kRectAngleBlock;
extern const ClassBlock kWidgitBlock;
extern const ClassBlock kWindInfoBlock;

// Bottom and right are exclusive.
class RectAngle : public BaseObject {
 public:
  RectAngle();
  int32_t top = 0;     // 2
  int32_t left = 0;    // 3
  int32_t bottom = 0;  // 4
  int32_t right = 0;   // 5
};

// The bounds are relative to the owner window's client area.
class Widgit : public RectAngle {
 public:
  Widgit();
  ~Widgit() override;  // unlinks the widget and releases its text

  int32_t kind = 0;                // 6: a four-character code
  int32_t id = 0;                  // 7: unique within the owner window
  int32_t flags = 0;               // 8: bit 0 visible
  Widgit* next_sibling = nullptr;  // 9: the list is newest first
  Widgit* parent = nullptr;        // 10: null at the top level
  Widgit* first_child = nullptr;   // 11: a window's first top-level widget
  WindInfo* window = nullptr;      // 12: the owner window; a window record's next in its list
  int32_t colour_word = 0;         // 13: windows: colour and cursor
  Str* text = nullptr;             // 14: owned reference; a window's title
  int32_t drop_target = 0;         // 15: windows: the drop target
  NativeHandle handle = 0;         // 16: the native control or window
};

// The bounds are the client area in screen coordinates.
class WindInfo : public Widgit {
 public:
  WindInfo();
  ~WindInfo() override;  // DestroyWindowRec

  int32_t owner_code = 0;                 // 17: the owner process's code
  int32_t widget_counter = 0;             // 18: the last widget id given
  ObjectHeader* document = nullptr;       // 19: the document word
  int32_t prop18 = kUnsetPosition;        // 20
  int32_t destroy_due = 0;                // 21: seconds since 2000 while deferred
  int32_t manager_word = 0;               // 22
  int32_t busy = 0;                       // 23: non-zero shows the wait cursor
  int32_t saved_position = kUnsetPosition;// 24
  WindowOps* callback = nullptr;          // 25: a document window's call-back object (not counted)

  // Not a data word: the next window of the busy-window list (not counted).
  WindInfo* pacify_next = nullptr;
};

// The typed deleters.
void DeleteRectAngle(ObjectHeader* obj);
void DeleteWidgit(ObjectHeader* obj);
void DeleteWindInfo(ObjectHeader* obj);

// A window record (count 1): kind, owner code, native handle and title (the
// reference moves in); bounds from the template or 0; id 'MBar' for the
// menu-bar holder, else four blanks. With a handle it is linked into the
// window list. Null when memory runs out.
Ref<WindInfo> NewWindowRec(Ref<Str> title, int32_t kind, int32_t owner_code, NativeHandle handle,
                           const RectAngle* templ);

// An empty window record (id four blanks, counter "0000", the two position
// words unset), not linked.
Ref<WindInfo> NewWindInfo();

// A widget record (count 1). With a parent it goes at the front of the
// parent's children (and the window defaults to the parent's owner); with a
// window it takes the window's next widget id and, without a parent, goes at
// the front of the window's top-level widgets. The bounds come from the
// template, else, with a window, they cover the window. Null when memory runs
// out.
Ref<Widgit> NewWidgetRec(WindInfo* window, Widgit* parent, Ref<Str> text, int32_t kind, const RectAngle* templ,
                         NativeHandle handle);

// Takes the widget out of its parent's (at the top level, its window's)
// child list.
void UnlinkWidget(Widgit* widget);

// Unlinks the window from the window list, destroys its native window unless
// the native window carries a user word (a menu-bar holder has none: its
// handle is a menu), and unlinks it as a widget.
void DestroyWindowRec(WindInfo* window);

}  // namespace mox
