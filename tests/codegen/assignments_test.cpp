// Assignments and the replacement of the subject tree as statements of
// ntflatten: each on a line of its own, the expression checked against the
// target's type (from the variable or as the front end gave it), the fold
// points of a replacement, targets without a type left to the later cases,
// and the internal failure of an expression that fills variables.
#include "compiler/codegen/rules/assignments.h"

#include <string>
#include <vector>

#include "compiler/kit/companion.h"
#include "tests/codegen/expr_fixture.h"
#include "tests/codegen/rules_fixture.h"

namespace mox::testing {
namespace {

using codegen::FlattenCall;
using codegen::FlattenCase;
using codegen::kBlockTop;

constexpr int32_t kIndent = 2;

class Assignments : public RulesTest {
 protected:
  void ExpectEnd(const std::string& stmt, const std::string& written, const std::string& message) {
    ExpectStatementEnd(
        stmt, [&] { return std::make_pair(ReadTree(kCompanionX), ReadTree(stmt)); }, written, message);
  }
};

// A tree variable whose name (59 columns with its prefix) passes the limit
// from column 20.
const std::string kLongName = "averyveryverylongnameofatreevariablethatpassesthelimitnow";

TEST_F(Assignments, AssignmentsAndReplacementsAreWrittenOnALineOfTheirOwn) {
  const std::string long_tree = "vr[\"" + kLongName + "\"](ty[3])";
  auto line = StatementLine;
  ExpectTexts({
      {"an untyped assignment takes its target's type",
       Flatten("as(ad(vr[\"y\"](ty[1]), cn[1](ty[1])), -, vr[\"x\"](ty[1]), -)", line("vrx=(vry)+(1);"), kBlockTop,
               kIndent)},
      {"a typed assignment to a variable of a free type",
       Flatten("as(cn[1](ty[2]), ty[2], vr[\"b\"](tf), -)", line("vrb=true;"), kBlockTop, kIndent)},
      {"a typed assignment of a conversion to an attribute",
       Flatten("as(nn(vr[\"i\"](ty[1]), -, ty[3]), ty[3], at[\"t\"](-, tk[-1], ty[3]), -)", line("att=inttree(vri);"),
               kBlockTop, kIndent)},
      {"an assignment never folds its expression",
       Flatten("as(" + long_tree + ", -, vr[\"t\"](ty[3]), -)", line("vrt=vr" + kLongName + ";"), kBlockTop, kIndent)},
      {"a replacement of the subject tree",
       Flatten("xf(vr[\"p\"](ty[3]), -)", line("replacetree(thetree,vrp);"), kBlockTop, kIndent)},
      {"a replacement by the empty tree", Flatten("xf(bt, -)", line("replacetree(thetree,null);"), kBlockTop, kIndent)},
      {"a replacement folds before a variable that passes the limit, three deeper",
       Flatten("xf(" + long_tree + ", -)", line("replacetree(thetree,\n       vr" + kLongName + ");"), kBlockTop,
               kIndent)},
  });
}

TEST_F(Assignments, TheExpressionIsCheckedAgainstTheTargetsType) {
  struct Row {
    const char* stmt;
    const char* written;
    const char* message;
  };
  const Row table[] = {
      {"as(vr[\"b\"](ty[2]), -, vr[\"i\"](ty[1]), -)", "vri=", "identifier type mismatch"},
      {"as(or(cn[1](ty[2]), cn(ty[2])), ty[1], vr[\"n\"](tf), -)", "vrn=(", "boolean type expected"},
      {"as(ad(cn[1](ty[1]), cn[2](ty[1])), -, vr[\"t\"](ty[3]), -)", "vrt=(", "integer type expected"},
      {"xf(vr[\"i\"](ty[1]), -)", "replacetree(thetree,", "identifier type mismatch"},
      {"xf(cn[1](ty[1]), -)", "replacetree(thetree,", "integer type expected"},
  };
  for (const Row& row : table) {
    ExpectEnd(row.stmt, row.written, row.message);
  }
}

// Runs one case of ntflatten on the statement inside its own frame, as
// ntflatten would: what it answered.
bool RunCase(FlattenCase flat, const char* stmt) {
  int32_t number = 0;
  NtFrame nt(NtName("ntcase", 500), NoMessages);
  Ref<trees> table = ReadTree(kCompanionX);
  Ref<trees> statement = ReadTree(stmt);
  FlattenCall call{table, kBlockTop, kIndent, statement, number, nt};
  nt.ok = flat(call);
  return nt.Exit();
}

TEST_F(Assignments, ATargetWithoutATypeOrAnotherStatementIsLeftToTheLaterCases) {
  const char* statements[] = {
      "as(cn[1](ty[1]), -, vr[\"x\"](tf), -)",      // untyped, the target's type free
      "as(cn[1](ty[1]), -, cn[1](ty[1]), -)",       // untyped, no variable to assign
      "as(cn[1](ty[1]), tf, vr[\"x\"](ty[1]), -)",  // typed by a tree that is no ty
      "mt(cn[1](ty[2]), -)",
  };
  const FlattenCase assignments[] = {codegen::FlatUntypedAssignment, codegen::FlatTypedAssignment};
  std::vector<RowCall> calls;
  for (const char* stmt : statements) {
    for (FlattenCase flat : assignments) calls.push_back([=](Written&) { return RunCase(flat, stmt); });
  }
  calls.push_back([](Written&) { return RunCase(codegen::FlatReplaceTree, "as(bt, -, vr[\"p\"](ty[3]), -)"); });
  std::vector<Written> rows = WriteEach(calls, kBodyStart);
  ASSERT_EQ(rows.size(), calls.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_FALSE(rows[i].ok) << i;
    EXPECT_EQ(rows[i].text, "") << i;
    EXPECT_EQ(rows[i].cells, kBodyStart) << i;
  }
}

TEST_F(Assignments, AnExpressionThatFillsVariablesIsAnInternalFailureOfItsStatement) {
  struct Row {
    std::string stmt;
    const char* written;
    const char* message;
  };
  const Row table[] = {
      {std::string("as(") + kFillsH + ", -, vr[\"b\"](ty[2]), -)", "vrb=treeparx(thetree,9,7,vrh_);", "OopsFail !92"},
      {std::string("as(an(cn[1](ty[2]), ") + kFillsH + "), ty[2], vr[\"b\"](tf), -)",
       "vrb=(true) && (treeparx(thetree,9,7,vrh_));", "OopsFail !93"},
      {std::string("xf(nn(") + kFillsH + ", ty[2], ty[3]), -)",
       "replacetree(thetree,booltree(treeparx(thetree,9,7,vrh_)));", "OopsFail !94"},
  };
  for (const Row& row : table) {
    ExpectEnd(row.stmt, row.written, row.message);
  }
}

}  // namespace
}  // namespace mox::testing
