/*
 * Shows a message box and turns the pressed button into an alert code. On the GUI thread, the
 * buttons word is decoded into a box style, and the call blocks in the host box between two trace
 * events. On another thread, the text goes into a shared slot and the other arguments go through
 * Gooy as a request. An atomic flag is set while the box is up.
 */
#include "runtime/platform/alert.h"

#include <atomic>

#include "host/answers/message_box.h"
#include "runtime/trace/checkpoints.h"
#include "runtime/files/debug_log_hook.h"
#include "runtime/processes/named_locks.h"
#include "runtime/text/str_codes.h"
#include "runtime/text/str_concat.h"
#include "runtime/format/form_int.h"
#include "runtime/platform/gooy.h"
#include "runtime/platform/gui_slots.h"
#include "runtime/platform/main_window.h"
#include "runtime/platform/modifier_keys.h"
#include "runtime/platform/trace_ring.h"
#include "runtime/platform/window_list.h"

namespace mox {
namespace {

constexpr int32_t kThisModule = kModRuntime;

std::atomic<bool> box_up{false};

// The button codes named by the buttons word, as bits 1 << code, and the
// default code (the field at bits 0-2, also when it names no button).
struct ButtonSet {
  uint32_t codes = 0;
  int32_t default_code = 0;
  bool Has(int32_t code) const { return (codes & (1u << code)) != 0; }
};

ButtonSet DecodeButtons(int32_t buttons) {
  ButtonSet set;
  if (buttons == 0) {
    set.codes = 1u << kAlertOk;
    return set;
  }
  // The low field comes last so that its code is the one left as the default: 0x21 tries code 2,
  // then 1, and leaves 1. A field out of range adds no button.
  for (int32_t shift : {8, 4, 0}) {
    int32_t code = (buttons >> shift) & 7;
    if (code >= kAlertOk && code <= kAlertYes) set.codes |= 1u << code;
    set.default_code = code;
  }
  return set;
}

uint32_t IconOf(int32_t kind) {
  if (kind == kKindQuestion) return host::kBoxIconQuestion;
  if (kind == kKindStop) return host::kBoxIconStop | host::kBoxTaskModal;
  if (kind == kKindBang) return host::kBoxIconExclamation;
  if (kind > kKindNone) return host::kBoxIconInformation;
  return 0;
}

int32_t AnswerOf(int32_t pressed) {
  switch (pressed) {
    case host::kIdOk: return kAlertOk;
    case host::kIdCancel: return kAlertCancel;
    case host::kIdYes: return kAlertYes;
    case host::kIdNo: return kAlertNo;
    default: return 0;
  }
}

std::string TextOf(const Str* text) { return text != nullptr ? std::string(text->Chars(), text->Length()) : ""; }

// "!" kind " " buttons " '" text "'"
void LogAlert(Ref<Str> text, int32_t kind, int32_t buttons) {
  Ref<Str> line = StrCatText(0, TextCatStr(0, "!", CodeToStr(kind)), " ");
  line = CatNum(std::move(line), buttons, MakeStr(" '", 0, 0));
  line = StrCatText(0, StrCat(0, std::move(line), std::move(text)), "'");
  WriteDebugLog(std::move(line));
}

}  // namespace

uint32_t AlertStyle(int32_t kind, int32_t buttons) {
  ButtonSet set = DecodeButtons(buttons);
  uint32_t style = host::kBoxOk;
  // The three-button set must be tested first, since it would also satisfy the Yes/No test below.
  // A set that matches no case stays a plain OK box.
  if (set.Has(kAlertCancel) && set.Has(kAlertNo) && set.Has(kAlertYes)) {
    style = host::kBoxYesNoCancel;
    if (set.default_code == kAlertCancel) style |= host::kBoxDefaultButton3;
    if (set.default_code == kAlertNo) style |= host::kBoxDefaultButton2;
  } else if (set.Has(kAlertOk) && set.Has(kAlertCancel)) {
    style = host::kBoxOkCancel;
    if (set.default_code == kAlertCancel) style |= host::kBoxDefaultButton2;
  } else if (set.Has(kAlertNo) && set.Has(kAlertYes)) {
    style = host::kBoxYesNo;
    if (set.default_code == kAlertNo) style |= host::kBoxDefaultButton2;
  }
  return style | IconOf(kind);
}

int32_t Alert(Ref<Str> text, int32_t kind, int32_t buttons) {
  Checkpoints cp("Alert", MOX_HERE);
  if (!OnGuiThread()) {
    // The lock is taken before the shared text slot is filled; when the request is handled, this
    // thread returns without releasing it.
    TakeLock(NamedLock::kGooLok);
    SetGooText(std::move(text));
    bool handled = false;
    int32_t answer = Gooy(kRequestAlert, FourCC("MsBx"), kind, 0, buttons, &handled);
    if (handled) return answer;
    // Nobody took the request: the text and the lock are still ours.
    TakeGooText();
    ReleaseLock(NamedLock::kGooLok);
    return 0;
  }
  cp.At(MOX_HERE);
  // LogAlert consumes its reference and the box still needs the text, so it gets a second one.
  if (DebugLogOpen()) LogAlert(text.Share(), kind, buttons);
  host::MessageBoxParams box{MainWindowHandle(), TextOf(text.get()), AlertCaption(), AlertStyle(kind, buttons), kind};
  SetModifiersStale();
  box_up.store(true);
  TraceEvent(0xDBFF);
  int32_t pressed = host::MessageBox(box);
  // Only the low byte of the result is traced: 6 becomes 0xDB06.
  TraceEvent(0xDB00 | (pressed & 0xFF));
  box_up.store(false);
  SetWindowInFront(0);
  return AnswerOf(pressed);
}

bool MessageBoxUp() { return box_up.load(); }

}  // namespace mox
