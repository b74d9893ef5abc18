// Puts the native dialogs to work: the run time's alerts, text questions and
// file dialogs (alert_hook.h, ask_text_hook.h, file_dialog_hook.h) go to
// Alert, AskText and NativeFileDialog from now on, the text question's dialog
// resource 129 is there, and every question the answer script answers also
// goes to the debug log.
#pragma once

namespace mox {

void InstallNativeDialogs();

}  // namespace mox
