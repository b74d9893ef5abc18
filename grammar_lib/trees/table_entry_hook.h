// The hook that hears of a symbol-table entry about to be dropped or relinked
// (its slot 1 replaced), so that an index over table chains can forget it.
#pragma once

#include "grammar_lib/trees/trees.h"

namespace mox {

using TableEntryHook = void (*)(const trees* entry);

// Installs the hook (null: none); one hook at a time.
void SetTableEntryHook(TableEntryHook hook);

// Tells the hook, when one is installed, that the entry goes or changes its link.
void TableEntryChanging(const trees* entry);

}  // namespace mox
