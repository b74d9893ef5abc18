// Puts the native dialogs to work: the run time's alerts and text questions
// (alert_hook.h, ask_text_hook.h) go to Alert and AskText from now on, the
// text question's dialog resource 129 is there, and every question the
// answer script answers also goes to the debug log.
#pragma once

namespace mox {

void InstallNativeDialogs();

}  // namespace mox
