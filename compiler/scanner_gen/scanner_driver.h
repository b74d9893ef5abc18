// The scanner generator as one step of the compile: ntbuildscanner writes
// the scanner package ScannXXX of the generated program between the
// call-tree listing and the parser package: its opening lines and fields,
// then what buildscan1, buildscan2, BuildGtokn and mtokgen write in turn,
// and the line that opens the parser package. Compile thread only.
#pragma once

#include <cstdint>

#include "grammar_lib/trees/boxes.h"
#include "grammar_lib/trees/trees.h"
#include "runtime/objects/ref.h"

namespace mox::scanner_gen {

// The state table's row width for k classes: the smallest power of two at
// least k + 1 while k + 1 is below 64, else k + 1 itself.
int32_t RowWidth(int32_t k);

// buildscanner(int mode, str grammar name, table environment ^int states
// ^int width ^str first rule): the scanner package; the results: the
// number of DFSM states, the row width and the name of the first rule
// defined. The debug line of the grammar header (an sl node in the global
// tree, 0 without one) goes to the steps as their trace selector. A failing
// step (one with a message of its own has ended the compile) makes it
// answer false, the output left as far as it was written.
bool ntbuildscanner(int32_t mode, int32_t grammar_name, Ref<trees> environment, __int__* states, __int__* width,
                    __int__* goal_name);
// 0 answers true; any other number aborts without a text.
bool buildscanner_err(int32_t k);

}  // namespace mox::scanner_gen
