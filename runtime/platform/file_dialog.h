// The open and save file dialogs as the file layer shows them. They run on
// the calling thread (the platform dialog needs no GUI request), owned by the
// active window; the person answers through the answer script.
#pragma once

#include "runtime/file_rec.h"
#include "runtime/ref.h"
#include "runtime/strings.h"

namespace mox {

constexpr int32_t kMaxFilterLength = 263;
constexpr int32_t kMaxFileNameLength = 1039;

// Shows the dialog and returns the chosen path, null when cancelled. The
// filter is pairs of a description and its patterns, each ended by a TAB
// ("Mox Grammar:\t*.mox;*.txt\t"), at most 263 characters used; the default
// extension has no dot; the initial folder is the folder record's path when
// it is an open record with a path; a null title shows "MOX2V2m14". An open
// dialog takes only an existing file; a save dialog takes a name in an
// existing folder, an existing file there counting as confirmed. Afterwards
// the modifier word is stale. Logs "OpFiDlg '" title "' = '" path "'", or
// "OpFiDlg '" title "' -" on cancel. Consumes title, default_name, filter and
// default_ext.
Ref<Str> AskFileDialog(Ref<Str> title, const FileRec* folder, Ref<Str> default_name, Ref<Str> filter,
                       Ref<Str> default_ext, bool save);

}  // namespace mox
