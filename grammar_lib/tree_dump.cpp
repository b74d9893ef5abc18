/*
 * Writes short forms of trees to the debug channel and remembers the last table shown, which
 * ShoTable compares by identity.
 */
#include "grammar_lib/tree_dump.h"

#include "grammar_lib/debug_channel.h"

namespace mox {
namespace {

// Holding a reference keeps that table's address from being reused by a new table that would then
// compare equal.
Ref<trees> last_shown;

}  // namespace

int32_t LevelsShown = 0;

void ShoTreDeep(const trees* t, int32_t, int32_t) {
  if (Debugging < 0) return;
  if (IsNullRef(t)) {
    sWriteText("<>");
    return;
  }
  sWriteI(TreeNumber(t->serial));
  sWriteText("<..>");
}

void ShoTable(trees* table) {
  sWriteC(' ');
  if (table == last_shown.get()) {
    ShoTreDeep(table, 1, 99);
  } else if (Debugging > 4) {
    ShoTreDeep(table, 999, 0);
  } else if (Debugging > 1) {
    ShoTreDeep(table, 3, 0);
  }
  sWriteC(';');
  last_shown = Ref<trees>::Retain(table);
}

void ResetDumpState() {
  last_shown.Reset();
  LevelsShown = 0;
}

}  // namespace mox
