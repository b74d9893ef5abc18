// Scroll ranges of document windows and their native bars.
#include "window/drawing/scroll_ranges.h"

#include <algorithm>

#include "host/display/display_types.h"
#include "host/display/display_windows.h"
#include "runtime/files/debug_log_hook.h"
#include "runtime/format/log_line.h"
#include "runtime/format/log_time.h"
#include "runtime/objects/int32.h"
#include "runtime/platform/window_manager_hooks.h"
#include "runtime/trace/checkpoints.h"
#include "window/state/small_routines.h"
#include "window/widgets/widget_classes.h"
#include "window/widgets/widgets.h"
#include "window/windows/call_forwarding.h"

namespace mox {
namespace {
// Keeps scroll bar widgets in step with the size of the content they scroll. AdjImgScro checks the
// content and finds its bars, then AdjustVertical and AdjustHorizontal work out page, range and
// position, using PagePair for the page. When something differs, or the bar's forcing flag is set,
// the numbers are stored in the bar widget first, since UpWinScroBar reads them from there to set
// the native bar. The call-back object and the log come last and are given the old numbers.
constexpr int32_t kThisModule = kModWindows;

constexpr int32_t kBarRoom = 16;  // the other bar's room in pixels; also what a shown bar takes

// n pixels in units of u: by a shift for 16, as they are for 1.
int32_t InUnits(int32_t n, int32_t u) { return u == 16 ? n >> 4 : u == 1 ? n : n / u; }

// The class is checked before the cast; callers take null to mean that there is no such bar.
Dial* AsDial(Widgit* w) { return !IsNullRef(w) && IsA(w, &kDialBlock) ? static_cast<Dial*>(w) : nullptr; }

// Old value << 16 | old maximum when the maximum changed, else 0.
int32_t OldValueWord(int32_t old_value, int32_t old_maximum, int32_t maximum) {
  // An old value of 12 with an old maximum of 80 gives 0x000C0050.
  return maximum != old_maximum ? ShiftLeft(old_value, 16) | (old_maximum & 0xFFFF) : 0;
}

void TellCallBack(WindInfo* window, Widgit* content, int32_t direction, int32_t word) {
  // The word goes out by address of a local copy, so anything written to it by the call is
  // dropped.
  WgtCallFwd(3, window, content, direction, &word);
}

// A copy of a bar's numbers, taken before the bar is changed so that old and new can be compared
// and logged.
struct BarNumbers {
  int32_t value, minimum, maximum, page;
};
BarNumbers NumbersOf(const Dial* bar) { return {bar->position, bar->minimum, bar->maximum, bar->page_step}; }

void LogChange(const char* first, Str* label, const Widgit* content, int32_t total, const BarNumbers& was,
               const BarNumbers& now) {
  if (!DebugLogOpen()) return;
  LogLine line(first);
  // The label is only borrowed here, so the line gets a reference of its own.
  if (label != nullptr) line.Text(Ref<Str>::Retain(label));
  line.Text(WgtPath(MakeStr(" ", 0, 0), content, MakeStr(" ", 0, 0))).Int(total);
  // Writes value/minimum..maximum/page twice, for example "5/0..80/20 > 5/0..60/40".
  for (const BarNumbers* n : {&was, &now}) {
    line.Text(n == &was ? " " : " > ").Int(n->value).Text("/").Int(n->minimum).Text("..").Int(n->maximum)
        .Text("/").Int(n->page);
  }
  line.Text(LogTimeStamp()).Write();
}

// The bar's forcing flag, cleared.
bool TakeForced(Dial* bar) {
  bool forced = (bar->flags & kBarForceUpdate) != 0;
  bar->flags &= ~kBarForceUpdate;
  return forced;
}

void AdjustVertical(Str* label, FormDoc* content, WindInfo* window, Dial* bar, bool no_bar) {
  int32_t kind = content->kind;
  // At least 1, because the unit is used as a divisor.
  int32_t unit = std::max(content->line_height, 1);
  int32_t total = 0;
  if (kind == FourCC("TxtD")) {
    const RefArray* lines = static_cast<BigTextEd*>(content)->lines;
    total = IsNullRef(lines) ? 0 : lines->Size();
  } else {
    total = InUnits(content->drawn_height, unit);
  }
  bool forced = TakeForced(bar);
  BarNumbers was = NumbersOf(bar);
  // Takes the page step, the low half of the pair, not the count of visible units in the high
  // half.
  int32_t page = PagePair(content, 0, no_bar ? 1 : 0, unit) & 0xFFFF;
  // With 100 lines and a page of 22 the maximum is 78. Content shorter than a page gives an empty
  // range at the minimum, not a negative one.
  int32_t maximum = std::max(WrapSub(total, page), was.minimum);
  int32_t value = std::max(std::min(was.value, maximum), was.minimum);
  if (!forced && page == was.page && value == was.value && maximum == was.maximum) return;
  bar->page_step = page;
  bar->maximum = maximum;
  bar->position = value;
  // The bar already holds its new numbers here, because the push may resize the window and lead to
  // another pass over the same bar.
  UpWinScroBar(bar, 0, 0);
  if (kind == FourCC("TxtD") || kind == FourCC("Imag")) {
    TellCallBack(window, content, 0, OldValueWord(was.value, was.maximum, maximum));
  }
  LogChange("% AjImSc ", label, content, total, was, NumbersOf(bar));
}

void AdjustHorizontal(Str* label, FormDoc* content, WindInfo* window, Dial* bar) {
  int32_t kind = content->kind;
  int32_t unit = 1;
  int32_t total = 0;
  if (kind == FourCC("TxtD")) {
    // The total stays 0 for this kind, so the range computed below ends up as 0..0.
    unit = 32;
  } else if (kind == FourCC("Imag")) {
    auto* image = static_cast<ShoImage*>(content);
    unit = std::max(image->h_step, 1);
    uint32_t origin = static_cast<uint32_t>(image->image_origin);
    // An origin in this range carries the total in its low 16 bits, already in units: 0x80000280
    // gives 640. The compare is unsigned because such values are negative as int32_t.
    total = origin >= 0x80000000u && origin <= 0x8000FFFFu ? static_cast<int32_t>(origin & 0xFFFF)
                                                           : InUnits(content->drawn_width, unit);
  } else {
    total = InUnits(content->drawn_width, unit);
  }
  bool forced = TakeForced(bar);
  BarNumbers was = NumbersOf(bar);
  int32_t pair = PagePair(content, 1, 0, unit);
  int32_t visible = pair >> 16, page = pair & 0xFFFF;
  int32_t provisional = std::max(WrapSub(total, visible), 0);
  int32_t minimum = was.minimum;
  // A negative minimum is kept only while the maximum stays at least one page. With provisional
  // 50, page 10 and minimum -45 the maximum would be 5, so the minimum moves to -40 and the
  // maximum becomes 10.
  if (minimum > 0) {
    minimum = 0;
  } else if (minimum < 0 && WrapAdd(provisional, minimum) < page) {
    minimum = std::min(WrapSub(page, provisional), 0);
  }
  int32_t maximum = WrapAdd(provisional, minimum);
  // A bar at its old maximum follows the new one: 30 of 30 becomes 50 of 50, while 20 of 30 stays
  // at 20. The minimum is tested first, so a bar whose old range was 0..0 stays at 0 when the
  // range grows.
  int32_t value = minimum >= was.value       ? minimum
                  : was.value == was.maximum ? maximum
                                             : std::min(was.value, maximum);
  value = std::max(value, minimum);
  if (!forced && page == was.page && minimum == was.minimum && maximum == was.maximum && value == was.value) return;
  bar->page_step = page;
  bar->maximum = maximum;
  bar->position = value;
  bar->minimum = minimum;
  UpWinScroBar(bar, 1, 0);
  if (kind == FourCC("Imag")) TellCallBack(window, content, 1, OldValueWord(was.value, was.maximum, maximum));
  LogChange("+ AjImSc ", label, content, total, was, NumbersOf(bar));
}

}  // namespace

int32_t PagePair(const Widgit* content, int32_t horizontal, int32_t no_bar, int32_t unit) {
  if (IsNullRef(content)) return 0;
  if (unit <= 0) unit = 16;
  int32_t span = horizontal != 0 ? WrapSub(content->right, content->left) : WrapSub(content->bottom, content->top);
  // Rounds a partly visible unit up before the other bar's room is taken off. A span of 400 with
  // unit 16 gives 415, less 16 is 399, hence 24 units.
  int32_t b = WrapSub(WrapAdd(span, unit), 1);
  if (no_bar == 0) b = WrapSub(b, kBarRoom);
  // Never below 1, so a collapsed widget still has a page to scroll by.
  int32_t k = std::max(InUnits(b, unit), 1);
  if (k < 6) return ShiftLeft(k, 16) | k;
  // A step shorter than the view keeps some of the old content in sight: 24 units step by 22 with
  // unit 16, but by 23 with unit 32.
  int32_t step = unit <= 16 && k > 15 ? k - 2 : k - 1;
  return ShiftLeft(k, 16) | (step & 0xFFFF);
}

int32_t PagePairOf(Ref<Widgit> content, int32_t horizontal, int32_t no_bar, int32_t unit) {
  return PagePair(content.get(), horizontal, no_bar, unit);
}

void AdjImgScro(Ref<Str> label, Widgit* content, WindInfo* window) {
  Checkpoints cp("AdjImgScro", MOX_HERE);
  if (IsNullRef(content) || !IsA(content, &kFormDocBlock)) return;
  int32_t kind = content->kind;
  if (kind != FourCC("Imag") && kind != FourCC("TxtD") && kind != FourCC("DocX")) return;
  // The adjusting routines cast by kind alone, so the class has to match the kind before they run.
  if ((kind == FourCC("Imag") && !IsA(content, &kShoImageBlock)) ||
      (kind == FourCC("TxtD") && !IsA(content, &kBigTextEdBlock))) {
    return;
  }
  Dial* vertical = AsDial(content->first_child);
  if (vertical == nullptr) return;
  Dial* horizontal = AsDial(vertical->next_sibling);
  auto* doc = static_cast<FormDoc*>(content);
  // A negative flag word means that bit 31 is set; the bars then keep their numbers.
  if (kind == FourCC("TxtD") && content->flags < 0) {
    if (DebugLogOpen()) {
      LogLine line("% AjImSc ");
      if (label) line.Text(label.Share());
      line.Text(WgtPath(MakeStr(" ", 0, 0), content, MakeStr(" flags ", 0, 0))).Int(content->flags)
          .Text(LogTimeStamp()).Write();
    }
    return;
  }
  // An 'Imag' gives up the other bar's room even without a horizontal bar, and a 'DocX' does not
  // even with one.
  bool no_bar = kind == FourCC("DocX") || (kind == FourCC("TxtD") && horizontal == nullptr);
  AdjustVertical(label.get(), doc, window, vertical, no_bar);
  if (horizontal != nullptr) AdjustHorizontal(label.get(), doc, window, horizontal);
}

void UpWinScroBar(Widgit* bar_widget, int32_t horizontal, int32_t mode) {
  Checkpoints cp("UpWinScroBar", MOX_HERE);
  Dial* bar = AsDial(bar_widget);
  if (bar == nullptr || IsNullRef(bar->window)) return;
  NativeHandle handle = bar->window->handle;
  int32_t native = horizontal != 0 ? host::kHorizontalBar : host::kVerticalBar;
  bool was_shown = (bar->flags & kWgtVisible) != 0;
  int32_t maximum = bar->maximum;
  bool show = bar->minimum < maximum;
  // Only the local maximum is raised: a bar with 0..0 is pushed as 0..1 while the widget keeps
  // 0..0. A negative mode skips this and lets the bar disappear.
  if (!show && horizontal == 0 && was_shown && mode >= 0) {
    show = true;
    maximum = WrapAdd(bar->minimum, 1);
  }
  // The flag follows first: the native changes resize the client, and a
  // push that the resize leads to must see the bar as it is going to be.
  if (show != was_shown) bar->flags ^= kWgtVisible;
  host::SetScrollRange(handle, native, bar->minimum, maximum);
  host::SetScrollPosition(handle, native, bar->position);
  host::ShowScrollBar(handle, native, show);
  if (show == was_shown) return;
  int32_t grow = show ? kBarRoom : -kBarRoom;
  // A horizontal bar changes the height, in the high half, and a vertical one the width, in the
  // low half. The mask keeps the sign bits of -16 out of the height.
  Rectify_MyWin(handle, horizontal != 0 ? ShiftLeft(grow, 16) : grow & 0xFFFF);
}

}  // namespace mox
