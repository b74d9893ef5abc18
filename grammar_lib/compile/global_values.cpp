// Two small globals of generated code.
#include "grammar_lib/compile/global_values.h"

#include <utility>

#include "grammar_lib/channels/debug_channel.h"
#include "grammar_lib/trees/tree_dump.h"
#include "runtime/objects/int32.h"

namespace mox {
namespace {

// One tree reference and one running sum last from call to call until ResetGlobalValues clears
// them. Storing a tree replaces the one held; reading hands out a share, so the slot keeps its own
// reference.
Ref<trees> global_tree;
int32_t running_total = 0;

void TraceGlobalTree(const char* head) {
  sWriteText(head);
  ShoTreDeep(global_tree.get(), 999, 0);
  sWriteLn();
  sWriteText("-globaltree ");
  sWriteLn();
}

}  // namespace

bool fnnewglobaltree(Ref<trees> t) {
  global_tree = std::move(t);
  if (Debugging > 0) TraceGlobalTree("*newglobaltree: ");
  return true;
}

bool fnseeglobaltree(__tree__* box) {
  if (Debugging > 0) TraceGlobalTree("*seeglobaltree: ");
  if (IsNullRef(box)) return false;
  PutBox(box, global_tree.Share());
  return true;
}

bool fnrunsum(int32_t v, __int__* box) {
  // The total moves on even when there is no box to receive it.
  running_total = WrapAdd(running_total, v);
  PutBox(box, running_total);
  return true;
}

void ResetGlobalValues() {
  global_tree.Reset();
  running_total = 0;
}

}  // namespace mox
