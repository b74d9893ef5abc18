// The section nonterminals not built yet: each fails quietly and takes
// nothing, so the goal reads a grammar of a header, declarations, a
// scanner section, a parser section and a closing line.
#include "compiler/frontend/sections.h"

namespace mox {

bool ntmoxrule(Ref<trees>, __tree__*) { return false; }

}  // namespace mox
