/*
 * Puts global state of the grammar library back to fixed start values, partly by direct assignment
 * and partly through setters and reset calls. The single function runs straight through without
 * conditions or a result, emptying the stores before it rebuilds what a compile expects there.
 */
#include "support/library_reset.h"

#include "grammar_lib/trees/capacities.h"
#include "grammar_lib/compile/checkpoint_text.h"
#include "grammar_lib/compile/compile_lifecycle.h"
#include "grammar_lib/compile/compile_options.h"
#include "grammar_lib/channels/debug_channel.h"
#include "grammar_lib/compile/global_values.h"
#include "grammar_lib/channels/io_channels.h"
#include "grammar_lib/compile/library_classes.h"
#include "grammar_lib/compile/module_init.h"
#include "grammar_lib/compile/scanner_hooks.h"
#include "grammar_lib/sets/set_store.h"
#include "grammar_lib/tables/token_match.h"
#include "grammar_lib/compile/trace_controls.h"
#include "grammar_lib/compile/abort_guard.h"
#include "grammar_lib/trees/tree_valid.h"
#include "grammar_lib/trees/tree_store.h"
#include "grammar_lib/trees/trees.h"
#include "runtime/trace/trace.h"

namespace mox {

void ResetLibraryState() {
  PopTraceTo(0);
  ClearDebugChannel();
  Debugging = 0;
  NoisyScan = 0;
  ResetLibraryStores();
  CompileState = 0;
  // The capacity is passed in units of kSetCapacityUnit, so the default cell count is divided
  // first.
  SetSetCapacity(kDefaultSetCells / kSetCapacityUnit);
  TreeDataOffset = 0;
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
  ResetOptionCache();
  NextPollTime = 0;
  // Must follow ResetLibraryStores, which would otherwise clear the new leaves too.
  nuTrInt(0, -1);  // the predefined leaves
}

}  // namespace mox
