// The progress dialog.
#include "window/widgets/progress_dialog.h"

#include <atomic>
#include <string>
#include <utility>

#include "runtime/trace/checkpoints.h"
#include "runtime/files/debug_log_hook.h"
#include "runtime/objects/int32.h"
#include "runtime/format/log_line.h"
#include "runtime/format/log_text.h"
#include "runtime/platform/gui_state.h"
#include "runtime/platform/window_props.h"
#include "runtime/processes/process_list.h"
#include "runtime/text/str_compare.h"
#include "runtime/text/str_concat.h"
#include "window/windows/closing.h"
#include "window/windows/kind_checks.h"
#include "window/events/senders.h"
#include "window/windows/stack_rect.h"
#include "window/widgets/widget_classes.h"
#include "window/widgets/widget_find.h"
#include "window/widgets/widgets.h"
#include "window/windows/window_handlers.h"

namespace mox {
namespace {
// Keeps one progress dialog that callers open, update and hide through plain functions.
// NewProgress builds it through MakeDialog, stores it in dialog_window and on later calls resets
// the same window, while ProgressMsg and ProgressBar look the bar and label up again by id at each
// update. Both answer null once the dialog is no longer visible, so a caller has to test the
// result to notice a cancel. EndProgress hides the window and leaves dialog_window set for the
// next run.
constexpr int32_t kThisModule = kModWindows;

constexpr int32_t kDialogHeight = 64;
constexpr int32_t kDialogWidth = 320;
constexpr int32_t kDialogFlags = 0x20002004;
constexpr int32_t kCancelFlags = 0x2000C009;
constexpr int32_t kPropOwnerCode = 15;
constexpr int32_t kPropCounter = 16;
constexpr int32_t kLabelPadding = 72;
constexpr int32_t kBlankTitle = 48;
constexpr int32_t kLogTextChars = 44;

// Set only after MakeDialog has succeeded, so a half-made dialog is not found here.
// ResetProgressDialog clears the pointer without closing the window.
std::atomic<WindInfo*> dialog_window{nullptr};

Dial* BarOf(const WindInfo* dialog) {
  // The id alone does not prove the type, so the class block is tested before the cast; a widget
  // of another class gives null.
  Widgit* w = FindThisWgt(FourCC("PrgB"), nullptr, dialog);
  return IsA(w, &kDialBlock) ? static_cast<Dial*>(w) : nullptr;
}

Widgit* LabelOf(const WindInfo* dialog) {
  Ref<Widgit> label = AsCtrlWgt(Ref<Widgit>::Retain(FindThisWgt(FourCC("Labl"), nullptr, dialog)));
  return label.get();  // still held by the dialog's tree
}

void InvalWidget(WindInfo* dialog, const Widgit* w) {
  if (w == nullptr) return;
  StackRect r(w->top, w->left, w->bottom, w->right);
  InvalRect(dialog, &r);
}

Ref<Str> Blanks(int32_t n) { return MakeStr(std::string(static_cast<size_t>(n), ' ').c_str(), n, 0); }

// The dialog's three widgets; null (and the dialog closed) when the button
// or the bar cannot be made.
WindInfo* MakeDialog(Ref<Str> title) {
  // The size is packed as height << 16 | width. On a screen 1024 wide and 768 high, top is 768 / 4
  // = 192 and left is 512 - 160 = 352, which centres the dialog horizontally.
  int32_t screen = GetWinSize(nullptr);
  int32_t top = (screen >> 16) / 4;
  int32_t left = (screen & 0xFFFF) / 2 - kDialogWidth / 2;
  StackRect bounds(top, left, top + kDialogHeight, left + kDialogWidth);
  WindInfo* dialog = NewWindowReq(FourCC("Dlog"), &bounds, title.Share());
  if (dialog == nullptr) return nullptr;
  SetWinData(dialog, kSysProcessCode, kPropOwnerCode);
  SetWindID(dialog, FourCC("PrgB"));
  SetWindFlags(dialog, kDialogFlags);
  StackRect button_bounds(28, 252, 48, 304);
  Ref<Widgit> button = InitWidgit(dialog, FourCC("Butn"), &button_bounds, MakeStr("Cancel", 0, 0), nullptr);
  if (!button) return CloseWinNull(dialog);
  // With -1 as the clear mask SetWgtFlags drops every old bit, so the button ends up with exactly
  // kCancelFlags.
  SetWgtFlags(button.get(), kCancelFlags, -1);
  StackRect label_bounds(32, 8, 48, 248);
  // A missing label is tolerated: LabelOf then gives null and the callers skip it. The id is
  // overwritten because InitWidgit numbers widgets from the window's counter, while LabelOf looks
  // for 'Labl'.
  if (Ref<Widgit> label = InitWidgit(dialog, FourCC("Labl"), &label_bounds, std::move(title), nullptr)) {
    label->id = FourCC("Labl");
  }
  StackRect bar_bounds(12, 16, 24, 304);
  Ref<Widgit> bar = InitWidgit(dialog, FourCC("PrgB"), &bar_bounds, nullptr, nullptr);
  if (!bar) return CloseWinNull(dialog);
  bar->id = FourCC("PrgB");
  SetWgtFlags(bar.get(), kWgtVisible, -1);
  static_cast<Dial*>(bar.get())->minimum = 0;
  // Must follow the last InitWidgit, since each one advances the window's counter and would
  // replace the mark.
  SetWinData(dialog, FourCC("PrgB"), kPropCounter);
  return dialog;
}

}  // namespace

WindInfo* NewProgress(int32_t maximum, Ref<Str> title) {
  Checkpoints cp("NewProgress", MOX_HERE);
  WindInfo* dialog = dialog_window.load();
  Dial* bar = nullptr;
  Widgit* label = nullptr;
  if (dialog != nullptr) {
    label = LabelOf(dialog);
    bar = BarOf(dialog);
    if (bar == nullptr) return nullptr;
    if (label != nullptr) {
      // Shared, because SetWindowTitle still consumes the title below; without a title the label
      // gets 48 blanks.
      Ref<Str> text = title ? title.Share() : Blanks(kBlankTitle);
      Ref<Str>::Adopt(std::exchange(label->text, text.Leak())).Reset(MOX_HERE);
      ReqDraw(Ref<Widgit>::Retain(label));
    }
    SetWindowTitle(dialog, std::move(title));
  } else {
    cp.At(MOX_HERE);
    if (!title) title = MakeStr("Progress...", 0, 0);
    dialog = MakeDialog(std::move(title));
    if (dialog == nullptr) return nullptr;
    dialog_window.store(dialog);
    label = LabelOf(dialog);
    bar = BarOf(dialog);
  }
  cp.At(MOX_HERE);
  bar->maximum = maximum;
  // Written straight into the record, as ProgressBar refuses a hidden dialog and this one is shown
  // only in the next step.
  bar->position = 0;
  ShowWindow(dialog);
  Gui().topmost.store(dialog->handle);
  InvalWidget(dialog, bar);
  InvalWidget(dialog, label);
  return dialog;
}

WindInfo* ProgressMsg(WindInfo* dialog, int32_t value, Ref<Str> text) {
  Checkpoints cp("ProgressMsg", MOX_HERE);
  if (IsNullRef(dialog)) return nullptr;
  Widgit* label = LabelOf(dialog);
  Dial* bar = BarOf(dialog);
  if (DebugLogOpen()) {
    LogLine("{ProgMs} ")
        .Text(bar != nullptr ? "true" : "false")
        .Text(" ")
        .Text(label != nullptr ? "true" : "false")
        .Text(" ")
        .Int(dialog->flags)
        .Text(" ")
        .Int(value)
        .Text(" '")
        .Text(ShowText(nullptr, text.Share(), kLogTextChars, nullptr))
        .Text("'")
        .Write();
  }
  // The bar goes first: its null answer means hidden or without a bar, and the label is then left
  // alone.
  if (ProgressBar(dialog, value) == nullptr) return nullptr;
  if (label != nullptr) {
    // The label stores the padded text, so the comparison needs the padded form too; the bare text
    // would differ at each call and force a redraw.
    Ref<Str> padded = StrCat(0, std::move(text), Blanks(kLabelPadding));
    if (StrCompare(padded.Share(), Ref<Str>::Retain(label->text)) != 0) {
      Ref<Str>::Adopt(std::exchange(label->text, padded.Leak())).Reset(MOX_HERE);
      ReqDraw(Ref<Widgit>::Retain(label));
    }
  }
  return dialog;
}

WindInfo* ProgressBar(WindInfo* dialog, int32_t value) {
  if (IsNullRef(dialog)) return nullptr;
  Dial* bar = BarOf(dialog);
  if (bar == nullptr || (dialog->flags & kWinVisible) == 0) return nullptr;
  if (value != bar->position) {
    bar->position = value;
    InvalWidget(dialog, bar);
  }
  return dialog;
}

void EndProgress(WindInfo* dialog) {
  HideWindow(dialog);
  Gui().topmost.store(0);
}

int32_t ProgBarScale(WindInfo* window, int32_t n) {
  Dial* bar = IsNullRef(window) ? nullptr : BarOf(window);
  if (bar == nullptr || bar->maximum <= 0) return 0;
  if (bar->position >= bar->maximum) return n;
  int64_t m = bar->maximum;
  // The product is formed in 64 bits because n * position can exceed 32, and m / 2 does the
  // rounding: n = 100 at position 2 of 3 gives (200 + 1) / 3 = 67.
  return static_cast<int32_t>((static_cast<int64_t>(n) * bar->position + m / 2) / m);
}

WindInfo* ProgressDialog() { return dialog_window.load(); }

void ResetProgressDialog() { dialog_window.store(nullptr); }

}  // namespace mox
