// The open and save dialogs as the compile asks for files: an open dialog
// by file kind and a save dialog by default name, each choosing its filter
// and default extension, shown through the run time's file dialog
// (runtime/file_dialog.h). The result is a file record without a handle for
// the chosen path, or null when cancelled.
#pragma once

#include <cstdint>

#include "runtime/file_rec.h"
#include "runtime/ref.h"
#include "runtime/strings.h"

namespace mox {

// Filters by kind: ".bml" binary Mox library, ".mox" Mox grammar, ".v2"
// and any fourth character Vell/2, "TEXT" or ".txt" text files, "Data" or
// ".lxd" data; any other kind none. Consumes the prompt.
FileRec* FileDialog(Ref<Str> prompt, int32_t kind);

// The filter by the default name's extension ("txt" text files, "lxd"
// data, else none); the default extension is that extension when it has
// three characters. Consumes both strings.
FileRec* SaveFileDialog(Ref<Str> prompt, Ref<Str> default_name);

}  // namespace mox
