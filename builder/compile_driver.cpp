#include "builder/compile_driver.h"

#include "grammar_lib/channel_open.h"
#include "grammar_lib/compile_lifecycle.h"
#include "grammar_lib/debug_channel.h"
#include "grammar_lib/module_init.h"
#include "grammar_lib/token_match.h"
#include "runtime/checkpoints.h"
#include "runtime/strings.h"

namespace mox {
namespace {

constexpr int32_t kThisModule = kModBuilder;

// Mode 1: begin, start the scanner, run the goal, end.
void DoSplit() {
  Checkpoints cp("DoSplit", MOX_HERE);
  ExpectedInputSuffix = MakeStr(".mox", 0, 0);
  cp.At(MOX_HERE);
  if (MoxBegin() != 0) {
    cp.At(MOX_HERE);
    if (Gitoken && Gitoken->InitScan() == 0) {
      MarkCompileFailed();
    } else if (RunMe && RunMe->MOXmain() != 0) {
      cp.At(MOX_HERE);
      sWriteS(MakeStr("Success", 0, 0));
      MoxEnd();
    } else {
      cp.At(MOX_HERE);
      MarkCompileFailed();
      sWriteS(MakeStr("Failed", 0, 0));
    }
  }
  cp.At(MOX_HERE);
  if (CompileState > 0) MoxEnd();
}

}  // namespace

void DoMOXmain(int32_t mode) {
  Checkpoints cp("DoMOXmain", MOX_HERE);
  if (mode == 1) DoSplit();
  cp.At(MOX_HERE);
  ModuleInitialization(7);
}

}  // namespace mox
