// Widgets: the tree of buttons, labels, edit lines, bars and contents that a window holds.
#include "window/widgets/widgets.h"

#include <utility>

#include "runtime/objects/ch4_codes.h"
#include "runtime/trace/checkpoints.h"
#include "runtime/objects/int32.h"
#include "runtime/processes/named_locks.h"
#include "runtime/platform/gooy.h"
#include "runtime/platform/gui_lock_wait.h"
#include "runtime/platform/gui_slots.h"
#include "runtime/platform/window_list.h"
#include "window/requests/requests.h"
#include "window/widgets/widget_classes.h"

namespace mox {
namespace {
// Creates widgets, links them into a window's tree, and finds, flags, redraws and dismantles them.
// InitWidgit looks up a plan for the kind, fills the record and, for kinds with a native control,
// has the GUI thread make it. Requests share one pattern: take the GooLok lock, fill the slots,
// call Gooy, and undo both if nobody handled the request. WgtDestructo later empties the tree,
// leaving document contents to DocWgtRelease.
constexpr int32_t kThisModule = kModWindows;

// The record and native control of a kind: the factory, the control class
// (0 none) and its style.
struct KindPlan {
  Widgit* (*make)();
  int32_t control_class;
  int32_t style;
};

template <class X>
Widgit* Make() {
  return NewClassObj<X>();
}

// Leaves the plan untouched when it answers false. Some kinds sized in WidgetKind, such as 'Menu',
// 'Icon' and 'ScrV', have no plan here, so InitWidgit answers null for them.
bool PlanFor(int32_t kind, KindPlan* plan) {
  struct Entry {
    int32_t kind;
    KindPlan plan;
  };
  static const Entry kPlans[] = {
      {FourCC("Butn"), {&Make<Texty>, 1, 0}},       {FourCC("CkBx"), {&Make<Texty>, 1, 2}},   {FourCC("Comb"), {&Make<Texty>, 2, 0x42}},
      {FourCC("DocX"), {&Make<Widgit>, 0, 0}},      {FourCC("Imag"), {&Make<Widgit>, 0, 0}},  {FourCC("EdLn"), {&Make<EditField>, 4, 0}},
      {FourCC("Fram"), {&Make<Texty>, 1, 7}},       {FourCC("Labl"), {&Make<Texty>, 3, 11}},  {FourCC("PopM"), {&Make<MenuW>, 2, 3}},
      {FourCC("PrgB"), {&Make<Dial>, 1, 11}},       {FourCC("RadB"), {&Make<Texty>, 1, 9}},
  };
  for (const Entry& e : kPlans) {
    if (e.kind == kind) {
      *plan = e.plan;
      return true;
    }
  }
  return false;
}

// The widget as a T when it is one (by its class block), else null.
template <class T>
T* AsClass(Widgit* w, const ClassBlock* block) {
  return IsA(w, block) ? static_cast<T*>(w) : nullptr;
}

template <class T>
void ReleaseField(T*& field) {
  ReleaseObj(std::exchange(field, nullptr), MOX_HERE);
}

// Asks the GUI thread for the widget's native control; true when made.
bool MakeControl(Widgit* widget, const RectAngle* rect, int32_t control_class, int32_t style) {
  // The slots are shared, so the lock has to be held before they are filled; otherwise two
  // requests could mix their widget and rectangle.
  TakeLockDispatching(NamedLock::kGooLok);
  SetGooWidget(Ref<Widgit>::Retain(widget));
  SetGooRect(Ref<RectAngle>::Retain(const_cast<RectAngle*>(rect)));
  bool handled = false;
  // The control class sits in the top four bits above the style: a label with class 3 and style 11
  // sends 0x3000000B.
  int32_t answer = Gooy(kReqNewControl, widget->kind, ShiftLeft(control_class, 28) | style, 0, control_class, &handled);
  if (!handled) {  // nobody took the slots or the lock
    TakeGooWidget();
    TakeGooRect();
    ReleaseLock(NamedLock::kGooLok);
    return false;
  }
  return answer != 0;
}

}  // namespace

// Answers the record size in data words, not bytes, and 0 for a kind it does not know.
int32_t WidgetKind(int32_t kind) {
  struct Entry {
    int32_t kind;
    int32_t words;
  };
  static const Entry kSizes[] = {
      {FourCC("Brdr"), 17}, {FourCC("Butn"), 18}, {FourCC("CkBx"), 18}, {FourCC("Fram"), 18}, {FourCC("Labl"), 18}, {FourCC("RadB"), 18}, {FourCC("TabP"), 18},
      {FourCC("Text"), 18}, {FourCC("Icon"), 19}, {FourCC("Tcan"), 19}, {FourCC("EdLn"), 20}, {FourCC("Menu"), 20}, {FourCC("PrgB"), 23}, {FourCC("ScrH"), 23},
      {FourCC("ScrV"), 23}, {FourCC("DocX"), 26}, {FourCC("Imag"), 31}, {FourCC("TxtD"), 36},
  };
  for (const Entry& e : kSizes) {
    if (e.kind == kind) return e.words;
  }
  return 0;
}

Ref<Widgit> InitWidgit(WindInfo* window, int32_t kind, const RectAngle* rect, Ref<Str> text, Widgit* parent) {
  Checkpoints cp("InitWidgit", MOX_HERE);
  // A caller may give only the parent; the window is then the parent's.
  if (IsNullRef(window)) {
    if (IsNullRef(parent) || IsNullRef(parent->window)) return nullptr;
    window = parent->window;
  }
  KindPlan plan{};
  if (!PlanFor(kind, &plan)) return nullptr;
  bool content = kind == FourCC("DocX") || kind == FourCC("Imag");
  // Restarts the numbering at the content's kind, so its id and those of widgets made after it
  // follow from that kind.
  if (content) window->widget_counter = kind;
  cp.At(MOX_HERE);
  Ref<Widgit> w = Ref<Widgit>::Adopt(plan.make());
  if (!w) return nullptr;
  if (!content) w->text = text.Leak();
  if (!IsNullRef(parent)) {
    w->parent = parent;
    // New widgets go to the front of the list, so the first child is the one made last and
    // searches meet newer siblings first.
    w->next_sibling = parent->first_child;
    parent->first_child = w.get();
  }
  // Advanced before use: the counter holds the id given last, not the next free one.
  window->widget_counter = IncCh4(window->widget_counter);
  w->id = window->widget_counter;
  if (IsNullRef(parent)) {
    w->next_sibling = window->first_child;
    window->first_child = w.get();
  }
  w->kind = kind;
  if (!IsNullRef(rect)) {
    w->top = rect->top;
    w->left = rect->left;
    w->bottom = rect->bottom;
    w->right = rect->right;
  } else {
    // Without a rectangle the widget takes the window's size: a window from top 100 to bottom 300
    // gives a bottom of 200.
    w->bottom = WrapSub(window->bottom, window->top);
    w->right = WrapSub(window->right, window->left);
  }
  w->window = window;
  cp.At(MOX_HERE);
  // The request comes last because it hands the record over through the slot, so kind, id,
  // rectangle and window must already be filled in.
  if (plan.control_class != 0 && !MakeControl(w.get(), rect, plan.control_class, plan.style)) return nullptr;
  return w;
}

Ref<Widgit> FirstWidget(const Widgit* window_or_widget) {
  if (IsNullRef(window_or_widget)) return nullptr;
  return Ref<Widgit>::Retain(window_or_widget->first_child);
}

Ref<Widgit> FirstChildWgt(const Widgit* window_or_widget) { return FirstWidget(window_or_widget); }

Widgit* WgtFromID(const WindInfo* window, int32_t id) {
  if (IsNullRef(window)) return nullptr;
  for (Widgit* w = window->first_child; w != nullptr; w = WgtTreeNext(w)) {
    // Needs the whole id to be equal; the two-character short form of FindThisWgt does not work
    // here.
    if (w->id == id) return w;
  }
  return nullptr;
}

int32_t SetWgtFlags(Widgit* widget, int32_t set, int32_t clear) {
  if (IsNullRef(widget)) return 0;
  int32_t old = widget->flags;
  // Clearing comes before setting, so a bit in both masks ends up set: old 6, set 1, clear 2 gives
  // 5. The old flags are returned so that a caller can restore them.
  widget->flags = set | (old & ~clear);
  return old;
}

void ReqDraw(Ref<Widgit> widget) {
  Checkpoints cp("ReqDraw", MOX_HERE);
  if (!widget) return;
  TakeLockDispatching(NamedLock::kGooLok);
  SetGooWidget(std::move(widget));
  bool handled = false;
  Gooy(kReqDrawWidget, FourCC("Draw"), 0, 0, 0, &handled);
  // An unhandled request leaves the slot filled and the lock held; both are undone here, or the
  // next request would wait for the lock.
  if (!handled) {
    TakeGooWidget();
    ReleaseLock(NamedLock::kGooLok);
  }
}

void WgtDestructo(Widgit* widget) {
  // Siblings by a loop and children by recursion: the depth is the tree's.
  while (!IsNullRef(widget)) {
    // Read before the links are cleared below, or the loop would lose the remaining siblings.
    Widgit* next = widget->next_sibling;
    WgtDestructo(widget->first_child);
    widget->first_child = nullptr;
    widget->next_sibling = nullptr;
    // Takes over the reference held by the field, which is then nulled so that the string is not
    // released a second time through it.
    Ref<Str>::Adopt(widget->text).Reset(MOX_HERE);
    widget->text = nullptr;
    if (widget->kind == FourCC("DocX") || widget->kind == FourCC("Imag") || widget->kind == FourCC("TxtD")) {
      DocWgtRelease(widget);
    }
    widget = next;
  }
}

int32_t DocWgtRelease(Widgit* content) {
  if (IsNullRef(content)) return 0;
  // The kind does not settle the class: InitWidgit makes 'DocX' and 'Imag' as plain Widgit
  // records, which lack these fields. An image passes this test and the next, so its buffers and
  // its pictures are both released.
  if (auto* doc = AsClass<FormDoc>(content, &kFormDocBlock)) {
    ReleaseField(doc->pix_buf);
    ReleaseField(doc->hot_list);
  }
  if (auto* image = AsClass<ShoImage>(content, &kShoImageBlock)) {
    ReleaseField(image->picture);
    ReleaseField(image->picture2);
  }
  if (auto* text = AsClass<BigTextEd>(content, &kBigTextEdBlock); text != nullptr && text->lines != nullptr) {
    ObjectHeader** slots = text->lines->Slots();
    // Empties the slots from the last to the first; an empty array starts at -1 and skips the
    // loop. The array itself stays until ~BigTextEd.
    for (int32_t i = text->lines->Size() - 1; i >= 0; --i) ReleaseField(slots[i]);
  }
  return 1;
}

}  // namespace mox
