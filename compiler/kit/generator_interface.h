// What the front end asks of code generation and of the scanner generator,
// as one table of entries. The generators' libraries fill their entries at
// start-up (InstallCodeGenerator, InstallScannerGenerator); whatever is not
// installed keeps its default, so the front end runs on its own:
// ntstartoutput, ntglobalname, ntShowCallTree and ntcheckntcalls answer true
// and write nothing; ntdolibrary only traces; ntProgress writes the rule's
// status line; ntTreeSee traces the tree; ntOopsFail reports and aborts;
// ntfinishoutput ends the output and checks the goal's name; ntbuildscanner
// writes nothing and names the first rule defined. Tests install recorders
// in the same way and put the defaults back with ResetGenerators.
//
// Every entry takes its references (trees, tables, environments) over and
// borrows its boxes, which it writes only when it answers true.
#pragma once

#include <cstdint>

#include "grammar_lib/trees/boxes.h"
#include "grammar_lib/trees/trees.h"
#include "runtime/objects/ref.h"

namespace mox {

struct GeneratorInterface {
  // The head of the generated program, once, before the declarations.
  bool (*ntstartoutput)(int32_t grammar_name);
  // The declaration of one global, on a line of its own; constant is the
  // value leaf of a global declared with "=" and a number or "true", else null.
  bool (*ntglobalname)(int32_t name, Ref<trees> type, Ref<trees> constant);
  // After the declarations, with the symbol table.
  bool (*ntdolibrary)(Ref<trees> table);
  // The call-tree listing, from the environment's definition list.
  bool (*ntShowCallTree)(Ref<trees> environment);
  // The status-window progress line; mode 0 with a string id: the rule's line.
  bool (*ntProgress)(int32_t mode, int32_t value);
  // "." and a line end; then the two names must be the same.
  bool (*ntfinishoutput)(int32_t grammar_name, int32_t goal_name);
  // The tree in the trace, under the label.
  bool (*ntTreeSee)(int32_t label, Ref<trees> tree);
  // The internal-failure report; it ends the compile.
  void (*ntOopsFail)(int32_t code, Ref<trees> tree);
  // Checks every recorded call and writes the nonterminal functions.
  bool (*ntcheckntcalls)(Ref<trees> table, int32_t count, Ref<trees> definitions);
  // Builds and writes the scanner; the results: the number of states, the
  // row width and the name of the first rule defined.
  bool (*ntbuildscanner)(int32_t keys, int32_t grammar_name, Ref<trees> environment, __int__* states,
                         __int__* width, __int__* goal_name);
};

// The entries in use; the generators' install routines and tests write them.
GeneratorInterface& Generators();
// The defaults above.
const GeneratorInterface& DefaultGenerators();
// Every entry back to its default.
void ResetGenerators();

// The calls through the table.
bool ntstartoutput(int32_t grammar_name);
bool ntglobalname(int32_t name, Ref<trees> type, Ref<trees> constant);
bool ntdolibrary(Ref<trees> table);
bool ntShowCallTree(Ref<trees> environment);
bool ntProgress(int32_t mode, int32_t value);
bool ntfinishoutput(int32_t grammar_name, int32_t goal_name);
bool ntTreeSee(int32_t label, Ref<trees> tree);
// An installed entry that comes back is followed by the default report, so
// this never returns.
[[noreturn]] void ntOopsFail(int32_t code, Ref<trees> tree);
bool ntcheckntcalls(Ref<trees> table, int32_t count, Ref<trees> definitions);
bool ntbuildscanner(int32_t keys, int32_t grammar_name, Ref<trees> environment, __int__* states, __int__* width,
                    __int__* goal_name);

}  // namespace mox
