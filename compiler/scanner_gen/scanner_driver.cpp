#include "compiler/scanner_gen/scanner_driver.h"

#include <string_view>
#include <utility>

#include "compiler/codegen/rules/rule_text.h"
#include "compiler/kit/companion.h"
#include "compiler/kit/frame.h"
#include "compiler/kit/node_codes.h"
#include "compiler/kit/tree_shapes.h"
#include "compiler/scanner_gen/dfsm_build.h"
#include "compiler/scanner_gen/scan_tables.h"
#include "compiler/scanner_gen/token_functions.h"
#include "compiler/scanner_gen/token_matchers_gen.h"
#include "grammar_lib/compile/global_values.h"
#include "grammar_lib/channels/output_channel.h"
#include "grammar_lib/channels/output_writers.h"
#include "grammar_lib/trees/tree_access.h"

namespace mox::scanner_gen {
namespace {

using codegen::Put;

constexpr int32_t kFullMatchers = 1;
constexpr int32_t kRoundedBelow = 64;

void Line(std::string_view text) {
  Put(text);
  WriteLx();
}

// The package's opening lines and its three fields.
void PackageHead() {
  WriteLx();
  WriteLx();
  Put("package Scann");
  Put("XXX; import MoxLib;");
  WriteLx();
  WriteLx();
  Line(" private int CurrentState = 0;");
  Line(" private boolean badChar = false;");
  Put(" private char ScanNextCh = '");
  fnascii('\\');
  Line("0';");
}

// The closing "." and the line that opens the parser package; false when
// the grammar's name has no text.
bool PackageEnd(int32_t grammar_name) {
  Put(".");
  WriteLx();
  WriteLx();
  Put("package ");
  if (!fnspell(grammar_name)) return false;
  Put("; import Scann");
  Put("XXX; import MoxLib;");
  WriteLx();
  WriteLx();
  return true;
}

// The grammar header's debug line, kept as sl[N] in the global tree; 0
// without one.
int32_t DebugLine() {
  LocalTree global;
  fnseeglobaltree(&global);
  return IsCode(global.value, code::kSl) ? treeint(DecorationOf(global.value)) : 0;
}

}  // namespace

int32_t RowWidth(int32_t k) {
  int32_t m = k + 1;
  int32_t w = m & -m;
  if (m < kRoundedBelow && w < m) {
    while (w < m) w *= 2;
    m = w;
  }
  return m;
}

// buildscanner(int mode, str name, table environment ^int states ^int width ^str first rule)
//   -> head buildscan1 buildscan2 BuildGtokn mtokgen end
bool ntbuildscanner(int32_t mode, int32_t grammar_name, Ref<trees> environment, __int__* states, __int__* width,
                    __int__* goal_name) {
  NtFrame nt("ntbuildscanner", buildscanner_err, AsInt(mode), AsStrn(grammar_name), AsTable(environment.get()));
  PackageHead();
  int32_t line = DebugLine();
  LocalInt action_sets, partition, first_rule, count, k, state_set, halt, sets, set_count;
  LocalTree table, list, tokens;
  int32_t w = 0;
  nt.ok = ntbuildscan1(line, mode, std::move(environment), &action_sets, &partition, &table, &list, &first_rule,
                       &count, &k, &tokens, &state_set, &halt) &&
          IsCode(list.value, code::kLx) && Then([&] { w = RowWidth(k.value); }) &&
          ntbuildscan2(mode, table.Share(), ChildOf(list.value, 2), action_sets.value, partition.value, count.value,
                       w, k.value, state_set.value, halt.value, &sets, &set_count) &&
          ntBuildGtokn(set_count.value, table.Share(), list.Share(), sets.value, w, line) &&
          ntmtokgen(kFullMatchers, tokens.Share()) && PackageEnd(grammar_name);
  return nt.Exit(OutInt(states, count.value), OutInt(width, w), OutStrn(goal_name, first_rule.value));
}

bool buildscanner_err(int32_t k) { return NoMessages(k); }

}  // namespace mox::scanner_gen
