// The compile driver: the one entry into compiling, which the program's main
// calls with mode 1 on the application thread. Mode 1 compiles one grammar
// through the two objects main made (the scanner object's slot 2 starts the
// scanner, the compiler object's slot 2 runs the goal), writes the verdict
// into the debug channel, ends the compile and resets the library.
#pragma once

#include <cstdint>

namespace mox {

// Mode 1 compiles a ".mox" grammar; a scanner start or goal that answers
// false, and a missing compiler object, make the compile "Failed".
void DoMOXmain(int32_t mode);

}  // namespace mox
