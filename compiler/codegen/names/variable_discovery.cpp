#include "compiler/codegen/names/variable_discovery.h"

#include <cstddef>
#include <utility>

#include "compiler/codegen/names/declared_names.h"
#include "compiler/codegen/names/variable_names.h"
#include "compiler/codegen/text/failure_reports.h"
#include "compiler/codegen/text/line_markers.h"
#include "compiler/kit/companion.h"
#include "compiler/kit/frame.h"
#include "compiler/kit/node_codes.h"
#include "compiler/kit/tree_shapes.h"
#include "grammar_lib/sets/set_ops.h"

namespace mox::codegen {
namespace {

// What a walk hands back.
struct Found {
  bool ok = true;
  int32_t declared = 0;
  Ref<trees> vars;
};

// A walk's inherited values.
struct Walk {
  int32_t mode;
  trees* table;  // borrowed, only passed on
  bool receivers;
  int32_t declared;

  Walk Given(int32_t set) const { return {mode, table, receivers, set}; }
  Walk InMode(int32_t m) const { return {m, table, receivers, declared}; }
};

Found Nothing(const Walk& w) { return {true, w.declared, nullptr}; }

// The nested walks.
enum Walker : int8_t {
  kFind,       // ntfindvars
  kArgs,       // ntargvars, receivers false
  kReceivers,  // ntargvars, receivers true
  kSameList,   // ntargvars, the walk's own receivers
  kItem,       // ntargvars for a receiver, ntexpnvars for an argument
  kExpn,       // ntexpnvars
  kBld,        // ntbldvars
};

Found Nested(const Walk& w, Walker walker, Ref<trees> subject) {
  LocalInt set;
  LocalTree vars;
  Ref<trees> table = Ref<trees>::Retain(w.table);
  bool receivers = walker == kReceivers || ((walker == kSameList || walker == kItem) && w.receivers);
  bool list = walker == kArgs || walker == kReceivers || walker == kSameList || (walker == kItem && receivers);
  bool ok = false;
  if (walker == kFind) {
    ok = ntfindvars(w.mode, std::move(table), w.declared, &set, &vars, std::move(subject));
  } else if (list) {
    ok = ntargvars(w.mode, std::move(table), receivers, w.declared, &set, &vars, std::move(subject));
  } else if (walker == kBld) {
    ok = ntbldvars(w.mode, std::move(table), w.declared, &set, &vars, std::move(subject));
  } else {
    ok = ntexpnvars(w.mode, std::move(table), w.declared, &set, &vars, std::move(subject));
  }
  return {ok, set.value, vars.Take()};
}

// Child k of t; 0: t itself.
Ref<trees> Child(trees* t, int32_t k) { return k == 0 ? Ref<trees>::Retain(t) : ChildOf(t, k); }

// "Pass on": the set and the tree of one nested walk.
template <Walker W, int32_t K>
Found PassOn(const Walk& w, trees* t) {
  return Nested(w, W, Child(t, K));
}

// "Join": the second walk is given the set the first handed back; the
// trees are joined, the first's first.
Found Joined(Found first, Found second) {
  if (!second.ok) return second;
  LocalTree joined;
  bool ok = ntervarstree(std::move(first.vars), std::move(second.vars), &joined);
  return {ok, second.declared, joined.Take()};
}
template <Walker W1, int32_t K1, Walker W2, int32_t K2>
Found Join(const Walk& w, trees* t) {
  Found first = Nested(w, W1, Child(t, K1));
  if (!first.ok) return first;
  Found second = Nested(w.Given(first.declared), W2, Child(t, K2));
  return Joined(std::move(first), std::move(second));
}

Found Novar(const Walk& w, trees* var) {
  LocalInt set;
  LocalTree node;
  bool ok = ntnovar(w.declared, &set, &node, Ref<trees>::Retain(var));
  return {ok, set.value, node.Take()};
}

// A variable where the walk writes one: ntvarshow in the walk's mode. The
// collecting mode of a clause (-4) collects exactly what mode 3 writes
// there, so a companion's calls pass the variables its parameter list
// names: every variable but a global (of which mode 3 writes nothing).
Found Show(const Walk& w, trees* var) {
  if (w.mode == kVarsClauseCollect) return IsCode(var, code::kGl) ? Nothing(w) : Novar(w, var);
  LocalInt set;
  bool ok = ntvarshow(Ref<trees>::Retain(var), w.mode, w.declared, &set);
  return {ok, set.value, nullptr};
}

// ntshovar of a variable in the walk's set.
Found Shovar(const Walk& w, ShovarFlags flags, trees* var) {
  LocalInt set;
  bool ok = ntshovar(flags, w.declared, &set, Ref<trees>::Retain(var));
  return {ok, set.value, nullptr};
}
constexpr ShovarFlags kSynthesizedLocal{.stmt = true, .decl = true, .nonlocal = true};
constexpr ShovarFlags kFinalHolder{.refkind = -3, .tokattrs = true, .stmt = true, .decl = true};

// The node tests.
template <int32_t... Codes>
bool Is(const trees* t) {
  return (IsCode(t, Codes) || ...);
}
template <int32_t... Codes>
bool EmptyOr(const trees* t) {
  return IsNoTree(t) || Is<Codes...>(t);
}
bool Empty(const trees* t) { return IsNoTree(t); }
bool InheritedAt(const trees* t) { return IsCode(t, code::kAt) && IsNoTree(ChildOf(t, kAttrToken).get()); }
bool SynthesizedAt(const trees* t) { return IsCode(t, code::kAt) && IsCode(ChildOf(t, kAttrToken).get(), code::kTk); }
bool ListVariable(const trees* t) {
  return Is<code::kVr, code::kTv, code::kGl, code::kSa>(t) || InheritedAt(t) || SynthesizedAt(t);
}

// A walker's cases, tried in order; the first whose test holds applies.
struct Case {
  bool (*test)(const trees*);
  Found (*action)(const Walk&, trees*);
};

Found NothingAt(const Walk& w, trees*) { return Nothing(w); }

// The first case whose test holds, or ntOopsFail after the out-boxes got
// the set given and no tree; then the frame's exit with the results.
template <class Frame, size_t N>
bool Walked(Frame& nt, const Case (&cases)[N], const Walk& w, const Ref<trees>& subject, int32_t oops,
            __int__* declared_out, __tree__* vars_out) {
  const Case* found = nullptr;
  for (const Case& c : cases) {
    if (c.test(subject.get())) {
      found = &c;
      break;
    }
  }
  if (!found) {
    PutBox(declared_out, w.declared);
    PutBox(vars_out, nullptr);
    ntOopsFail(oops, subject.Share());
  }
  Found result = found->action(w, subject.get());
  nt.ok = result.ok;
  return nt.Exit(OutSet(declared_out, result.declared), OutTree(vars_out, std::move(result.vars)));
}

// ntfindvars

// er: child 1 in the clause mode.
Found Clause(const Walk& w, trees* t) {
  int32_t mode = w.mode == kVarsParams           ? kVarsClauseParams
                 : w.mode == kVarsCollect        ? kVarsClauseCollect
                 : w.mode == kVarsClauseHolders ? kVarsClauseHolder
                                                : w.mode;
  return PassOn<kFind, 1>(w.InMode(mode), t);
}
// tk: its receivers are declared in mode 2 only.
Found Token(const Walk& w, trees* t) { return w.mode == kVarsLocals ? PassOn<kReceivers, 1>(w, t) : Nothing(w); }
// as: the target (child 3); in modes 0 and -3 the expression (child 1) after it.
Found Assignment(const Walk& w, trees* t) {
  Found target = Show(w, ChildOf(t, 3).get());
  if (!target.ok || (w.mode != kVarsParams && w.mode != kVarsCollect)) return target;
  Found expression = Nested(w.Given(target.declared), kExpn, ChildOf(t, 1));
  return Joined(std::move(target), std::move(expression));
}
// at of an inherited attribute: a variable of the ErrVarTree in mode -2,
// else the chain before it (where mode 3, and so mode -4, finds nothing).
Found InheritedAttribute(const Walk& w, trees* t) {
  return w.mode == kVarsArgs ? PassOn<kExpn, 0>(w, t) : PassOn<kFind, 1>(w, t);
}
// at of a synthesized attribute: a variable of the ErrVarTree in mode -2;
// else the chain before it, in mode 5 followed by the attribute's local.
Found SynthesizedAttribute(const Walk& w, trees* t) {
  if (w.mode == kVarsArgs) return PassOn<kExpn, 0>(w, t);
  Found before = PassOn<kFind, 1>(w, t);
  if (!before.ok || w.mode != kVarsSynthesized) return before;
  Found local = Shovar(w.Given(before.declared), kSynthesizedLocal, t);
  return {local.ok, local.declared, std::move(before.vars)};
}

constexpr Case kFindVarsCases[] = {
    {EmptyOr<code::kOt, code::kTr, code::kLc>, NothingAt},
    {Is<code::kAl, code::kCa, code::kDo, code::kNo, code::kAc>, Join<kFind, 1, kFind, 2>},
    {Is<code::kSt, code::kPl, code::kDl, code::kNc>, PassOn<kFind, 1>},
    {Is<code::kEr>, Clause},
    {Is<code::kTk>, Token},
    {Is<code::kNt, code::kFn>, Join<kArgs, 1, kReceivers, 2>},
    {Is<code::kMt, code::kXf>, PassOn<kExpn, 1>},
    {Is<code::kAs>, Assignment},
    {InheritedAt, InheritedAttribute},
    {SynthesizedAt, SynthesizedAttribute},
    {Is<code::kVr, code::kTv>, PassOn<kExpn, 0>},
};

// ntargvars

// A variable of the list: a receiver is written (declared in mode 2, with
// its final holder); an argument met here is no variable mode 3 writes, so
// neither mode collects it.
Found ListedVariable(const Walk& w, trees* t) {
  if (w.mode == kVarsClauseHolder) {
    return w.receivers && Is<code::kVr, code::kTv>(t) ? Shovar(w, kFinalHolder, t) : Nothing(w);
  }
  if (!w.receivers || w.mode == kVarsCollect) return Nothing(w);
  Found shown = Show(w, t);
  if (!shown.ok || w.mode != kVarsLocals) return shown;
  return Shovar(w.Given(shown.declared), kFinalHolder, t);
}
// ca: a receiver with its pattern statement, or an argument expression
// after its statements.
Found Named(const Walk& w, trees* t) {
  return w.receivers ? Join<kSameList, 1, kFind, 2>(w, t) : Join<kFind, 1, kExpn, 2>(w, t);
}

constexpr Case kArgVarsCases[] = {
    {ListVariable, ListedVariable},
    {Is<code::kAr>, Join<kSameList, 1, kItem, 2>},
    {Is<code::kCa>, Named},
    {EmptyOr<code::kOt, code::kTr>, NothingAt},
};

// ntexpnvars

// at of an inherited attribute: written, or collected in mode -4.
Found InheritedRead(const Walk& w, trees* t) { return w.mode == kVarsCollect ? Nothing(w) : Show(w, t); }
// at, vr, tv: written as a parameter (3), an argument (-2) or a use (5),
// collected in mode -4.
Found Read(const Walk& w, trees* t) {
  bool shown = w.mode == kVarsClauseCollect || w.mode == kVarsArgs || w.mode == kVarsClauseParams ||
               w.mode == kVarsSynthesized;
  return shown ? Show(w, t) : Nothing(w);
}

constexpr Case kExpnVarsCases[] = {
    {Is<code::kCa>, Join<kFind, 1, kExpn, 2>},
    {Is<code::kBt>, Join<kBld, 1, kExpn, 2>},
    {Is<code::kOr, code::kAn, code::kEq, code::kNe, code::kLs, code::kGr, code::kAd, code::kSu, code::kMp, code::kDv,
        code::kMd, code::kFt, code::kDo>,
     Join<kExpn, 1, kExpn, 2>},
    {Is<code::kNo, code::kNg, code::kNn>, PassOn<kExpn, 1>},
    {Is<code::kRt>, PassOn<kReceivers, 4>},
    {InheritedAt, InheritedRead},
    {Is<code::kAt, code::kVr, code::kTv>, Read},
    {EmptyOr<code::kCn, code::kGl, code::kSa>, NothingAt},
};

// ntbldvars

constexpr Case kBldVarsCases[] = {
    {Is<code::kCa>, Join<kBld, 1, kExpn, 2>},
    {Is<code::kBt>, PassOn<kExpn, 0>},
    {Empty, NothingAt},
};

}  // namespace

// findvars(int mode, table, set declared ^set declared, ^tree vars) on kFindVarsCases; else OopsFail 4
bool ntfindvars(int32_t mode, Ref<trees> table, int32_t declared, __int__* declared_out, __tree__* vars_out,
                Ref<trees> subject) {
  NtFrame nt("ntfindvars", findvars_err, AsTree(subject.get()), AsInt(mode), AsTable(table.get()), AsSet(declared));
  return Walked(nt, kFindVarsCases, {mode, table.get(), false, declared}, subject, kOopsFindVars, declared_out,
                vars_out);
}

// argvars(int mode, table, bool receivers, set declared ^set declared, ^tree vars) on kArgVarsCases; else OopsFail 7
bool ntargvars(int32_t mode, Ref<trees> table, bool receivers, int32_t declared, __int__* declared_out,
               __tree__* vars_out, Ref<trees> subject) {
  NtFrame nt("ntargvars", argvars_err, AsTree(subject.get()), AsInt(mode), AsTable(table.get()), AsBool(receivers),
             AsSet(declared));
  return Walked(nt, kArgVarsCases, {mode, table.get(), receivers, declared}, subject, kOopsArgVars, declared_out,
                vars_out);
}

// expnvars(int mode, table, set declared ^set declared, ^tree vars) on kExpnVarsCases; else OopsFail 5
bool ntexpnvars(int32_t mode, Ref<trees> table, int32_t declared, __int__* declared_out, __tree__* vars_out,
                Ref<trees> subject) {
  NtFrame nt("ntexpnvars", expnvars_err, AsTree(subject.get()), AsInt(mode), AsTable(table.get()), AsSet(declared));
  return Walked(nt, kExpnVarsCases, {mode, table.get(), false, declared}, subject, kOopsExpnVars, declared_out,
                vars_out);
}

// bldvars(int mode, table, set declared ^set declared, ^tree vars) on kBldVarsCases; else OopsFail 6
bool ntbldvars(int32_t mode, Ref<trees> table, int32_t declared, __int__* declared_out, __tree__* vars_out,
               Ref<trees> subject) {
  NtFrame nt("ntbldvars", bldvars_err, AsTree(subject.get()), AsInt(mode), AsTable(table.get()), AsSet(declared));
  return Walked(nt, kBldVarsCases, {mode, table.get(), false, declared}, subject, kOopsBldVars, declared_out, vars_out);
}

// novar(set declared ^set declared, ^tree var) on vr | tv | at -> the key added, the node | nothing; else OopsFail 16
bool ntnovar(int32_t declared, __int__* declared_out, __tree__* var_out, Ref<trees> subject) {
  NtFrame nt("ntnovar", novar_err, AsTree(subject.get()), AsSet(declared));
  const trees* t = subject.get();
  int32_t key = Is<code::kVr, code::kTv, code::kAt>(t) ? ShovarKey(t, 0, true) : kNoKey;
  if (key == kNoKey) {
    PutBox(declared_out, declared);
    PutBox(var_out, nullptr);
    ntOopsFail(kOopsNoVar, std::move(subject));
  }
  int32_t result = declared;
  Ref<trees> var;
  if (fnnotinset(key, declared)) {
    LocalInt with;
    fnaddset(key, declared, &with);
    result = with.value;
    var = std::move(subject);
  }
  return nt.Exit(OutSet(declared_out, result), OutTree(var_out, std::move(var)));
}

// ervarstree(tree a, tree b ^tree joined) -> no(a, b) | b | a
bool ntervarstree(Ref<trees> a, Ref<trees> b, __tree__* joined) {
  NtFrame nt("ntervarstree", ervarstree_err, AsTree(a.get()), AsTree(b.get()));
  Ref<trees> result;
  if (IsNoTree(a.get())) {
    result = std::move(b);
  } else if (IsNoTree(b.get())) {
    result = std::move(a);
  } else {
    result = BuildNode(code::kNo, nullptr, std::move(a), std::move(b));
  }
  return nt.Exit(OutTree(joined, std::move(result)));
}

bool findvars_err(int32_t k) { return NoMessages(k); }
bool argvars_err(int32_t k) { return NoMessages(k); }
bool expnvars_err(int32_t k) { return NoMessages(k); }
bool bldvars_err(int32_t k) { return NoMessages(k); }
bool novar_err(int32_t k) { return NoMessages(k); }
bool ervarstree_err(int32_t k) { return NoMessages(k); }

}  // namespace mox::codegen
