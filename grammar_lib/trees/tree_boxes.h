// Converters between trees and the by-reference boxes of generated code.
// Each consumes its tree argument and answers true, or false when no box is
// given.
#pragma once

#include <cstdint>

#include "grammar_lib/trees/boxes.h"
#include "grammar_lib/trees/trees.h"

namespace mox {

bool fninttree(int32_t v, __tree__* box);    // box := the int leaf of v
bool fnbooltree(bool b, __tree__* box);      // the leaf of 1 or null; true even without a box
bool fnstrtree(int32_t id, __tree__* box);   // box := the string leaf of id
bool fnsettree(int32_t id, __tree__* box);   // box := the set leaf of id (null for id <= 0)
bool fntreetree(Ref<trees> t, __tree__* box);
bool fntreebool(Ref<trees> t, __bool__* box);  // box := w1 > 0; false for null
bool fntreeint(Ref<trees> t, __int__* box);    // box := treeint(t)
bool fntreestr(Ref<trees> t, __int__* box);    // box := treeint(t)
bool fnintbox(int32_t v, __int__* box);
bool fnboolbox(bool v, __bool__* box);
// box := treeint(t); true for null, else only for a set or int leaf whose
// value is a set id in use.
bool fntreeset(Ref<trees> t, __int__* box);
// box := t when it is a symbol-table entry (true), null otherwise; true for null.
bool fntreetable(Ref<trees> t, __tree__* box);

}  // namespace mox
