// Internal-failure reports: a tree of a shape its nonterminal cannot handle
// ends the compile with "OopsFail !" and the nonterminal's fixed code, after
// the tree went into the trace in full. ntTreeSee is the trace hook that
// shows a labelled tree.
#pragma once

#include <cstdint>

#include "grammar_lib/trees/trees.h"
#include "runtime/objects/ref.h"

namespace mox::codegen {

// The codes of the report, one list: each names the nonterminal that
// raises it.
enum OopsCode : int32_t {
  kOopsRedecorate = 2,
  kOopsCheckNtCalls = 3,
  kOopsFindVars = 4,
  kOopsExpnVars = 5,
  kOopsBldVars = 6,
  kOopsArgVars = 7,
  kOopsShoVar = 8,
  kOopsFindErrs = 9,
  kOopsFlattix = 10,
  kOopsTypeNum = 11,
  kOopsScannerForm = 12,
  kOopsNewAction = 13,
  kOopsNewLinoLn = 14,     // subject neither a source-line node nor the empty tree
  kOopsCallTreeItem = 15,  // a definition-list entry of an unexpected kind
  kOopsNoVar = 16,
  kOopsFlatBlok = 17,
  kOopsMagicFnFirst = 84,  // ntMagicFn: 84 to 89
  kOopsMagicFnLast = 89,
  kOopsFlattenFirst = 92,  // ntflatten: 92 to 94
  kOopsFlattenLast = 94,
  kOopsUntypedAssign = 92,  // an assignment's expression fills variables
  kOopsTypedAssign = 93,
  kOopsReplaceTree = 94,    // so does the expression of a replacetree
  kOopsDoArgs = 96,
  kOopsBuildTree = 97,
};

// The label and the subject (consumed) in the entry trace, as every
// nonterminal traces itself while Debugging is above 0; true.
bool ntTreeSee(int32_t label, Ref<trees> subject);
// No messages.
bool TreeSee_err(int32_t k);

// Debugging := 2 for the rest of the compile; the subject (consumed)
// dumped in full through ntTreeSee(0, subject); then the error line: a line
// end and "OopsFail !" with the code, into the output and the abort report.
// Ends the compile.
[[noreturn]] void ntOopsFail(int32_t code, Ref<trees> subject);
// Message 1: a line end, "OopsFail !" and the code; any other k but 0 aborts
// without a text. 0 answers true.
bool OopsFail_err(int32_t code, int32_t k);

}  // namespace mox::codegen
