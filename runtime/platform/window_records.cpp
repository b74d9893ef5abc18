/*
 * Creates the window and widget records, links them and takes them apart again. A new widget goes
 * into its parent's or window's child list and draws its id from the window's counter; a new
 * window with a native handle goes onto the window list. The destructors undo this in turn: a
 * window leaves its list and gives up its native window, then the widget part unlinks itself and
 * releases the text.
 */
#include "runtime/platform/window_records.h"

#include "runtime/objects/ch4_codes.h"
#include "runtime/objects/int32.h"
#include "runtime/platform/window_list.h"

namespace mox {
namespace {
constexpr int32_t kThisModule = kModRuntime;

ClassRegistration<RectAngle> RegRectAngle;
ClassRegistration<Widgit> RegWidgit;
ClassRegistration<WindInfo> RegWindInfo;

void CopyBounds(RectAngle* to, const RectAngle* from) {
  if (IsNullRef(from)) return;
  to->top = from->top;
  to->left = from->left;
  to->bottom = from->bottom;
  to->right = from->right;
}

// Removes the widget from the child list that starts at *head.
void UnlinkFrom(Widgit** head, const Widgit* widget) {
  for (Widgit** link = head; *link != nullptr; link = &(*link)->next_sibling) {
    if (*link == widget) {
      *link = widget->next_sibling;
      return;
    }
  }
}

}  // namespace

const ClassBlock kRectAngleBlock{&kRootClassBlock};
const ClassBlock kWidgitBlock{&kRectAngleBlock};
const ClassBlock kWindInfoBlock{&kWidgitBlock};

// Base constructors run first, so for a WindInfo BecomeClass is called with codes 13, 14 and 15 in
// that order, its own class last.
RectAngle::RectAngle() { BecomeClass(kRectAngleWords, kRectAngleCode, &kRectAngleBlock); }

Widgit::Widgit() { BecomeClass(kWidgitWords, kWidgitCode, &kWidgitBlock); }

Widgit::~Widgit() {
  UnlinkWidget(this);
  Ref<Str>::Adopt(text).Reset(MOX_HERE);
}

WindInfo::WindInfo() {
  BecomeClass(kWindInfoWords, kWindInfoCode, &kWindInfoBlock);
  id = kBlankId;
  widget_counter = FourCC("0000");
}

WindInfo::~WindInfo() { DestroyWindowRec(this); }

void DeleteRectAngle(ObjectHeader* obj) { TypedDeleter<RectAngle>(obj); }
void DeleteWidgit(ObjectHeader* obj) { TypedDeleter<Widgit>(obj); }
void DeleteWindInfo(ObjectHeader* obj) { TypedDeleter<WindInfo>(obj); }

Ref<WindInfo> NewWindowRec(Ref<Str> title, int32_t kind, int32_t owner_code, NativeHandle handle,
                           const RectAngle* templ) {
  Ref<WindInfo> w = NewWindInfo();
  if (!w) return nullptr;
  if (kind == FourCC("MBar")) w->id = kind;
  w->kind = kind;
  w->owner_code = owner_code;
  w->text = title.Leak();
  w->handle = handle;
  CopyBounds(w.get(), templ);
  // The list gets a bare pointer and takes no reference.
  if (handle != 0) LinkWindowRec(w.get(), kind);
  return w;
}

Ref<WindInfo> NewWindInfo() { return Ref<WindInfo>::Adopt(NewClassObj<WindInfo>()); }

Ref<Widgit> NewWidgetRec(WindInfo* window, Widgit* parent, Ref<Str> text, int32_t kind, const RectAngle* templ,
                         NativeHandle handle) {
  Ref<Widgit> w = Ref<Widgit>::Adopt(NewClassObj<Widgit>());
  if (!w) return nullptr;
  w->text = text.Leak();
  if (!IsNullRef(parent)) {
    // Has to precede the numbering below, so that a widget given only a parent still gets an id
    // and an owner.
    if (IsNullRef(window)) window = parent->window;
    w->parent = parent;
    w->next_sibling = parent->first_child;
    parent->first_child = w.get();
  }
  if (!IsNullRef(window)) {
    window->widget_counter = IncCh4(window->widget_counter);
    w->id = window->widget_counter;
    // With a parent the widget is already linked; linking it here too would overwrite its sibling
    // link.
    if (IsNullRef(parent)) {
      w->next_sibling = window->first_child;
      window->first_child = w.get();
    }
  }
  w->kind = kind;
  if (!IsNullRef(templ)) {
    CopyBounds(w.get(), templ);
  } else if (!IsNullRef(window)) {
    // The window's bounds are on the screen and the widget's are relative, so top and left stay 0:
    // a window from 100 to 400 gives a widget from 0 to 300.
    w->bottom = window->bottom - window->top;
    w->right = window->right - window->left;
  }
  w->handle = handle;
  w->window = window;
  return w;
}

// The widget's own links are left as they are; a repeated call finds it on no list and changes
// nothing.
void UnlinkWidget(Widgit* widget) {
  if (IsNullRef(widget)) return;
  if (widget->parent != nullptr) {
    UnlinkFrom(&widget->parent->first_child, widget);
  } else if (widget->window != nullptr) {
    UnlinkFrom(&widget->window->first_child, widget);
  }
}

void DestroyWindowRec(WindInfo* window) {
  if (IsNullRef(window)) return;
  // Leaving the list first means FindWindowByHandle no longer finds the record while its native
  // window is being destroyed. It also clears `window`, which in a window record is the next list
  // entry; UnlinkWidget below would otherwise take that window for the owner.
  UnlinkWindowRec(window, 0);
  // The menu-bar holder's handle is a menu's, not a window's.
  bool native_window = window->handle != 0 && window->kind != FourCC("MBar");
  if (native_window && Native().UserWord(window->handle) == 0) Native().Destroy(window->handle);
  UnlinkWidget(window);
}

}  // namespace mox
