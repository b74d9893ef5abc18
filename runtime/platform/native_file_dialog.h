// The platform's open and save dialogs behind OpenFileDlg
// (runtime/files/file_dialog_hook.h). They run on the calling thread (the platform
// dialog needs no GUI request), owned by the active window, and the person
// answers through the answer script: an open dialog takes only an existing
// file, a save dialog a name in an existing folder (an existing file there
// counts as confirmed).
#pragma once

#include "runtime/files/file_dialog_hook.h"
#include "runtime/objects/ref.h"
#include "runtime/text/strings.h"

namespace mox {

// The chosen path, null when cancelled; the modifier word is stale afterwards.
Ref<Str> NativeFileDialog(const FileDialogRequest& request);

}  // namespace mox
