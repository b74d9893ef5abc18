// The call-tree listing: after the last rule section, one line per
// nonterminal of the definition list, newest first: "//@ ", its name, a
// blank, then "," and each distinct nonterminal it calls, in the order the
// calls were recorded (newest first). The splitter reads these lines as the
// edges along which it groups functions into packages. The walk is a loop
// over the list, one frame of CallTreeItem per entry, so a list of any
// length costs two nesting levels. Compile thread only.
#pragma once

#include <cstdint>

#include "grammar_lib/trees/boxes.h"
#include "grammar_lib/trees/trees.h"
#include "runtime/objects/ref.h"

namespace mox::codegen {

// ShowCallTree(table env): a line end, then the lines of the environment's
// definition list; the last line has no line end of its own. False when the
// environment is not a packed one.
bool ntShowCallTree(Ref<trees> env);
// CallTreeItem(str cur, set done ^str cur ^set done) on one entry: a call
// nc[caller](next, nt[callee]) or a definition nt[name](next) of another
// nonterminal than cur begins its line (cur := it, done := {it}); a callee
// not in done is added after a comma. Transitions, tokens, the list head
// and the empty tree change nothing. Any other entry: OopsFail 15.
bool ntCallTreeItem(int32_t cur, int32_t done, __int__* cur_after, __int__* done_after, Ref<trees> thetree);

bool ShowCallTree_err(int32_t k);
bool CallTreeItem_err(int32_t k);

}  // namespace mox::codegen
