// The text question's dialog: resource 129 with a prompt, an edit field, OK
// and Cancel, its dialog procedure, and the person who answers it (the
// program's answer script, host/answers/answers.h).
#pragma once

#include <cstdint>

#include "host/answers/dialog_box.h"
#include "runtime/objects/ref.h"
#include "runtime/text/strings.h"

namespace mox {

constexpr int32_t kAskTextDialog = 129;
constexpr int32_t kPromptControl = 1002;
constexpr int32_t kAnswerControl = 1000;
constexpr int32_t kMaxAnswerLength = 254;

// Resource 129, in dialog units: a popup with a modal frame at 40,80, 259 by
// 63; the prompt (static 1002) at 7,7, 245 by 12; the edit field 1000 at 7,20,
// 245 by 13, scrolling sideways; the default push button 1 "OK" at 202,42 and
// the push button 2 "Cancel" at 142,42, both 50 by 14.
host::DialogTemplate AskTextDialogTemplate();

// WM_INITDIALOG: the default's first line becomes AskAnswer and the edit
// field's text (selected), the rest of GooText the prompt; GooText is left
// empty and " GooLok" is let go (see GooLokForDialog); the dialog comes to
// the front. OK ends the dialog with the length of the text (at most 254
// characters), which becomes AskAnswer; Cancel ends it with -1. Every message
// goes into the trace ring as 0xD000 | (message & 0xFFF).
host::MsgResult AskTextDlgProc(host::WindowHandle dialog, uint32_t message, host::WParam p1, host::LParam p2);

// The dialog's answer slot, emptied.
Ref<Str> TakeAskAnswer();

// The person at the dialog: the answer script answers the prompt shown,
// offering the edit field's text; the answer goes into the edit field and OK
// is pressed (unless the dialog ended meanwhile).
void AnswerTextDialog(host::WindowHandle dialog);

// While it lives, " GooLok" is held for the next text dialog, which lets it
// go once it has read its texts (the first WM_INITDIALOG only). GUI thread.
class GooLokForDialog {
 public:
  GooLokForDialog();
  ~GooLokForDialog();
  GooLokForDialog(const GooLokForDialog&) = delete;
  GooLokForDialog& operator=(const GooLokForDialog&) = delete;

  // Whether a dialog let the lock go.
  bool released() const { return released_; }
  // Lets the lock go unless that happened already.
  void Release();

 private:
  bool released_ = false;
  GooLokForDialog* outer_;
};

}  // namespace mox
