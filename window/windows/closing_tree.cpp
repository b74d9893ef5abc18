// Taking a window's widget tree apart on closing.
#include "runtime/trace/checkpoints.h"
#include "runtime/files/debug_log_hook.h"
#include "runtime/format/form_int.h"
#include "runtime/format/log_line.h"
#include "runtime/format/log_text.h"
#include "runtime/platform/modifier_keys.h"
#include "window/windows/closing.h"
#include "window/windows/record_words.h"

namespace mox {
namespace {
// Detaches a window's widgets from the window and from their parents, then gives up the window's
// reference to the first one. ClosingWin walks the top-level chain and OrphanizeInto descends
// below each widget; sibling links stay intact because both loops travel along them.
constexpr int32_t kThisModule = kModWindows;

// With Caps Lock down the kinds taken apart go into the closing line.
void OrphanizeInto(Widgit* widget, LogLine* kinds) {
  for (Widgit* c = widget->first_child; !IsNullRef(c); c = c->next_sibling) {
    if (kinds != nullptr) kinds->Text(" -").Int(c->kind);
    c->parent = nullptr;
    // The child link is cleared only after the recursion, which starts from it.
    if (!IsNullRef(c->first_child)) {
      OrphanizeInto(c, kinds);
      c->first_child = nullptr;
    }
  }
}

}  // namespace

void Orphanize(Widgit* widget) {
  if (!IsNullRef(widget)) OrphanizeInto(widget, nullptr);
}

void ClosingWin(WindInfo* window, Widgit* first) {
  Checkpoints cp("ClosingWin", MOX_HERE);
  // An explicit `first` wins over the window's own; with neither, nothing is released.
  if (IsNullRef(first) && !IsNullRef(window)) first = window->first_child;
  LogLine line;
  if (!IsNullRef(first)) {
    Ref<Str> suffix = CatFormInt(MakeStr("/", 0, 0), AddressWord(first), MakeStr(" +", 0, 0));
    suffix = CatFormInt(std::move(suffix), static_cast<int32_t>(first->word1), nullptr);
    line.Text(WgtDescr(MakeStr("* ClosingWn ", 0, 0), Ref<ObjectHeader>::Retain(window), std::move(suffix)));
  }
  // Cleared before the release below, so the window does not keep a link to a widget it no longer
  // holds.
  if (!IsNullRef(window)) window->first_child = nullptr;
  LogLine* kinds = (CurrentModifierWord() & kModCapsLock) != 0 ? &line : nullptr;
  for (Widgit* w = first; !IsNullRef(w);) {
    Widgit* next = w->next_sibling;
    OrphanizeInto(w, kinds);
    w = next;
  }
  if (IsNullRef(first)) return;
  int32_t word = static_cast<int32_t>(first->word1);
  if (DebugLogOpen()) line.Text(" +").Int(word).Write();
  // Only a positive header word leads to the release; at 0 or below the widget is left alone.
  if (word > 0) ReleaseObj(first, MOX_HERE);
}

}  // namespace mox
