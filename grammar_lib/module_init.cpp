/*
 * Puts the library's global state back to its starting values and then sets up the trees.
 * ModuleInitialization is the full sequence; ResetLibraryStores alone performs the resets without
 * TreesInit.
 */
#include "grammar_lib/module_init.h"

#include "grammar_lib/abort_guard.h"
#include "grammar_lib/compile_services.h"
#include "grammar_lib/debug_channel.h"
#include "grammar_lib/global_values.h"
#include "grammar_lib/image_array.h"
#include "grammar_lib/io_channels.h"
#include "grammar_lib/io_ring.h"
#include "grammar_lib/library_classes.h"
#include "grammar_lib/mox_stack.h"
#include "grammar_lib/output_channel.h"
#include "grammar_lib/pre_mortem.h"
#include "grammar_lib/scanner_reader.h"
#include "grammar_lib/set_store.h"
#include "grammar_lib/string_table.h"
#include "grammar_lib/symbol_table.h"
#include "grammar_lib/token_match.h"
#include "grammar_lib/trans_tables.h"
#include "grammar_lib/tree_compare.h"
#include "grammar_lib/tree_dump.h"
#include "grammar_lib/tree_store.h"
#include "runtime/log_line.h"
#include "runtime/strings.h"

namespace mox {

// NearSubBound and RestartPending are plain globals and are cleared here directly; the other state
// is cleared through its own reset function. New global state needs a line here, or it carries
// over into the next initialization.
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
  RestartPending = 0;
}

// The phase only reaches the log line; the resets are the same for every value.
void ModuleInitialization(int32_t phase) {
  LogLine("--- 0 --- 0 --- 0 --- 0 --- 0 --- ").Text(IntToStr(0, phase)).Write();
  ResetLibraryStores();
  TreesInit();
}

}  // namespace mox
