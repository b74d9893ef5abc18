/*
 * Registers the text question's dialog template with the host, then points the alert,
 * text-question and file-dialog hooks at their native handlers, so the template is in place before
 * AskText can be reached.
 */
#include "runtime/platform/native_dialogs.h"

#include "host/answers/dialog_box.h"
#include "runtime/hooks/alert_hook.h"
#include "runtime/hooks/ask_text_hook.h"
#include "runtime/files/file_dialog_hook.h"
#include "runtime/platform/alert.h"
#include "runtime/platform/ask_text.h"
#include "runtime/platform/ask_text_dialog.h"
#include "runtime/platform/native_file_dialog.h"

namespace mox {

void InstallNativeDialogs() {
  host::SetDialogResource(kAskTextDialog, AskTextDialogTemplate());
  SetAlertHandler(&Alert);
  SetAskTextHandler(&AskText);
  SetFileDialogHandler(&NativeFileDialog);
}

}  // namespace mox
