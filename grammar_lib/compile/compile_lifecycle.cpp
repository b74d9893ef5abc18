// One compile of a grammar.
#include "grammar_lib/compile/compile_lifecycle.h"

#include <bit>
#include <string_view>
#include <utility>

#include "grammar_lib/compile/abort_guard.h"
#include "grammar_lib/channels/channel_open.h"
#include "grammar_lib/compile/compile_options.h"
#include "grammar_lib/channels/debug_channel.h"
#include "grammar_lib/trees/dump_slots.h"
#include "grammar_lib/channels/input_text.h"
#include "grammar_lib/channels/io_channels.h"
#include "grammar_lib/channels/io_ring.h"
#include "grammar_lib/compile/library_classes.h"
#include "grammar_lib/compile/magic_import.h"
#include "grammar_lib/compile/module_init.h"
#include "grammar_lib/tables/mox_stack.h"
#include "grammar_lib/compile/pre_mortem.h"
#include "grammar_lib/sets/set_store.h"
#include "grammar_lib/compile/stats_report.h"
#include "grammar_lib/tables/string_table.h"
#include "grammar_lib/tables/symbol_table.h"
#include "grammar_lib/tables/token_match.h"
#include "grammar_lib/trees/tree_dump.h"
#include "runtime/trace/checkpoints.h"
#include "runtime/format/clock_values.h"
#include "runtime/format/log_line.h"
#include "runtime/trace/run_status.h"
#include "runtime/text/str_concat.h"
#include "runtime/trace/trace.h"

namespace mox {
namespace {

// MoxBegin brings the library up step by step and MoxEnd takes it down, with CompileState carrying
// the outcome from one to the other. MoxBegin answers 0 at the first required channel or store it
// cannot get and never reaches state 2, so a following MoxEnd treats the compile as failed and
// still closes the channels that were opened. SyntaxError does not return: it logs what it can and
// leaves through Abortit.
constexpr int32_t kThisModule = kModGrammarLib;
constexpr int32_t kDeepDump = 7007;

// The statistics to the debug channel, a line at a time.
void WriteStats(std::string_view head) {
  sWriteText(head);
  Ref<Str> stats = StatsReport();
  std::string_view text(stats->Chars(), static_cast<size_t>(stats->Length()));
  // The last piece has no line feed of its own, so the loop stops before sWriteLn and the call
  // below it ends the line: "a\nb" gives "a" and "b", each with one line end. The view points into
  // stats, which must live until the loop is done.
  for (;;) {
    size_t lf = text.find('\n');
    sWriteText(text.substr(0, lf));
    if (lf == std::string_view::npos) break;
    sWriteLn();
    text.remove_prefix(lf + 1);
  }
  sWriteLn();
}

// Input and output are required, while a debug channel of 0 is accepted. A false answer after the
// input opened leaves that channel open for MoxEnd to close.
bool OpenChannels() {
  InputChannel = myFileOpen(kInputChannel, MakeStr("Input file..", 0, 0));
  if (InputChannel == 0) return false;
  OutputChannel = myFileOpen(kOutputChannel, MakeStr("Output file...", 0, 0));
  if (OutputChannel == 0) return false;
  DebugChannel = myFileOpen(kDebugChannelNumber, MakeStr("Debug (Cancel=screen)...", 0, 0));
  return true;
}

}  // namespace

int32_t CompileState = 0;
int32_t CompileStartTime = 0;

int32_t MoxBegin() {
  Checkpoints cp("MoxBegin", MOX_HERE);
  if (MemFailObject == nullptr) MemFailObject = NewClassObj<_AbortFromThar_>();
  bool big_endian = std::endian::native == std::endian::big;
  cp.At(MOX_HERE);
  SetLogPhase();
  // A cancel confirmed before the compile began (an abort resets the count)
  // outlives the reset: the compile stops at its first guard.
  bool cancelled = AbortCount > 0;
  ModuleInitialization(0);
  if (cancelled) ConfirmCancel();
  BackEndCodeValue = 0;
  if (CompileStartTime == 0) CompileStartTime = NowSeconds();
  LogLine("+ MoxBgn ").Text(big_endian ? "true" : "false").Write();
  if (!Gitoken) Gitoken = Ref<__Getoken__>::Adopt(NewClassObj<__Getoken__>());
  cp.At(MOX_HERE);
  PreMoCheckPoint(PreMoBase + 1);
  IO_Startup();
  Taken = 0;
  if (!OpenChannels()) return 0;
  cp.At(MOX_HERE);
  if (!MakeMoxStack()) return 0;
  // A second chance to hold the keys during start-up; it returns at once when a phase was already
  // chosen.
  SetLogPhase();
  if (!InitStrings() || !InitSets()) return 0;
  IoCount = 0;
  TraceVolume = 0;
  LogLine("- MoxBgn").Write();
  CompileState = 2;
  return 1;
}

void MoxEnd() {
  Checkpoints cp("MoxEnd", MOX_HERE);
  int32_t state = CompileState;
  LogLine("* MoxEnd ").Int(state).Text(" = ").Int(state).Write();
  if (state < 0) return;
  // Set before the closing work, so a second call, or one made from the steps below, stops at the
  // check above.
  CompileState = -1;
  bool success = state == 2;
  if (!success) SetRunFailed();
  cp.At(MOX_HERE);
  sWriteLn();
  PreMoCheckPoint(PreMoBase + 7);
  WriteStats("");
  DropInputText();
  if (InputChannel != 0) myFileClose(InputChannel);
  if (OutputChannel != 0) myFileClose(OutputChannel);
  if (DebugChannel == 0) return;
  myFileClose(DebugChannel);
  // Cleared before the verdict is written, so that text does not go to the channel just closed.
  DebugChannel = 0;
  cp.At(MOX_HERE);
  sWriteLn();
  WriteStats(success ? "Success " : "Failed ");
}

void MarkCompileFailed() {
  // Only 2 may change: 0 and 1 already count as failed, and -1 must stay or MoxEnd would run its
  // closing work again.
  if (CompileState == 2) CompileState = 3;
}

void SyntaxError() {
  LogLine("* SynxErr").Write();
  ClearDumpSlots();
  if (trees* table = LastFailedTable(); table != nullptr) ShoTreDeep(table, kDeepDump, 0);
  Ref<Str> message = StrCat(0, TextCatStr(0, "SyntaxError ", TraceLine(nullptr, 0)), TraceLine(MakeStr(" ", 0, 0), 1));
  Abortit(std::move(message));
}

}  // namespace mox
