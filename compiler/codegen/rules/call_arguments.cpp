#include "compiler/codegen/rules/call_arguments.h"

#include <utility>

#include "compiler/codegen/names/attribute_passing.h"
#include "compiler/codegen/names/variable_names.h"
#include "compiler/codegen/rules/expr_steps.h"
#include "compiler/codegen/text/failure_reports.h"
#include "compiler/codegen/text/layout_writers.h"
#include "compiler/codegen/text/line_markers.h"
#include "compiler/kit/companion.h"
#include "compiler/kit/frame.h"
#include "compiler/kit/node_codes.h"
#include "compiler/kit/tree_shapes.h"
#include "grammar_lib/tables/symbol_table.h"
#include "grammar_lib/trees/tree_access.h"
#include "runtime/objects/int32.h"

namespace mox::codegen {
namespace {

// An inherited argument reserves this much room before it (77 - 15 = 62).
constexpr int32_t kInheritedRoom = -15;
// A folded argument goes on one deeper than the current indent.
constexpr int32_t kArgDelta = 1;
constexpr int32_t kCurrentIndent = -1;
// The fetch from a holder (ntwraptobject's direction).
constexpr int32_t kFetch = 1;

// Whether the node is a variable a receiver names.
bool IsReceiverVariable(const trees* t) {
  return IsCode(t, code::kVr) || IsCode(t, code::kGl) || IsCode(t, code::kAt) || IsCode(t, code::kTv) ||
         IsCode(t, code::kSa);
}

// One receiver after its separator (a comma when one was written): its
// holder's name, the after-call statements with its fetch.
bool Receiver(bool comma, Ref<trees> after_before, Ref<trees> argument, __tree__* after) {
  LocalInt length;
  return ntVarNameLen(&length, argument.Share()) &&
         ntLineFold(length.value, comma, kCurrentIndent, kArgDelta, length.value) &&
         ntsplitarg(std::move(after_before), after, std::move(argument));
}

// One inherited argument after its separator: the expression of the type,
// which must fill no variable.
bool Inherited(const Ref<trees>& table, int32_t type, const Ref<trees>& argument) {
  ExprResult value;
  return Operand(true, type, table, argument.Share(), value) && RefuseVars(kOopsDoArgs, argument.Share(), value.vars);
}

}  // namespace

// doargs(table, int mode, bool written, tree after ^bool written ^tree after ^int count)
//   on - -> unchanged, 0 | ar(previous, argument, ty[t]) -> previous "," (receiver | expression)
bool ntdoargs(Ref<trees> table, int32_t mode, bool written_before, Ref<trees> after_before, __bool__* written,
              __tree__* after, __int__* count, Ref<trees> thetree) {
  NtFrame nt("ntdoargs", doargs_err, AsTree(thetree.get()), AsTable(table.get()), AsInt(mode), AsBool(written_before),
             AsTree(after_before.get()));
  const trees* t = thetree.get();
  if (IsNoTree(t)) {
    return nt.Exit(OutBool(written, written_before), OutTree(after, std::move(after_before)), OutInt(count, 0));
  }
  LocalBool earlier_written;
  LocalTree earlier_after, receiver_after;
  Ref<trees> result;
  LocalInt earlier_count;
  Ref<trees> type = ChildOf(t, kArgType);
  Ref<trees> argument = ChildOf(t, kArgValue);
  nt.ok = IsCode(t, code::kAr) && IsCode(type.get(), code::kTy) &&
          ntdoargs(table.Share(), mode, written_before, std::move(after_before), &earlier_written, &earlier_after,
                   &earlier_count, ChildOf(t, kArgPrevious));
  if (nt.ok && mode > 0) {
    nt.ok = Receiver(earlier_written.value, earlier_after.Take(), std::move(argument), &receiver_after);
    result = receiver_after.Take();
  } else if (nt.ok) {
    result = earlier_after.Take();
    nt.ok = ntLineFold(kInheritedRoom, earlier_written.value, kCurrentIndent, kArgDelta, 0) &&
            Inherited(table, TreeIntOf(type.get()), argument);
  }
  return nt.Exit(OutBool(written, true), OutTree(after, std::move(result)),
                 OutInt(count, WrapAdd(earlier_count.value, 1)));
}

// splitarg(tree after ^tree after) on ca(v, p) | vr | gl | at | tv | sa
bool ntsplitarg(Ref<trees> after_before, __tree__* after, Ref<trees> thetree) {
  NtFrame nt("ntsplitarg", splitarg_err, AsTree(thetree.get()), AsTree(after_before.get()));
  const trees* t = thetree.get();
  Ref<trees> result;
  if (IsCode(t, code::kCa)) {
    Ref<trees> variable = ChildOf(t, kReceiverVariable);
    Ref<trees> pattern = ChildOf(t, kReceiverPattern);
    nt.ok = ntshovar(kHolderName, 0, nullptr, variable.Share());
    Ref<trees> fetch = BuildNode(code::kAg, nullptr, std::move(variable));
    if (IsNoTree(after_before.get()) && IsCode(pattern.get(), code::kMt) &&
        IsCode(ChildOf(pattern.get(), kPatternTest).get(), code::kEq)) {
      result = BuildNode(code::kNo, nullptr, std::move(fetch), std::move(pattern));
    } else {
      result = BuildNode(code::kCa, nullptr, BuildNode(code::kCa, nullptr, std::move(after_before), std::move(fetch)),
                         std::move(pattern));
    }
  } else if (IsReceiverVariable(t)) {
    nt.ok = ntshovar(kHolderName, 0, nullptr, thetree.Share());
    result = BuildNode(code::kDo, nullptr, std::move(after_before), BuildNode(code::kAg, nullptr, thetree.Share()));
  } else {
    nt.ok = false;
  }
  return nt.Exit(OutTree(after, std::move(result)));
}

// 24: ag(variable) -> the fetch from its holder, tokattrs in a scanner action
bool FlatCopyBack(const FlattenCall& s) {
  const trees* t = s.stmt.get();
  if (!IsCode(t, code::kAg)) return false;
  LocalTree entry;
  bool in_action = fnfrmlexval(kKeyInAction, s.table.Share(), &entry);
  return ntwraptobject(in_action, ChildOf(t, 1), kFetch, s.indent);
}

bool doargs_err(int32_t k) { return NoMessages(k); }
bool splitarg_err(int32_t k) { return NoMessages(k); }

}  // namespace mox::codegen
