// moxc with a test goal in place of the grammar front end: moxc's own
// start-up (with the window manager behind the compile's status line, poll
// and alerts), then on the application process the compile driver's order
// (MoxBegin, the goal, MoxEnd, the reset). The goal reads the grammar; its
// first word chooses what it does: "abort" aborts three nonterminals deep,
// "runaway" nests nonterminals without end, "status" first writes a status
// line through the output's status capture; "bounds", "throwerr" and
// "runlog" write the 26 letters to the output and then fail (a bounds
// failure, ThrowErr, the runaway log); any other grammar is read to its
// end and the count of its characters written to the output.
#include <string>

#include "app/start_up.h"
#include "grammar_lib/channels/channel_open.h"
#include "grammar_lib/compile/compile_lifecycle.h"
#include "grammar_lib/compile/compile_options.h"
#include "grammar_lib/compile/compile_services.h"
#include "grammar_lib/channels/input_text.h"
#include "grammar_lib/compile/module_init.h"
#include "grammar_lib/channels/output_channel.h"
#include "grammar_lib/channels/output_writers.h"
#include "grammar_lib/channels/scanner_reader.h"
#include "nonterminal_shape.h"
#include "runtime/trace/failure_report.h"
#include "runtime/hooks/front_end_hooks.h"
#include "runtime/trace/run_failure.h"

namespace {

bool Goal() {
  std::string word;
  int32_t count = 0;
  while (mox::EndFi() == 0) {
    int32_t c = mox::ReadCh();
    if (c == mox::kEndChar) break;
    ++count;
    if (c == ' ' || c == '\n') break;
    word.push_back(static_cast<char>(c));
  }
  if (word == "abort") {
    mox::testing::NestNonterminals(1, 3, [] {
      mox::WriteS(mox::MakeStr("// partial output", 0, 0));
      mox::Abortit(mox::MakeStr("deep trouble", 0, 0));
    });
  }
  if (word == "runaway") mox::testing::NestNonterminals(1, 20000, [] {});
  if (word == "status") {
    mox::fnmsgout();  // the next output line is a status line
    mox::WriteS(mox::MakeStr("Counting characters", 0, 0));
    mox::WriteLx();
  }
  if (word == "bounds" || word == "throwerr" || word == "runlog") {
    mox::WriteS(mox::MakeStr("abcdefghijklmnopqrstuvwxyz", 0, 0));
    if (word == "bounds") mox::Array_Bounds_Fail(7, 3);
    if (word == "throwerr") mox::ThrowErr(mox::FourCC("TrNG"));
    for (;;) mox::LimitedLog(mox::MakeStr("line", 0, 0));
  }
  while (mox::EndFi() == 0) {
    if (mox::ReadCh() != mox::kEndChar) ++count;
  }
  mox::WriteS(mox::MakeStr(("chars " + std::to_string(count)).c_str(), 0, 0));
  mox::WriteLx();
  return true;
}

void Driver() {
  mox::ExpectedInputSuffix = mox::MakeStr(".mox", 0, 0);
  if (mox::MoxBegin() != 0 && !Goal()) mox::MarkCompileFailed();
  mox::MoxEnd();
  mox::ModuleInitialization(7);
}

}  // namespace

int main(int argc, char** argv) {
  mox::SetProgramMain(&Driver);
  return mox::RunMoxc(argc, argv);
}
