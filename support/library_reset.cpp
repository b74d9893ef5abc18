#include "support/library_reset.h"

#include "grammar_lib/capacities.h"
#include "grammar_lib/checkpoint_text.h"
#include "grammar_lib/compile_lifecycle.h"
#include "grammar_lib/debug_channel.h"
#include "grammar_lib/global_values.h"
#include "grammar_lib/io_channels.h"
#include "grammar_lib/library_classes.h"
#include "grammar_lib/module_init.h"
#include "grammar_lib/scanner_hooks.h"
#include "grammar_lib/set_store.h"
#include "grammar_lib/token_match.h"
#include "grammar_lib/trace_controls.h"
#include "grammar_lib/abort_guard.h"
#include "grammar_lib/tree_valid.h"
#include "grammar_lib/tree_store.h"
#include "runtime/trace.h"

namespace mox {

void ResetLibraryState() {
  PopTraceTo(0);
  ClearDebugChannel();
  Debugging = 0;
  NoisyScan = 0;
  ResetLibraryStores();
  CompileState = 0;
  SetSetCapacity(kDefaultSetCells / kSetCapacityUnit);
  TreeSerialTestOff = false;
  SetTraceFlag = false;
  TreeTraceLevel = 0;
  Taken = 0;
  Gitoken.Reset();
  RunMe.Reset();
  fnsetdeftrace(2);
  SetCheckpointText(nullptr);
  SetInputRewind(nullptr);
  DriverStartPos = 0;
  LogPhase = -1;
  NextPollTime = 0;
  nuTrInt(0, -1);  // the predefined leaves
}

}  // namespace mox
