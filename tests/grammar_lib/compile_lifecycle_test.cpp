// One compile from MoxBegin to MoxEnd: the channels it opens, the verdict
// and the statistics, and the ways MoxBegin gives up.
#include <string>

#include "compile_test_support.h"
#include "grammar_lib/compile/alert_codes.h"
#include "runtime/trace/checkpoints.h"
#include "grammar_lib/compile/compile_lifecycle.h"
#include "grammar_lib/channels/input_text.h"
#include "grammar_lib/channels/output_writers.h"
#include "grammar_lib/channels/scanner_reader.h"
#include "grammar_lib/compile/stats_report.h"
#include "runtime/trace/run_status.h"

namespace mox::testing {
namespace {

using CompileLifecycle = CompileTest;

// Copies by Length(), and a null string gives "", so a report that was never made fails its check
// with readable text instead of a crash.
std::string Text(Ref<Str> s) { return s ? std::string(s->Chars(), static_cast<size_t>(s->Length())) : ""; }

TEST_F(CompileLifecycle, ABeginOpensTheChannelsAndAnEndSaysSuccess) {
  std::string path = Grammar("mox G:\nend G.\n");
  ExpectedInputSuffix = MakeStr(".mox", 0, 0);
  ASSERT_EQ(MoxBegin(), 1);
  EXPECT_EQ(CompileState, 2);
  EXPECT_EQ(InputChannel, kInputChannel);
  EXPECT_EQ(OutputChannel, kOutputChannel);
  EXPECT_EQ(DebugChannel, kDebugChannelNumber);
  // The output dialog is missing from the titles because MoxBegin asks for an output file only
  // when OutputPathSetting is empty.
  EXPECT_EQ(dialog_answers.titles, std::vector<std::string>{"Input file.."}) << "only the grammar is asked for";
  EXPECT_TRUE(alerts_shown.empty()) << "the suffix is the expected one";
  EXPECT_TRUE(Has(Log(), "+ MoxBgn false\n"));
  EXPECT_TRUE(Has(Log(), "- MoxBgn\n"));
  EXPECT_NE(Gitoken.get(), nullptr);
  EXPECT_NE(MemFailObject, nullptr);
  EXPECT_GT(CompileStartTime, 0);

  std::string stats = Text(StatsReport());
  EXPECT_TRUE(Has(stats, "Strs=0/30K, Chrs=0/128K, TreTop=0\n  Deep=0/9999, Sets=0/256K, Stk=0/151K, -0Kb, Trn==0"))
      << stats;

  EXPECT_EQ(ReadCh(), 'm');
  WriteS(MakeStr("package G;\n", 0, 0));
  WriteC('x');
  WriteLx();
  // Empties the log so that the checks for Success and Failed see only what MoxEnd writes.
  ClearDebugChannel();
  MoxEnd();
  std::string log = Log();
  // The number is CompileState as MoxEnd finds it: 2 after a complete begin, 1 after one that gave
  // up, -1 once the compile has ended.
  EXPECT_TRUE(Has(log, "* MoxEnd 2 = 2\n")) << log;
  EXPECT_TRUE(Has(log, "\nSuccess ")) << log;
  EXPECT_FALSE(Has(log, "Failed"));
  EXPECT_EQ(CompileState, -1);
  EXPECT_EQ(ReadText(Output()), "package G;\r\nx\n") << "string line ends as CR LF, characters as they are";

  ClearDebugChannel();
  // A second end finds state -1. The exact comparison below shows that it adds neither a verdict
  // nor statistics.
  MoxEnd();
  EXPECT_EQ(Log(), "* MoxEnd -1 = -1\n") << "the verdict is written once";
}

TEST_F(CompileLifecycle, ACompileMarkedFailedSaysFailed) {
  Grammar("mox G:\n");
  ASSERT_EQ(MoxBegin(), 1);
  // The mark alone turns the verdict: the begin succeeded, yet MoxEnd writes Failed and the run
  // counts as failed.
  MarkCompileFailed();
  MoxEnd();
  EXPECT_TRUE(Has(Log(), "\nFailed "));
  EXPECT_FALSE(Has(Log(), "Success"));
  EXPECT_TRUE(RunFailed());
}

TEST_F(CompileLifecycle, ABeginThatGivesUpLeavesAFailedCompile) {
  struct Case {
    const char* what;
    // GRAMMAR, TXT and MISSING are replaced by paths in the loop; an empty answer passes through
    // unchanged and is the cancelled dialog.
    std::deque<std::string> answers;  // of the dialogs
    bool preset_output;
    int32_t confirm_answer;
  } cases[] = {
      {"the input dialog cancelled", {""}, true, 0},
      {"the output dialog cancelled", {"GRAMMAR", ""}, false, 0},
      {"a grammar without the suffix declined", {"TXT"}, true, kAnswerCancel},
      {"a chosen file that is missing", {"MISSING"}, true, 0},
  };
  // Both files exist, so the TXT row fails on the declined question and not on a missing file;
  // none.mox is never written.
  WriteText(folder_ / "g.mox", "mox G:\n");
  WriteText(folder_ / "g.txt", "mox G:\n");
  for (const Case& c : cases) {
    dialog_answers = DialogAnswers{};
    for (const std::string& a : c.answers) {
      dialog_answers.paths.push_back(a == "GRAMMAR" ? folder_ / "g.mox" : a == "TXT" ? folder_ / "g.txt" : a == "MISSING" ? folder_ / "none.mox" : a);
    }
    if (!c.preset_output) OutputPathSetting.Reset();
    ExpectedInputSuffix = MakeStr(".mox", 0, 0);
    alert_answer = c.confirm_answer;
    // Starts each row as a fresh compile, whatever state the row before left.
    CompileState = 0;
    ClearDebugChannel();
    EXPECT_EQ(MoxBegin(), 0) << c.what;
    EXPECT_EQ(CompileState, 1) << c.what;
    MoxEnd();
    EXPECT_TRUE(Has(Log(), "* MoxEnd 1 = 1\n")) << c.what;
    EXPECT_FALSE(Has(Log(), "Success")) << c.what << ": no verdict without the debug channel";
    EXPECT_TRUE(RunFailed()) << c.what;
    // Undoes the reset of the second row; without the path the rows after it would reach the
    // output dialog too.
    OutputPathSetting = MakeStr(Output().c_str(), 0, 0);
  }
  // The list is not emptied between rows, so this single entry also proves that the other three
  // gave up without an alert.
  EXPECT_EQ(alerts_shown, std::vector<std::string>{"Compile " + folder_ / "g.txt" + "?"});
}

TEST_F(CompileLifecycle, TheSaveDialogAsksForTheOutputWhenNoPathIsSet) {
  Grammar("mox G:\n");
  // Answers are used in order: Grammar queued the input path, so this one goes to the output
  // dialog. Its ending is kept as chosen.
  dialog_answers.paths.push_back(folder_ / "chosen.v2");
  OutputPathSetting.Reset();
  ASSERT_EQ(MoxBegin(), 1);
  EXPECT_EQ(dialog_answers.titles, (std::vector<std::string>{"Input file..", "Output file..."}));
  WriteS(MakeStr("out", 0, 0));
  MoxEnd();
  EXPECT_EQ(ReadText(folder_ / "chosen.v2"), "out");
}

TEST_F(CompileLifecycle, APresetInputPathIsOpenedWithoutADialog) {
  WriteText(folder_ / "preset.mox", "p");
  PresetInputPath = MakeStr((folder_ / "preset.mox").c_str(), 0, 0);
  ASSERT_EQ(MoxBegin(), 1);
  EXPECT_TRUE(dialog_answers.titles.empty());
  EXPECT_EQ(ReadCh(), 'p');
  MoxEnd();

  // A preset path that does not open asks whether to try another.
  PresetInputPath = MakeStr((folder_ / "gone.mox").c_str(), 0, 0);
  // Cancel refuses the second try, so MoxBegin returns 0 without opening the input dialog.
  alert_answer = kAnswerCancel;
  // The MoxEnd above left -1; a new begin starts from 0.
  CompileState = 0;
  EXPECT_EQ(MoxBegin(), 0);
  EXPECT_EQ(alerts_shown, std::vector<std::string>{"Can't open " + folder_ / "gone.mox" + ", try another?"});
  EXPECT_TRUE(dialog_answers.titles.empty());
}

TEST_F(CompileLifecycle, EmptyAndLargeGrammarsAreRead) {
  for (size_t size : {size_t{0}, size_t{10} << 20}) {
    std::string text(size, 'a');
    // Breaks the text into lines of 99 characters and a line end, at 99, 199 and so on. Size 0
    // skips the loop.
    for (size_t i = 99; i < size; i += 100) text[i] = '\n';
    Grammar(text);
    CompileState = 0;
    ASSERT_EQ(MoxBegin(), 1) << size;
    size_t read = 0;
    // EndFi turns non-zero only after ReadCh has delivered the end itself, so the empty grammar
    // takes 1 read and the large one 10485761.
    while (EndFi() == 0) {
      ReadCh();
      ++read;
    }
    EXPECT_EQ(read, size + 1) << "every character, then the end";
    MoxEnd();
    EXPECT_TRUE(Has(Log(), "\nSuccess "));
    // Otherwise the Success of the empty grammar would satisfy the check for the large one.
    ClearDebugChannel();
  }
}

TEST_F(CompileLifecycle, SyntaxErrorNamesTheTwoInnermostCheckpoints) {
  Grammar("mox G:\n");
  ASSERT_EQ(MoxBegin(), 1);
  auto inner = [] {
    Checkpoints cp("ntinner", MakeLocation(kModCompiler, 11));
    SyntaxError();
  };
  auto outer = [&] {
    Checkpoints cp("ntouter", MakeLocation(kModCompiler, 22));
    inner();
  };
  EXPECT_THROW(outer(), host::ThreadEnd);
  std::string log = Log();
  EXPECT_TRUE(Has(log, "* SynxErr\n"));
  EXPECT_TRUE(Has(log, "* Aborting SyntaxError ntinner  7+11 ntouter  7+22\n")) << log;
}

}  // namespace
}  // namespace mox::testing
