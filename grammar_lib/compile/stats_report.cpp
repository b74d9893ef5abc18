// The statistics line that ends every compile.
#include "grammar_lib/compile/stats_report.h"

#include <string>

#include "grammar_lib/compile/abort_guard.h"
#include "grammar_lib/trees/capacities.h"
#include "grammar_lib/channels/debug_channel.h"
#include "grammar_lib/tables/mox_stack.h"
#include "grammar_lib/sets/set_store.h"
#include "grammar_lib/tables/string_table.h"
#include "grammar_lib/tables/trans_tables.h"
#include "grammar_lib/trees/tree_store.h"

namespace mox {
namespace {

// Builds the closing statistics text from the counters of the tree, string, set, stack and
// transition stores and the deepest nonterminal nesting. Nothing is changed by reading them.
constexpr int32_t kStringLimit = 30720;
constexpr int32_t kCharLimit = 131080;
constexpr int64_t kDepthLimit = 0x9C3C00;

// Both divisions drop the remainder, so a use below 1024 shows as 0 and the limit 131080 shows as
// 128.
std::string UsedOfLimit(int64_t used, int64_t limit) {
  return std::to_string(used / 1024) + "/" + std::to_string(limit / 1024);
}

}  // namespace

Ref<Str> StatsReport() {
  // NtMaxDepth is multiplied by 1024 to cancel that division, so the depth prints as a plain count
  // against 9999; the 64-bit type keeps the product from overflowing.
  std::string text = std::to_string(NodeCounter()) + "-0=0Ki trees, Strs=" + UsedOfLimit(EndStrs, kStringLimit) +
                     "K, Chrs=" + UsedOfLimit(EndChars, kCharLimit) + "K, TreTop=0\n  Deep=" +
                     UsedOfLimit(int64_t{NtMaxDepth} * 1024, kDepthLimit) + ", Sets=" +
                     UsedOfLimit(SetCellsInUse(), SetCapacity()) + "K, Stk=" +
                     UsedOfLimit(MoxStackHighWater(), kMoxStackEntries) + "K, -0Kb, Trn==" + std::to_string(NdfsmCount());
  // One kind of transition table in use is enough to show the figures of both.
  if (NdfsmCount() > 0 || DfsmCount() > 0) {
    text += "/" + std::to_string(kNdfsmRows) + "," + std::to_string(DfsmCount()) + "/" + std::to_string(kDfsmRows);
  }
  if (Debugging > 0) text += "\n  Pre-mortem logged\"";
  return MakeStr(text.data(), static_cast<int32_t>(text.size()), 0);
}

}  // namespace mox
