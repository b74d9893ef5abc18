#include "compiler/codegen/rules/codegen_driver.h"

#include <utility>
#include <vector>

#include "compiler/codegen/names/param_lists.h"
#include "compiler/codegen/rules/function_assembly.h"
#include "compiler/codegen/rules/rule_text.h"
#include "compiler/codegen/text/failure_reports.h"
#include "compiler/codegen/text/line_markers.h"
#include "compiler/kit/companion.h"
#include "compiler/kit/frame.h"
#include "compiler/kit/generator_interface.h"
#include "compiler/kit/node_codes.h"
#include "compiler/kit/tree_shapes.h"
#include "grammar_lib/channels/char_trace.h"
#include "grammar_lib/tables/image_array.h"
#include "grammar_lib/channels/output_markers.h"
#include "grammar_lib/channels/output_writers.h"
#include "grammar_lib/tables/symbol_table.h"
#include "grammar_lib/compile/trace_controls.h"
#include "grammar_lib/trees/tree_access.h"
#include "runtime/objects/int32.h"

namespace mox::codegen {
namespace {

constexpr int32_t kNotNonterminal = 1;
constexpr int32_t kNoHead = 2;
constexpr int32_t kNotParser = 3;
constexpr int32_t kNotTransformer = 4;
constexpr int32_t kMismatch = 5;
constexpr int32_t kFailure = 6;
constexpr int32_t kCallerMark = 165;  // shown as two dots in the debug log

// A definition numbered on the way in, written on the way out.
struct Definition {
  int32_t name;
  int32_t number;
  Ref<trees> inh;
  Ref<trees> syn;
  int32_t kind;
  Ref<trees> node;  // the entry's child 2
};

// The head no[kind](inh, syn) of a definition: its formal chains and kind.
struct Head {
  Ref<trees> inh;
  Ref<trees> syn;
  int32_t kind = 0;
};

bool IsPassedOver(const trees* t) {
  return IsCode(t, code::kTr) || IsCode(t, code::kTk) || IsCode(t, code::kLx) || IsCode(t, code::kNo);
}

}  // namespace

// checkntcalls(table, int counter) on lx(entry) -> per entry newest first: skip | call test | number and prototype;
// then per definition oldest first: progress and the pair
bool ntcheckntcalls(Ref<trees> table, int32_t counter, Ref<trees> thetree) {
  int32_t current = 0;
  NtFrame nt("ntcheckntcalls", [&current](int32_t k) { return checkntcalls_err(current, k); },
             AsTree(thetree.get()), AsTable(table.get()), AsInt(counter));
  std::vector<Definition> written;
  // The definition bound to the name: its value must be an nt node (error
  // `bound`), whose child 1 a no node (error `head`).
  auto lookup = [&](int32_t name, int32_t bound, int32_t head_error, Head& head) {
    LocalTree value;
    if (!(nt.Err(bound) && fnfrmlexval(name, table.Share(), &value) && IsCode(value.get(), code::kNt))) return false;
    Ref<trees> no = ChildOf(value.get(), kRuleHead);
    if (!(nt.Err(head_error) && IsCode(no.get(), code::kNo))) return false;
    head = {ChildOf(no.get(), kHeadInherited), ChildOf(no.get(), kHeadSynthesized), TreeIntOf(no.get())};
    return true;
  };
  // A call nc[caller](-, nt[callee](arguments, receivers, subject)).
  auto call = [&](const trees* entry, const trees* node) {
    current = TreeIntOf(node);
    int32_t caller = TreeIntOf(entry);
    if (Debugging > 0) {
      fntrasci(kCallerMark);
      fntrspel(caller);
      fntrasci(kCallerMark);
    }
    Head head;
    bool parser_call = IsNoTree(ChildOf(node, kCallOperand).get());
    return lookup(current, kNotNonterminal, kNoHead, head) &&
           (parser_call ? nt.Err(kNotParser) && head.kind == kRuleKindParser
                        : nt.Err(kNotTransformer) && head.kind == kRuleKindTransformer) &&
           nt.Err(kMismatch) &&
           ntactualformal(head.inh.Share(), current, caller, ChildOf(node, kCallArguments)) &&
           ntactualformal(head.syn.Share(), current, caller, ChildOf(node, kCallReceivers)) && nt.Err(0);
  };
  // A definition nt[name](-, definition): numbered, its prototype written.
  auto define = [&](const trees* entry) {
    current = TreeIntOf(entry);
    LocalInt count;
    if (!fngetat(kLayoutNtCount, &count)) return false;
    int32_t number = WrapAdd(count.value, 1);
    Head head;
    bool ok = fnputat(kLayoutNtCount, number) && lookup(current, kFailure, kFailure, head) &&
              Put(markers::kPrototypeOpen) && Then([number] { WriteI(number); }) && Put("**/ ") &&
              ntmakeforward(current, head.inh.Share(), head.syn.Share(), head.kind, true);
    if (ok) written.push_back({current, number, std::move(head.inh), std::move(head.syn), head.kind, ChildOf(entry, 2)});
    return ok;
  };
  // The way in, newest entry first.
  Ref<trees> entry = ChildOf(thetree.get(), 1);
  for (; nt.ok && !IsNoTree(entry.get()); entry = ChildOf(entry.get(), 1)) {
    const trees* e = entry.get();
    Ref<trees> node = ChildOf(e, 2);
    if (IsPassedOver(e)) continue;
    if (IsCode(e, code::kNc) && IsCode(node.get(), code::kNt)) {
      nt.ok = call(e, node.get());
    } else if (IsCode(e, code::kNt)) {
      nt.ok = define(e);
    } else {
      codegen::ntOopsFail(kOopsCheckNtCalls, entry.Share());
    }
  }
  // The way out, oldest definition first.
  for (auto d = written.rbegin(); nt.ok && d != written.rend(); ++d) {
    current = d->name;
    // The progress line goes through the generator interface, as the goal's do.
    nt.ok = nt.Err(kFailure) && mox::ntProgress(d->number, d->name) &&
            ntdoflatter(d->name, table.Share(), d->inh.Share(), d->syn.Share(), d->kind, d->number, d->node.Share()) &&
            nt.Err(0);
  }
  return nt.Exit();
}

bool checkntcalls_err(int32_t name, int32_t k) {
  static constexpr ErrMessage kMessages[] = {
      {kNotNonterminal, "not a nonterminal: ", kSpellName},
      {kNoHead, "Oops (checknt)"},
      {kNotParser, "", kSpellName, " is not a parser nonterminal"},
      {kNotTransformer, "", kSpellName, " is not a transformer nonterminal"},
      {kMismatch, "parameter mismatch in nonterminal: ", kSpellName},
      {kFailure, "nonterminal failure in: ", kSpellName},
  };
  return ErrorCompanion(k, kMessages, name);
}

}  // namespace mox::codegen
