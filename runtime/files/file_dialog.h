// The open and save dialogs that give a file record.
#pragma once

#include <cstdint>

#include "runtime/files/file_rec.h"
#include "runtime/objects/ref.h"
#include "runtime/text/strings.h"

namespace mox {

// Shows the open (save 0) or save dialog (runtime/files/file_dialog_hook.h): the
// title ("MOX2V2m14" when none), the folder record's path to start in, the
// offered name, the filter (tab-separated, cut to 263 characters) and the
// default extension. The chosen path becomes a record without a handle
// (OpenInDir access 0x50 for a folder, else 0x40); null when cancelled. Logs
// "OpFiDlg '" + title + "' = '" + path + "'" or "OpFiDlg '" + title + "' -".
// Consumes the four strings.
FileRec* OpenFileDlg(Ref<Str> title, const FileRec* folder, Ref<Str> default_name, Ref<Str> filter,
                     Ref<Str> default_ext, int32_t save);

}  // namespace mox
