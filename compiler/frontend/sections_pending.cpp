// The section nonterminals not built yet: each fails quietly and takes
// nothing, so the goal reads a grammar of a header, declarations, rule
// sections and a closing line.
#include "compiler/frontend/sections.h"

namespace mox {

bool ntscanre(Ref<trees>, int32_t, int32_t, __tree__*, __int__*) { return false; }

bool ntscanrule(Ref<trees>, __int__*, __tree__*) { return false; }

}  // namespace mox
