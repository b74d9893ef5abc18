// The stages of the goal, in the order it runs them, over the values it
// keeps for the whole compile. The goal is their list; the front end's tests
// run a prefix of them and then one stage or nonterminal of their own.
#pragma once

#include <cstdint>

#include "compiler/kit/frame.h"
#include "runtime/objects/ref.h"

namespace mox {

using GoalFrame = NtFrame<bool (*)(int32_t)>;

struct GoalState {
  int32_t name = 0;         // the grammar's name (string id)
  int32_t keys = 0;         // the modifier keys when the goal started
  Ref<trees> table;         // the symbol table
  int32_t declared = 0;     // the declared names (set id)
  int32_t tokens = 0;       // the token codes in use (set id)
  Ref<trees> definitions;   // the definition list lx(chain, actions)
  Ref<trees> scan_info;     // the scanner information no(eq, nt, -, -)
  int32_t highest_equivalence = 0;
  Ref<trees> token_chain;   // tk[r](older) for every scanner rule result r > 0
  Ref<trees> environment;   // the packed environment threaded through the rules
  int32_t goal_name = 0;    // the first rule defined, from the scanner builder
};

// "mox" name ":" [NUMBER]: the debug line into the global tree slot.
bool GoalHeader(GoalFrame& nt, GoalState& g);
// The image, the definition list, the layout cells, the scanner information,
// the special keys, the dump trim, phase 1, the set numbers, the token set
// and the head of the output.
bool GoalSetUp(GoalFrame& nt, GoalState& g);
// The declaration sections, then the library and the first environment.
bool GoalDeclarations(GoalFrame& nt, GoalState& g);
// ["scanner" equivalent lines [ignore clause] scanner rules].
bool ScannerSection(GoalFrame& nt, GoalState& g);
// ("equivalent" NUMBER STRING* ";")*
bool EquivalentLines(GoalFrame& nt, GoalState& g);
// ["parser" parser rules] ["transformer" transformer rules].
bool RuleSections(GoalFrame& nt, GoalState& g);
// The call tree, the scanner, the nonterminal functions.
bool GenerateOutput(GoalFrame& nt, GoalState& g);
// The grammar's name names a rule; the end of the output.
bool GoalCheck(GoalFrame& nt, GoalState& g);
// "end" name ".".
bool ClosingLine(GoalFrame& nt, GoalState& g);

}  // namespace mox
