#include "builder/compile_driver.h"

#include <cstdio>
#include <string>
#include <utility>

#include "builder/split_state.h"
#include "builder/splitter.h"
#include "grammar_lib/compile/abort_guard.h"
#include "grammar_lib/trees/capacities.h"
#include "grammar_lib/channels/channel_open.h"
#include "grammar_lib/compile/compile_lifecycle.h"
#include "grammar_lib/compile/compile_options.h"
#include "grammar_lib/channels/debug_channel.h"
#include "grammar_lib/channels/icon_comments.h"
#include "grammar_lib/channels/io_channels.h"
#include "grammar_lib/compile/library_classes.h"
#include "grammar_lib/compile/module_init.h"
#include "grammar_lib/compile/poll_hooks.h"
#include "grammar_lib/compile/pre_mortem.h"
#include "grammar_lib/compile/registry_names.h"
#include "grammar_lib/sets/set_store.h"
#include "grammar_lib/compile/status_hook.h"
#include "grammar_lib/tables/token_match.h"
#include "grammar_lib/trees/trees.h"
#include "host/answers/dest_root.h"
#include "runtime/trace/checkpoints.h"
#include "runtime/format/clock_values.h"
#include "runtime/files/debug_log_hook.h"
#include "runtime/format/form_int.h"
#include "runtime/files/file_utils.h"
#include "runtime/objects/int32.h"
#include "runtime/format/log_line.h"
#include "runtime/platform/registry_values.h"
#include "runtime/trace/run_status.h"
#include "runtime/text/str_compare.h"
#include "runtime/text/strings.h"
#include "runtime/files/system_utils.h"
#include "runtime/text/text_utils.h"
#include "runtime/text/word_helpers.h"

namespace mox {

int32_t StartKeys = 0;
int32_t CapsLockLog = 0;
int32_t CfileLogOn = 0;
int32_t FastReplaceOn = 0;
int32_t CatBreaksOn = 0;
Ref<Str> DestFolder;
FileRec* MergedCpp = nullptr;
Ref<Str> LastStatusText;
int32_t NextTimely = 0;

namespace {

constexpr int32_t kThisModule = kModBuilder;

constexpr int32_t kModifierBits = 0x1F;
constexpr int32_t kCapsLock = 1;
constexpr int32_t kSplitOnlyKeys = 7;  // Caps Lock, Shift and Control, nothing else
constexpr int32_t kWatchedProcs = 0x11112222;
constexpr int32_t kSplitSetCells = 0x400000;
constexpr int32_t kLongRun = 110;
constexpr int32_t kVeryLongRun = 999;
constexpr int32_t kTimelyGap = 2;

Ref<Str> Text(const char* text) { return MakeStr(text, 0, 0); }

// Starts the scanner and runs the goal; a false start or goal, and a
// missing compiler object, mark the compile failed. Nothing is written to
// the debug channel when the start fails; "Failed" when the goal does, and
// with failed_word null not even then.
bool RunGoal(const char* failed_word) {
  Checkpoints cp("RunGoal", MOX_HERE);
  if (Gitoken && Gitoken->InitScan() == 0) {
    MarkCompileFailed();
    return false;
  }
  cp.At(MOX_HERE);
  if (RunMe && RunMe->MOXmain() != 0) {
    sWriteS(Text("Success"));
    return true;
  }
  MarkCompileFailed();
  if (failed_word != nullptr) sWriteS(Text(failed_word));
  return false;
}

// A split that failed: its line in the debug log and on standard error
// (after the reasons the split wrote there), and the run failed.
void SplitFailed() {
  std::fputs("moxc: *** Split failed ***\n", stderr);
  WriteDebugLog(Text("*** Split failed ***"));
  SetRunFailed();
}

// Mode 1: compile, then split the output; split only with the split keys.
void DoSplit() {
  Checkpoints cp("DoSplit", MOX_HERE);
  WatchProcs = kWatchedProcs;
  ExpectedInputSuffix = Text(".mox");
  IconHeader.Reset();
  SetSetCapacity(kSplitSetCells / kSetCapacityUnit);
  ShowMyMsg(Text("Compiling"), 0);
  StatWinLocn(0);
  cp.At(MOX_HERE);
  if ((PollSystemState() & kModifierBits) == kSplitOnlyKeys) {
    if (Splitter(nullptr) == 0) SplitFailed();
  } else if (MoxBegin() != 0 && RunGoal("Failed")) {
    cp.At(MOX_HERE);
    MoxEnd();
    // An output that could not be written whole was reported and is not
    // in its place: there is nothing to split.
    if (ChannelWriteFailed(kOutputChannel)) {
      SetRunFailed();
    } else if (Splitter(OutputPathSetting.Share()) != 0) {
      PreMoCheckPoint(0);
    } else {
      SplitFailed();
    }
    RetitleStatus(Text("Status"));
    ModuleInitialization(3);
  }
  cp.At(MOX_HERE);
  if (CompileState > 0) MoxEnd();
}

// Modes other than 1, 2 and 3: compile only.
void CompileOnly() {
  Checkpoints cp("CompOnly", MOX_HERE);
  if (MoxBegin() == 0) {
    if (CompileState > 0) MoxEnd();
    return;
  }
  RunGoal(nullptr);
  cp.At(MOX_HERE);
  MoxEnd();
}

void RunMode(int32_t mode) {
  if (mode == 1) {
    DoSplit();
  } else if (mode == 2 || mode == 3) {
    // The build from a list of sources is not part of the program yet.
    WriteDebugLog(CatNum(Text("*** BuildList "), mode, Text(": no build from a list in this version")));
    SetRunFailed();
  } else {
    CompileOnly();
  }
}

// Before a restart: the compile's files are closed without a verdict, so
// that the next begin opens them afresh.
void CloseForRestart() {
  if (CompileState <= 0) return;
  myFileClose(kInputChannel);
  myFileClose(kOutputChannel);
  CompileState = 0;
}

// Runs the mode, again after each restart for an emptied library file.
void RunWithRestarts(int32_t mode) {
  Checkpoints cp("RunRestr", MOX_HERE);
  for (;;) {
    try {
      RunMode(mode);
      return;
    } catch (_Restarting_* restart) {
      cp.At(MOX_HERE);
      bool again = RestartPending != 0 &&
                   StrCompare(Ref<Str>::Retain(restart->reason), IntToStr(0, kRestartLibraryEmptied)) == 0;
      TypedDeleter<_Restarting_>(restart);
      if (!again) return;
      CloseForRestart();
      ModuleInitialization(6);
    }
  }
}

// One beep after a long run, three after a very long one.
void SignalLongRun() {
  if (CompileStartTime == 0) return;
  int32_t elapsed = WrapSub(NowSeconds(), CompileStartTime);
  CompileStartTime = elapsed;
  if (elapsed > kLongRun) Beep();
  if (elapsed >= kVeryLongRun) {
    Beep();
    Beep();
  }
}

}  // namespace

void DoMOXmain(int32_t mode) {
  Checkpoints cp("DoMOXmain", MOX_HERE);
  StartKeys = PollSystemState() & kModifierBits;
  if (CfileLogOn == 0) CfileLogOn = 1;
  if (FastReplaceOn == 0) FastReplaceOn = 1;
  if (CatBreaksOn != 0) CatBreaksOn = 1;
  std::string root = host::DestinationRoot();
  DestFolder = MakeStr(root.data(), static_cast<int32_t>(root.size()), 0);
  TreeDataOffset = kTreeDataOffset;
  SetFlagPair(2);
  QuietResLog();
  cp.At(MOX_HERE);
  if ((StartKeys & kCapsLock) == 0) SaveReg(nullptr, Text(kMoxKey), Text("PreMoTrig"));
  CapsLockLog = StartKeys & kCapsLock;
  RunWithRestarts(mode);
  cp.At(MOX_HERE);
  ModuleInitialization(7);
  if (MergedCpp != nullptr) {
    FileClose(MergedCpp);
    MergedCpp = nullptr;
  }
  StatWinLocn(1);
  DestFolder.Reset();
  SetFlagPair(7);
  SignalLongRun();
}

void TimelyPacify(Ref<Str> text, int32_t count) {
  Checkpoints cp("TimelyPa", MOX_HERE);
  int32_t now = NowSeconds();
  CalledOften();
  if (now < NextTimely) return;
  NextTimely = WrapAdd(now, kTimelyGap);
  LastStatusText = text.Share();
  StatusLine(SizeText(std::move(text), count));
}

}  // namespace mox
