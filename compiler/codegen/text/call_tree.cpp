#include "compiler/codegen/text/call_tree.h"

#include <utility>

#include "compiler/codegen/text/failure_reports.h"
#include "compiler/codegen/text/line_markers.h"
#include "compiler/codegen/text/text_out.h"
#include "compiler/kit/companion.h"
#include "compiler/kit/frame.h"
#include "compiler/kit/node_codes.h"
#include "compiler/kit/tree_shapes.h"
#include "grammar_lib/channels/output_channel.h"
#include "grammar_lib/channels/output_markers.h"
#include "grammar_lib/channels/output_writers.h"
#include "grammar_lib/trees/packed_attrs.h"
#include "grammar_lib/sets/set_ops.h"
#include "grammar_lib/trees/tree_access.h"

namespace mox::codegen {
namespace {

// The walk's state: the line's nonterminal and the names listed on it.
struct ListingLine {
  int32_t cur;
  int32_t done;
};

// A line for the nonterminal unless it has the current one: a line end,
// "//@ ", its name and, when the name could be written, a blank.
void BeginLine(int32_t name, ListingLine& line) {
  if (name == line.cur) return;
  line.cur = name;
  LocalInt only;
  fnaddset(name, 0, &only);
  line.done = only.value;
  WriteLx();
  WriteText(markers::kCallTreeStart);
  if (fnspell(name)) WriteText(" ");
}

// "," and the callee once per line.
void AddCallee(int32_t callee, ListingLine& line) {
  if (fninset(callee, line.done)) return;
  LocalInt more;
  fnaddset(callee, line.done, &more);
  line.done = more.value;
  WriteText(",");
  fnspell(callee);
}

bool IsPassedOver(const trees* t) {
  return IsCode(t, code::kTr) || IsCode(t, code::kTk) || IsCode(t, code::kLx) || IsCode(t, code::kNo) ||
         IsNoTree(t);
}

}  // namespace

// ShowCallTree(table env) -> line end, then CallTreeItem over the definition list
bool ntShowCallTree(Ref<trees> env) {
  NtFrame nt("ntShowCallTree", ShowCallTree_err, AsTable(env.get()));
  LocalTree table, list;
  LocalInt defined, updated, tokens, count;
  nt.ok = fnunpackatts(std::move(env), &table, &defined, &updated, &tokens, &list, &count);
  if (nt.ok) {
    WriteLx();
    ListingLine line{0, 0};
    for (Ref<trees> entry = list.Take();; entry = ChildOf(entry.get(), 1)) {
      LocalInt cur, done;
      bool last = IsNoTree(entry.get());
      nt.ok = ntCallTreeItem(line.cur, line.done, &cur, &done, entry.Share());
      if (!nt.ok || last) break;
      line = {cur.value, done.value};
    }
  }
  return nt.Exit();
}

// CallTreeItem(str cur, set done ^str cur ^set done) on nc[caller](-, nt[callee]) | nt[name] | tr | tk | lx | no | none
bool ntCallTreeItem(int32_t cur, int32_t done, __int__* cur_after, __int__* done_after, Ref<trees> thetree) {
  NtFrame nt("ntCallTreeItem", CallTreeItem_err, AsTree(thetree.get()), AsStrn(cur), AsSet(done));
  const trees* entry = thetree.get();
  Ref<trees> callee = ChildOf(entry, 2);
  ListingLine line{cur, done};
  if (IsCode(entry, code::kNc) && IsCode(callee.get(), code::kNt)) {
    BeginLine(TreeIntOf(entry), line);
    AddCallee(TreeIntOf(callee.get()), line);
  } else if (IsCode(entry, code::kNt)) {
    BeginLine(TreeIntOf(entry), line);
  } else if (!IsPassedOver(entry)) {
    ntOopsFail(kOopsCallTreeItem, std::move(thetree));
  }
  return nt.Exit(OutStrn(cur_after, line.cur), OutSet(done_after, line.done));
}

bool ShowCallTree_err(int32_t k) { return NoMessages(k); }
bool CallTreeItem_err(int32_t k) { return NoMessages(k); }

}  // namespace mox::codegen
