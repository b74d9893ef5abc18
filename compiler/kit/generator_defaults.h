// The entries of the generator interface while no generator is installed:
// what the front end needs of code generation and of the scanner generator
// to run on its own.
#pragma once

#include <cstdint>

#include "grammar_lib/trees/boxes.h"
#include "grammar_lib/trees/trees.h"
#include "runtime/objects/ref.h"

namespace mox {

// True; nothing written.
bool DefaultStartOutput(int32_t grammar_name);
bool DefaultGlobalName(int32_t name, Ref<trees> type, Ref<trees> constant);
bool DefaultShowCallTree(Ref<trees> environment);
bool DefaultCheckNtCalls(Ref<trees> table, int32_t count, Ref<trees> definitions);

// Its entry and exit traces only; true.
bool DefaultDoLibrary(Ref<trees> table);

// Mode 0 with a string id: the status line "Ln# ", the current token's
// line, two blanks and the text. Other modes show nothing. True.
bool DefaultProgress(int32_t mode, int32_t value);

// "." and a line end into the output; then the names must be equal, else the
// compile ends with "Goal name mismatch".
bool DefaultFinishOutput(int32_t grammar_name, int32_t goal_name);

// The label and the tree in its traces (only while Debugging > 0); true.
bool DefaultTreeSee(int32_t label, Ref<trees> tree);

// Trace level 2, the tree dumped in full through ntTreeSee, then the compile
// ends with "OopsFail !" and the code.
[[noreturn]] void DefaultOopsFail(int32_t code, Ref<trees> tree);

// Writes nothing; the results 0, 0 and the name of the oldest nonterminal
// definition on the environment's definition list (0 when there is none).
// False when the environment is not a packed one.
bool DefaultBuildScanner(int32_t keys, int32_t grammar_name, Ref<trees> environment, __int__* states,
                         __int__* width, __int__* goal_name);

}  // namespace mox
