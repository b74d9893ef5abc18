// The library file of the compile: a path kept in the registry value
// "LibryFile" (or "NewLibFile" when a new library is asked for), in text
// (".txt") or binary (".bml") form.
#pragma once

#include <cstdint>

#include "runtime/objects/ref.h"
#include "runtime/text/strings.h"

namespace mox {

// The library path (null: not known yet); Abortit drops it.
extern Ref<Str> LibraryPath;
// 1: the binary form (".bml"); 0: the text form (".txt").
extern int32_t BinaryLibrary;

// Finds the library path: the registry value ("NewLibFile" when new is not
// 0, else "LibryFile"), its ending corrected to the form in use (then kept
// only when that file opens), else the open dialog "Use Libry file:". A
// corrected or chosen path is stored in "LibryFile". 0 when the path is set,
// 1 when the dialog was cancelled.
int32_t GetLibryFile(int32_t new_library);

}  // namespace mox
