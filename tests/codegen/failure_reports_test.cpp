// Internal-failure reports: the tree dumped in full at trace level 2, the
// abort with "OopsFail !" and the code, into the debug log and the generated
// file; and the trace hook that shows a labelled tree.
#include <string>

#include "compiler/codegen/text/failure_reports.h"
#include "compiler/kit/companion.h"
#include "compiler/kit/frame.h"
#include "grammar_lib/channels/debug_channel.h"
#include "grammar_lib/trees/dump_slots.h"
#include "grammar_lib/channels/output_channel.h"
#include "grammar_lib/trees/tree_dump.h"
#include "tests/codegen/codegen_fixture.h"
#include "tests/kit/tree_notation.h"

namespace mox::testing {
namespace {

using codegen::kOopsDoArgs;
using codegen::kOopsNewLinoLn;
using codegen::ntOopsFail;
using codegen::ntTreeSee;
using codegen::OopsFail_err;

using FailureReports = CodegenTest;

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// A nonterminal of the test's own around the report, to show that nothing
// of its exit runs while the abort unwinds it.
bool ntouter(Ref<trees> t) {
  NtFrame nt(NtName("ntouter", 500), NoMessages, AsTree(t.get()));
  ntOopsFail(kOopsNewLinoLn, std::move(t));
}

TEST_F(FailureReports, OopsFailDumpsTheTreeInFullThenAborts) {
  std::string dump_before;
  std::string full_dump;
  int32_t level_at_end = -1;
  KitRun run = Run([&] {
    WriteS(MakeStr("written so far", 0, 0));
    Ref<trees> t = ReadTree("ca(ty[1], vr(57))");
    // The tree dumped lately from a watched slot would show as a reference.
    fndumpslot(t.Share(), 3);
    Debugging = 1;
    size_t from = Log().size();
    ShoTree(t.get());
    sWriteLn();
    ShoTree(t.get());
    sWriteLn();
    dump_before = Log().substr(from);
    Debugging = 0;
    return ntouter(std::move(t));
  });
  level_at_end = Debugging;
  EXPECT_FALSE(run.returned);
  EXPECT_EQ(run.abort_message, "OopsFail !14");
  EXPECT_EQ(run.output.substr(run.output.size() - 27), "written so far\nOopsFail !14");
  EXPECT_EQ(level_at_end, 2);
  // In full: the same text as the first dump, without the slot's label.
  size_t see = run.debug.find("+TreeSee 0");
  ASSERT_NE(see, std::string::npos) << run.debug;
  size_t end = run.debug.find("-TreeSee true", see);
  ASSERT_NE(end, std::string::npos) << run.debug;
  full_dump = run.debug.substr(see, end - see);
  EXPECT_TRUE(Has(full_dump, "<ca")) << full_dump;
  EXPECT_TRUE(Has(full_dump, "<57>")) << full_dump << ": every level, at trace level 2";
  EXPECT_FALSE(Has(full_dump, "..")) << full_dump;
  EXPECT_FALSE(Has(full_dump, "{3}")) << full_dump;
  EXPECT_TRUE(Has(dump_before, "{3}")) << dump_before;
  EXPECT_TRUE(Has(dump_before, "..,")) << dump_before << ": a second dump from the slot is a reference";
  size_t aborting = run.debug.find("* Aborting ");
  ASSERT_NE(aborting, std::string::npos) << run.debug;
  EXPECT_LT(see, aborting);
  EXPECT_TRUE(Has(run.debug.substr(aborting), "====>> OopsFail !14")) << run.debug;
  // Nothing of the unwound nonterminals' exits: no exit trace, and no
  // EnterEx(-N) against the stack the abort emptied (a second abort).
  EXPECT_FALSE(Has(run.debug, "-OopsFail")) << run.debug;
  EXPECT_FALSE(Has(run.debug, "-outer")) << run.debug;
  EXPECT_FALSE(Has(run.debug, "+OopsFail")) << "tracing was off at its entry";
  EXPECT_EQ(Count(run.debug, "* Aborting "), 1u) << run.debug;
}

TEST_F(FailureReports, TreeSeeShowsItsLabelAndTreeOnlyWhileTracing) {
  std::string silent;
  KitRun run = Run([&] {
    size_t from = Log().size();
    bool quiet = ntTreeSee(17, ReadTree("no"));
    silent = Log().substr(from);
    Debugging = 1;
    bool traced = ntTreeSee(-1, nullptr);
    Debugging = 0;
    return quiet && traced;
  });
  ASSERT_TRUE(run.returned) << run.abort_message;
  EXPECT_TRUE(run.result);
  EXPECT_EQ(silent, "");
  EXPECT_TRUE(Has(run.debug, "+TreeSee -1")) << run.debug;
  EXPECT_TRUE(Has(run.debug, "-TreeSee true")) << run.debug;
  EXPECT_EQ(run.output, "");
}

TEST_F(FailureReports, TheCompanionsMessageIsOne) {
  struct Row {
    int32_t k;
    bool returned;
    const char* message;
  };
  for (const Row& row : {Row{0, true, ""}, Row{1, false, "OopsFail !96"}}) {
    KitRun run = Run([&] { return OopsFail_err(kOopsDoArgs, row.k); });
    EXPECT_EQ(run.returned, row.returned) << row.k;
    EXPECT_EQ(run.abort_message, row.message) << row.k;
  }
}

}  // namespace
}  // namespace mox::testing
