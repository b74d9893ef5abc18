// The open and save dialogs belong to the window system above the run time;
// it may install its dialog here at start-up. Until then, and in a headless
// run, the program's answer script answers (host::ProgramAnswerer: the
// command line's script, the terminal, else a cancel).
#pragma once

#include <cstdint>

#include "runtime/objects/ref.h"
#include "runtime/text/strings.h"

namespace mox {

struct FileDialogRequest {
  const Str* title;         // never empty
  const Str* folder;        // the folder to start in; null for the dialog's choice
  const Str* default_name;  // the name the dialog offers; may be null
  const Str* filter;        // "Name:\t*.ext;*.ext\t..." pairs split by tabs, at most 263 characters; may be null
  const Str* default_ext;   // appended to a name typed without one; may be null
  bool save;                // save: asks before overwriting; open: only an existing file
};

// The chosen path, or null when the dialog was cancelled. A dialog marks the
// modifier-key state stale when it closes, as every dialog does.
using FileDialogFn = Ref<Str> (*)(const FileDialogRequest& request);

// Installs the dialog; null restores the stand-in.
void SetFileDialogHandler(FileDialogFn handler);

Ref<Str> RunFileDialog(const FileDialogRequest& request);

}  // namespace mox
