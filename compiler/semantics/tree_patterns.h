// Tree patterns: one pattern read into a chain of path steps (rt), equality
// tests (eq) and the constant true (cn[1] of ".."), joined by ft nodes in
// source order.
#pragma once

#include <cstdint>

#include "grammar_lib/trees/boxes.h"
#include "grammar_lib/trees/trees.h"
#include "runtime/objects/ref.h"

namespace mox {

// recogtree(must-match, path, step, subject, environment, k, no-line) ->
// environment, pattern. Alternatives in order: step 0 (1); a name, perhaps
// ":" and a pattern at the same position; "<>"; "<" node name (2), child
// patterns at path + step x i and step x 16, ">" (3), perhaps "%" name (4);
// ".."; with must-match nothing else (5); else a quiet failure. An eighth
// child pattern is refused (6): its digit 8 would address the decoration.
// Paths and steps wrap in 32 bits.
bool ntrecogtree(bool must_match, int32_t path, int32_t step, Ref<trees> subject, Ref<trees> env, int32_t k,
                 bool no_line, __tree__* env_out, __tree__* pattern_out);
// 1 "Tree too deep to parse", 2 "invalid node name", 3 "ill-formed tree
// structure, looking for >", 4 "tree decoration already defined", 5
// "ill-formed tree to be recognized", 6 "too many subtrees in tree pattern".
bool recogtree_err(int32_t k);

}  // namespace mox
