// Typed views of widgets by their four-character kind.
#include "window/windows/kind_checks.h"

#include <initializer_list>

#include "runtime/objects/int32.h"
#include "runtime/platform/window_list.h"

namespace mox {
namespace {
// Narrows a widget to the kinds a caller can handle. The As... widget checks go through Keep,
// which owns the reference it is given and either passes it on or releases it, so the caller must
// go on with the result. BarWidgetOf and the window lookups work on borrowed pointers and change
// no count.
constexpr int32_t kThisModule = kModWindows;

Ref<Widgit> Keep(Ref<Widgit> w, std::initializer_list<int32_t> kinds) {
  if (!w) return nullptr;
  for (int32_t k : kinds) {
    if (w->kind == k) return w;
  }
  w.Reset(MOX_HERE);
  return nullptr;
}

}  // namespace

// The same three kinds as AsDocWin below; a new content kind has to go into both lists.
bool IsContentKind(int32_t kind) { return kind == FourCC("DocX") || kind == FourCC("Imag") || kind == FourCC("TxtD"); }

Ref<Widgit> AsDocWin(Ref<Widgit> w) { return Keep(std::move(w), {FourCC("DocX"), FourCC("Imag"), FourCC("TxtD")}); }
Ref<Widgit> AsImagWin(Ref<Widgit> w) { return Keep(std::move(w), {FourCC("Imag")}); }
Ref<Widgit> AsTxtDWgt(Ref<Widgit> w) { return Keep(std::move(w), {FourCC("TxtD")}); }
Ref<Widgit> AsCtrlWgt(Ref<Widgit> w) {
  return Keep(std::move(w), {FourCC("Butn"), FourCC("RadB"), FourCC("CkBx"), FourCC("TabP"), FourCC("Fram"),
                             FourCC("Labl"), FourCC("Text")});
}
Ref<Widgit> AsMenuWgt(Ref<Widgit> w) { return Keep(std::move(w), {FourCC("Menu")}); }
Ref<Widgit> AsBarWgt(Ref<Widgit> w) { return Keep(std::move(w), {FourCC("ScrV"), FourCC("ScrH"), FourCC("PrgB")}); }

Widgit* BarWidgetOf(Widgit* widget) {
  auto is_bar = [](const Widgit* w) {
    return !IsNullRef(w) && (w->kind == FourCC("ScrV") || w->kind == FourCC("ScrH") || w->kind == FourCC("PrgB"));
  };
  if (is_bar(widget)) return widget;
  // Looks one level up only: a child of a 'ScrV' gives the bar, a grandchild gives null.
  if (!IsNullRef(widget) && is_bar(widget->parent)) return widget->parent;
  return nullptr;
}

WindInfo* AsWindow(const ObjectHeader* window_or_id) { return FindDocWindow(window_or_id); }
WindInfo* AsWindow2(const ObjectHeader* window_or_id) { return FindDocWindow(window_or_id); }

}  // namespace mox
