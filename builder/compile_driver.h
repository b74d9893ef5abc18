// The compile driver: the one entry into compiling, which the program's main
// calls with mode 1 on the application thread. It reads the keys held at
// start, sets the builder's defaults, runs the mode (again when the library
// asks for a restart), saves the status window's place and beeps after a
// long run. Mode 1 compiles one grammar through the two objects main made
// (the scanner object's InitScan, the compiler object's MOXmain) and splits
// the generated program; with Caps Lock, Shift and Control alone it only
// splits, asking for the file.
#pragma once

#include <cstdint>

#include "runtime/files/file_rec.h"
#include "runtime/objects/ref.h"
#include "runtime/text/strings.h"

namespace mox {

// The modifier keys at start (1 Caps Lock, 2 Shift, 4 Control, 8 the
// application key, 16 Alt), and Caps Lock alone: the detailed logs of the
// C++ output and the library copies.
extern int32_t StartKeys;
extern int32_t CapsLockLog;
// Switches of the C++ output.
extern int32_t CfileLogOn;
extern int32_t FastReplaceOn;
extern int32_t CatBreaksOn;
// The folder every file of a build goes into while the driver runs (the
// destination root); null afterwards.
extern Ref<Str> DestFolder;
// The merged C++ file of a list build while it is open.
extern FileRec* MergedCpp;
// The last text TimelyPacify showed, and the second of its next update.
extern Ref<Str> LastStatusText;
extern int32_t NextTimely;

// Runs mode 1 (compile and split), 2 or 3 (a build from a list: not
// available yet, the run fails) or any other (compile only).
void DoMOXmain(int32_t mode);

// Shows the text (consumed) with the count in short form on the status
// line, at most once every two seconds; polls first.
void TimelyPacify(Ref<Str> text, int32_t count);

}  // namespace mox
