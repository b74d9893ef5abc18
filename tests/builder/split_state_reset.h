// What every splitter test fixture resets: the switches the splitter reads
// (no back end, nothing watched or traced, the log and error counts at 0)
// and, at the end, the texts a split leaves behind.
#pragma once

#include "builder/proc_table.h"
#include "builder/split_state.h"
#include "grammar_lib/compile/compile_options.h"
#include "grammar_lib/compile/magic_import.h"
#include "grammar_lib/compile/pre_mortem.h"

namespace mox::testing {

inline void ResetSplitSwitches() {
  BackEndCodeValue = 0;
  WatchProcs = 0;
  PreMoTracing = 0;
  LogLineCount = 0;
  ErrorCount = 0;
}

inline void DropSplitTexts() {
  SplitSource.Reset();
  ProcTable.Reset();
  CallTreeText.Reset();
  SetProtoText(nullptr);
}

}  // namespace mox::testing
