// Where the compiler's own code starts: the program's main routine, which
// the application process runs, and the compiler object through which the
// compile driver reaches the goal.
#pragma once

#include <cstdint>

#include "grammar_lib/compile/library_classes.h"
#include "runtime/objects/class_registry.h"

namespace mox {

constexpr int32_t kTheMoxCode = 68;
extern const ClassBlock kTheMoxBlock;

// The compiler object: slot 2 runs the goal and answers its result.
class _theMOX_ : public __Moxgem__ {
 public:
  _theMOX_();
  int32_t MOXmain() override;
};

// The factory (null when memory runs out) and the typed deleter.
inline _theMOX_* NewTheMox() { return NewClassObj<_theMOX_>(); }
inline constexpr ClassReg::Deleter DelTheMox = &TypedDeleter<_theMOX_>;

// RunMe := a new compiler object and Gitoken := a new scanner object (the
// previous ones released), then the compile driver in mode 1 under the
// checkpoint "main".
void main();

}  // namespace mox
