/*
 * Starts the compiler: main fills two globals and hands control to the compile driver, which comes
 * back through MOXmain to run the goal.
 */
#include "compiler/frontend/program_entry.h"

#include "builder/compile_driver.h"
#include "compiler/frontend/goal.h"
#include "compiler/frontend/scanner_object.h"
#include "grammar_lib/tables/token_match.h"
#include "runtime/trace/checkpoints.h"

namespace mox {
namespace {

constexpr int32_t kThisModule = kModCompiler;
constexpr int32_t kDataWords = 2;

}  // namespace

constinit const ClassBlock kTheMoxBlock{&kMoxgemBlock};

ClassRegistration<_theMOX_> RegTheMox;

_theMOX_::_theMOX_() { BecomeClass(kDataWords, kTheMoxCode, &kTheMoxBlock); }

int32_t _theMOX_::MOXmain() { return ntMOX2V2m14() ? 1 : 0; }

void main() {
  Checkpoints cp("main", MOX_HERE);
  // Both objects must be in place before DoMOXmain, since the driver reaches the goal through
  // them.
  RunMe = Ref<__Moxgem__>::Adopt(NewTheMox());
  Gitoken = Ref<__Getoken__>::Adopt(NewGoToken());
  cp.At(MOX_HERE);
  DoMOXmain(1);
}

}  // namespace mox
