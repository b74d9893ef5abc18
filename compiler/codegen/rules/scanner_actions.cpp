/*
 * Turns the tr statements of scanner actions into assignments to badChar or NexToken. The second
 * case accepts any tr node, so the end-of-input case has to be tried first; a tr[1] that does have
 * a child 1 falls through to the second.
 */
#include "compiler/codegen/rules/scanner_actions.h"

#include "compiler/codegen/rules/rule_text.h"
#include "compiler/codegen/text/layout_writers.h"
#include "compiler/codegen/text/line_markers.h"
#include "compiler/kit/node_codes.h"
#include "compiler/kit/tree_shapes.h"
#include "grammar_lib/channels/output_writers.h"
#include "grammar_lib/trees/tree_access.h"

namespace mox::codegen {
namespace {

constexpr int32_t kActionColumn = 13;  // "badChar=true;", and what "NexToken=" n counts
constexpr int32_t kEndOfInputToken = 1;

}  // namespace

// 21: tr[1] with child 1 none -> ["badChar=true;"]
bool EndOfInputAction(const FlattenCall& s) {
  const trees* t = s.stmt.get();
  // The shape is settled before anything is written, since a refused case must leave no text
  // behind.
  if (!IsCode(t, code::kTr) || TreeIntOf(t->slots[0]) != kEndOfInputToken || !IsNoTree(ChildOf(t, 1).get())) {
    return false;
  }
  return ntNewLine(s.indent, kActionColumn) && Put("badChar=true;");
}

// 22: tr[n](saves) -> ["NexToken=" n ";"] preserveScanVars(saves)
bool TokenAcceptAction(const FlattenCall& s) {
  const trees* t = s.stmt.get();
  if (!IsCode(t, code::kTr)) return false;
  int32_t n = TreeIntOf(t->slots[0]);
  // The line is charged a flat 13 columns, whatever the number of digits in n; "NexToken=" alone
  // takes 9.
  return ntNewLinoLn(s.indent, nullptr) && ntLineAddLen(kActionColumn, nullptr) && Put("NexToken=") &&
         Then([n] { WriteI(n); }) && ntOutSemi() && ntpreserveScanVars(ChildOf(t, 1));
}

}  // namespace mox::codegen
