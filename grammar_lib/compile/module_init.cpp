// The library reset.
#include "grammar_lib/compile/module_init.h"

#include "grammar_lib/compile/abort_guard.h"
#include "grammar_lib/compile/compile_services.h"
#include "grammar_lib/channels/debug_channel.h"
#include "grammar_lib/compile/global_values.h"
#include "grammar_lib/tables/image_array.h"
#include "grammar_lib/channels/io_channels.h"
#include "grammar_lib/channels/io_ring.h"
#include "grammar_lib/compile/library_classes.h"
#include "grammar_lib/tables/mox_stack.h"
#include "grammar_lib/channels/output_channel.h"
#include "grammar_lib/compile/pre_mortem.h"
#include "grammar_lib/packages/library_packages.h"
#include "grammar_lib/channels/scanner_reader.h"
#include "grammar_lib/sets/set_store.h"
#include "grammar_lib/tables/string_table.h"
#include "grammar_lib/tables/symbol_table.h"
#include "grammar_lib/tables/token_match.h"
#include "grammar_lib/tables/trans_tables.h"
#include "grammar_lib/trees/tree_compare.h"
#include "grammar_lib/trees/tree_dump.h"
#include "grammar_lib/trees/tree_store.h"
#include "runtime/format/log_line.h"
#include "runtime/text/strings.h"

namespace mox {

// Puts the grammar library back to its start state by calling the reset of one store after
// another, and clears NearSubBound and RestartPending directly. ModuleInitialization is the logged
// route: it writes the phase, runs this reset and then calls TreesInit, so the tree store's start
// hook runs when the other stores are already back at their start. A caller that uses this reset
// alone does not get TreesInit.
void ResetLibraryStores() {
  ResetAbortState();
  ResetOutputCaptures();
  ResetPreMortem();
  ResetServiceTimes();
  NearSubBound = 0;
  ResetChannelNumbers();
  ResetScannerReader();
  ResetIoRing();
  ResetDebugLine();
  ResetStringTable();
  ResetSetStore();
  ResetSymbolTableState();
  ResetGlobalValues();
  ResetImage();
  ResetTransTables();
  ResetTokenState();
  ResetDumpState();
  ResetMoxStack();
  ResetLibraryPackages();
  RestartPending = 0;
}

// The phase goes into the log line and nowhere else: phase -1 and phase 7 reset exactly the same
// state.
void ModuleInitialization(int32_t phase) {
  LogLine("--- 0 --- 0 --- 0 --- 0 --- 0 --- ").Text(IntToStr(0, phase)).Write();
  ResetLibraryStores();
  TreesInit();
}

}  // namespace mox
