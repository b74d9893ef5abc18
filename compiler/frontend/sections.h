// The nonterminals the goal calls for each declaration section and each rule
// of the grammar file. Each takes the environment (or the symbol table and
// the declared names) and gives the updated one; out-boxes are written only
// when it answers true.
#pragma once

#include <cstdint>

#include "compiler/frontend/scanner_exprs.h"
#include "compiler/frontend/scanner_rules.h"
#include "grammar_lib/trees/boxes.h"
#include "grammar_lib/trees/trees.h"
#include "runtime/objects/ref.h"

namespace mox {

// One "type", "global" or "funct" section; false, taking nothing, when none starts.
bool ntdecln(Ref<trees> table, int32_t declared, __tree__* table_out, __int__* declared_out);
// One parser rule.
bool ntparsrule(Ref<trees> environment, __tree__* environment_out);
// One transformer rule.
bool ntmoxrule(Ref<trees> environment, __tree__* environment_out);

}  // namespace mox
