/*
 * Runs the text question's dialog from opening to answer. On opening, the procedure empties
 * GooText into the controls and then lets " GooLok" go through the innermost GooLokForDialog, so
 * other threads can use the slot while the user thinks. The scripted answer is typed into the edit
 * field and confirmed by an OK command, taking the same path as a button press. The result travels
 * in two pieces: the dialog's end code and the AskAnswer slot, which the caller must empty
 * afterwards.
 */
#include "runtime/platform/ask_text_dialog.h"

#include <string>

#include "host/answers/answers.h"
#include "host/answers/ask_while_dispatching.h"
#include "host/display/controls.h"
#include "host/display/display.h"
#include "host/display/display_windows.h"
#include "host/display/messages.h"
#include "runtime/processes/named_locks.h"
#include "runtime/platform/ask_text.h"
#include "runtime/platform/gui_slots.h"
#include "runtime/platform/trace_ring.h"
#include "runtime/platform/window_list.h"

namespace mox {
namespace {

constexpr uint32_t kEditAutoScroll = 0x80;

// GUI thread only.
Str* AskAnswer = nullptr;
// The innermost living guard; null when no text dialog is being prepared.
GooLokForDialog* lock_for_dialog = nullptr;

// The slot is a raw pointer that owns one count. The old value is adopted into a local, so its
// count is dropped on return.
void SetAskAnswer(Ref<Str> answer) { Ref<Str> old = Ref<Str>::Adopt(std::exchange(AskAnswer, answer.Leak())); }

std::string TextOf(const Str* s) { return s != nullptr ? std::string(s->Chars(), s->Length()) : std::string(); }

host::MsgResult InitDialog(host::WindowHandle dialog) {
  QuestionParts parts = SplitQuestion(TakeGooText());
  std::string default_text = TextOf(parts.default_text.get());
  // Until OK replaces it, the slot holds the default, so its content counts only together with a
  // positive end code.
  SetAskAnswer(std::move(parts.default_text));
  host::WindowHandle edit = host::ChildWithId(dialog, kAnswerControl);
  host::SetWindowText(host::ChildWithId(dialog, kPromptControl), TextOf(parts.prompt.get()));
  host::SetWindowText(edit, default_text);
  // Must come after GooText has been taken: once the lock is free, another thread may put its own
  // question there.
  if (lock_for_dialog != nullptr) lock_for_dialog->Release();
  host::SetFocus(edit);
  // The whole default is selected, so typing replaces it.
  if (!default_text.empty()) host::SetEditSelection(edit, 0, static_cast<int32_t>(default_text.size()));
  SetWindowInFront(dialog);
  host::RaiseWindow(dialog);
  return 0;
}

host::MsgResult Command(host::WindowHandle dialog, int32_t id) {
  if (id == host::kDialogOk) {
    std::string text = host::WindowText(host::ChildWithId(dialog, kAnswerControl));
    // A text of 300 characters keeps its first 254; the end code below is computed from the
    // shortened text, so it matches the stored answer.
    if (text.size() > static_cast<size_t>(kMaxAnswerLength)) text.resize(kMaxAnswerLength);
    host::EndDialog(dialog, static_cast<host::MsgResult>(text.size()));
    SetAskAnswer(text.empty() ? nullptr : MakeStr(text.data(), static_cast<int32_t>(text.size()), 0));
  } else if (id == host::kDialogCancel) {
    host::EndDialog(dialog, -1);
  } else {
    return 0;
  }
  // Reached by both OK and Cancel; other commands returned above and leave the front window record
  // alone.
  SetWindowInFront(0);
  return 1;
}

}  // namespace

host::DialogTemplate AskTextDialogTemplate() {
  return host::DialogTemplate{
      host::kStylePopup | host::kStyleDialogFrame,
      40,
      80,
      259,
      63,
      "",
      {
          {"static", " ", kPromptControl, 0, 7, 7, 245, 12},
          {"edit", "", kAnswerControl, host::kStyleBorder | kEditAutoScroll, 7, 20, 245, 13},
          {"button", "OK", host::kDialogOk, host::kButtonDefaultPush, 202, 42, 50, 14},
          {"button", "Cancel", host::kDialogCancel, host::kButtonPush, 142, 42, 50, 14},
      }};
}

host::MsgResult AskTextDlgProc(host::WindowHandle dialog, uint32_t message, host::WParam p1, host::LParam) {
  TraceEvent(static_cast<int32_t>(0xD000 | (message & 0xFFF)));
  if (message == host::WM_INITDIALOG) return InitDialog(dialog);
  // The control's id is in the low 16 bits of p1; the rest is masked off.
  if (message == host::WM_COMMAND) return Command(dialog, static_cast<int32_t>(p1 & 0xFFFF));
  return 0;
}

Ref<Str> TakeAskAnswer() { return Ref<Str>::Adopt(std::exchange(AskAnswer, nullptr)); }

void AnswerTextDialog(host::WindowHandle dialog) {
  host::WindowHandle edit = host::ChildWithId(dialog, kAnswerControl);
  host::TextQuestion question{host::WindowText(host::ChildWithId(dialog, kPromptControl)), host::WindowText(edit)};
  std::string answer;
  host::AskWhileDispatching(dialog, [&] { answer = host::ProgramAnswerer().AskText(question); });
  // Messages are dispatched while the answer is awaited, so the dialog can end in the meantime;
  // its controls must not be touched then.
  if (!host::DialogRunning(dialog)) return;
  host::SetWindowText(edit, answer);
  // Sending the command, not ending the dialog here, applies the length limit and fills the answer
  // slot in Command.
  host::SendMessage(dialog, host::WM_COMMAND, static_cast<host::WParam>(host::kDialogOk),
                    static_cast<host::LParam>(host::ChildWithId(dialog, host::kDialogOk)));
}

// Guards nest like a stack: each remembers the one before it and the destructor puts that one
// back, so they must be destroyed in reverse order of creation.
GooLokForDialog::GooLokForDialog() : outer_(std::exchange(lock_for_dialog, this)) {}

// Does not release the lock; the owner must check released() first and call Release itself if no
// dialog did.
GooLokForDialog::~GooLokForDialog() { lock_for_dialog = outer_; }

// Later calls do nothing, so both the dialog and the owner may call it and the single take still
// gets a single release.
void GooLokForDialog::Release() {
  if (released_) return;
  released_ = true;
  ReleaseLock(NamedLock::kGooLok);
}

}  // namespace mox
