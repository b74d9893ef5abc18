// The open and save file dialogs of the window manager's callers, with the
// filters and default extensions of the program's file kinds. They run on
// the calling thread (OpenFileDlg, runtime/files/file_dialog.h), starting in the
// folder record given, else the default folder.
#pragma once

#include <cstdint>

#include "runtime/files/file_rec.h"
#include "runtime/objects/ref.h"
#include "runtime/text/strings.h"

namespace mox {

// The open dialog for a file kind: ".bml" binary Mox libraries, ".mox" Mox
// grammars, ".v2" and any fourth character Vell/2 sources, "TEXT" or ".txt"
// text files, "Data" or ".lxd" data; any other kind no filter. Afterwards a
// mouse press of the next two ticks does not reach a document. The chosen
// file as a record without handle, or null. Consumes the prompt.
FileRec* FileDialog(Ref<Str> prompt, FileRec* directory, int32_t kind);

// The save dialog offering the default name, filtered by its extension
// ("txt" or "lxd", any case); a three-letter extension is the default one.
// Consumes the prompt and the default name.
FileRec* SaveFileDialog(Ref<Str> prompt, FileRec* directory, Ref<Str> default_name);

}  // namespace mox
