// Finding a widget of a window's widget tree by id or text.
#include "window/widgets/widget_find.h"

#include "runtime/trace/checkpoints.h"
#include "runtime/text/str_compare.h"
#include "runtime/platform/window_list.h"

namespace mox {
namespace {
// Searches a widget tree in preorder and returns the first widget that matches by id or by text. A
// widget needs to pass only one of the two tests.
constexpr int32_t kThisModule = kModWindows;

bool IdMatches(int32_t id, const Widgit* w) {
  if (id == 0) return false;
  // Id 0x6742 matches a widget id 0x50726742, whose low half is the same. The unsigned cast keeps
  // negative ids out of this short form.
  if (static_cast<uint32_t>(id) < 0x10000u && (static_cast<uint32_t>(w->id) & 0xFFFF) == static_cast<uint32_t>(id)) {
    return true;
  }
  return w->id == id;
}

bool TextMatches(const Str* text, const Widgit* w) {
  if (IsNullRef(text) || IsNullRef(w->text)) return false;
  return StrCompare(Ref<Str>::Retain(const_cast<Str*>(text)), Ref<Str>::Retain(w->text)) == 0;
}

}  // namespace

Widgit* FindThisWgt(int32_t id, Ref<Str> text, const Widgit* start) {
  Checkpoints cp("FindThisWgt", MOX_HERE);
  if (IsNullRef(start) || (id == 0 && !text)) return nullptr;
  for (Widgit* w = start->first_child; w != nullptr; w = WgtTreeNext(w)) {
    if (IdMatches(id, w) || TextMatches(text.get(), w)) return w;
  }
  return nullptr;
}

}  // namespace mox
