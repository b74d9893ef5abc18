// Puts the native dialogs to work: the run time's alerts, text questions and
// file dialogs (alert_hook.h, ask_text_hook.h, file_dialog_hook.h) go to
// Alert, AskText and NativeFileDialog from now on, and the text question's
// dialog resource 129 is there. (The answer script's questions reach the
// debug log through the log itself, runtime/files/debug_log.h.)
#pragma once

namespace mox {

void InstallNativeDialogs();

}  // namespace mox
