#include "compiler/scanner_gen/tranlist/action_catalogue.h"

#include <utility>

#include "compiler/kit/companion.h"
#include "compiler/kit/frame.h"
#include "compiler/kit/generator_interface.h"
#include "compiler/kit/node_codes.h"
#include "compiler/kit/tree_shapes.h"
#include "grammar_lib/channels/char_trace.h"
#include "grammar_lib/channels/debug_channel.h"
#include "grammar_lib/sets/set_ops.h"
#include "grammar_lib/trees/tree_access.h"
#include "grammar_lib/trees/tree_compare.h"
#include "grammar_lib/trees/tree_replace.h"
#include "runtime/objects/int32.h"

namespace mox {
namespace {

constexpr int32_t kEndOfInput = 1;
constexpr int32_t kFirstNumber = 2;
constexpr int32_t kTmSign = 170;  // written as the two letters TM
constexpr int32_t kOopsMalformedList = 13;  // the internal failure of ntNewAction

constexpr int32_t kDisplayCode = 8;   // the transition displays' log
constexpr int32_t kNestedCode = -1;   // the log of a number inside "Log#"
constexpr int32_t kSeeTraceLevel = 1;
constexpr int32_t kSeeLabel = -1;

// tr[1] without a first child.
bool IsEndOfInputAction(const trees* action) {
  return IsCode(action, code::kTr) && !ChildOf(action, 1) && TreeIntOf(action) == kEndOfInput;
}

Ref<trees> Entry(int32_t n, Ref<trees> older, Ref<trees> action) {
  return BuildNode(code::kAc, fnmakeinttree(n), std::move(older), std::move(action));
}

// The list rebuilt in place with the chain.
void PutChain(trees* list, Ref<trees> chain) {
  replacetree(Ref<trees>::Retain(list), BuildNode(code::kLx, nullptr, ChildOf(list, 1), std::move(chain)));
}

// An fn call whose arguments and receivers are empty.
bool IsBareCall(const trees* t) {
  return IsCode(t, code::kFn) && !ChildOf(t, 1) && !ChildOf(t, 2);
}

void TracesOff() {
  Debugging = 0;
  NoisyScan = 0;
}

// True when the catalogue holds the part itself (not only an equal
// action); its number in n.
bool CataloguedAs(const Ref<trees>& part, const Ref<trees>& list, int32_t* n) {
  LocalTree found;
  LocalInt number;
  if (!part || !ntFindAction(part.Share(), &found, &number, list.Share()) ||
      !comparetree(found.Share(), part.Share())) {
    return false;
  }
  *n = number.value;
  return true;
}

// Both switches off, and a line end for code 0.
void StartItem(int32_t code) {
  TracesOff();
  if (code == 0) sWriteLn();
}

// "Act#" n, "@" per ac level of the entry, a blank and the action shown.
bool LogNumber(int32_t code, int32_t number, trees* list, bool* logged) {
  StartItem(code);
  LocalTree entry;
  *logged = ntFindNumAct(number, &entry, Ref<trees>::Retain(list));
  Ref<trees> shown = *logged ? entry.Take() : nullptr;
  sWriteText("Act#");
  sWriteI(number);
  while (IsCode(shown.get(), code::kAc)) {
    shown = ChildOf(shown.get(), 2);
    sWriteC('@');
  }
  Debugging = kSeeTraceLevel;
  sWriteC(' ');
  ntTreeSee(kSeeLabel, std::move(shown));
  TracesOff();
  return true;
}

// "Set#" id, then each element logged with code 0 until one is not.
bool LogSet(int32_t code, int32_t set, trees* list) {
  StartItem(code);
  sWriteText("Set#");
  sWriteI(set);
  LocalInt element;
  for (int32_t k = 0; fnsetelem(k, set, &element); ++k) {
    LocalBool logged;
    if (!ntActLog(0, 0, element.value, Ref<trees>::Retain(list), &logged)) return false;
    if (!logged.value) break;
  }
  return true;
}

}  // namespace

// enumAct(int code, tree L, tree action) -> entry, number: null: -, 0 | FindAction | NewAction, ActLog(code)
bool ntenumAct(int32_t code, Ref<trees> list, Ref<trees> action, __tree__* entry, __int__* number) {
  NtFrame nt("ntenumAct", enumAct_err, AsInt(code), AsTree(list.get()), AsTree(action.get()));
  LocalTree found;
  LocalInt n;
  nt.ok = !action ||
          ntFindAction(action.Share(), &found, &n, list.Share()) ||
          (ntNewAction(action.Share(), &found, &n, list.Share()) &&
           (code <= 0 || ntActLog(code, 0, n.value, list.Share(), nullptr)));
  return nt.Exit(OutTree(entry, found.Take()), OutInt(number, n.value));
}

bool enumAct_err(int32_t k) { return NoMessages(k); }

// NewAction(tree action; L) -> entry, number: lx(_, -) | lx(_, ac[t]) end of input below the top | ac[t + 1] on top
bool ntNewAction(Ref<trees> action, __tree__* entry, __int__* number, Ref<trees> list) {
  NtFrame nt("ntNewAction", NewAction_err, AsTree(action.get()), AsTree(list.get()));
  Ref<trees> chain = ChildOf(list.get(), 2);
  if (!IsCode(list.get(), code::kLx) || (chain && !IsCode(chain.get(), code::kAc))) {
    ntOopsFail(kOopsMalformedList, std::move(list));
  }
  bool end_of_input = IsEndOfInputAction(action.get());
  int32_t n = 0;
  Ref<trees> made;
  if (!chain) {
    n = end_of_input ? kEndOfInput : kFirstNumber;
    made = Entry(n, nullptr, std::move(action));
    PutChain(list.get(), made.Share());
  } else if (end_of_input) {
    n = kEndOfInput;
    made = Entry(n, ChildOf(chain.get(), 1), std::move(action));
    PutChain(list.get(), BuildNode(code::kAc, DecorationOf(chain.get()), made.Share(), ChildOf(chain.get(), 2)));
  } else {
    n = WrapAdd(TreeIntOf(chain.get()), 1);
    made = Entry(n, std::move(chain), std::move(action));
    PutChain(list.get(), made.Share());
  }
  return nt.Exit(OutTree(entry, std::move(made)), OutInt(number, n));
}

bool NewAction_err(int32_t k) { return NoMessages(k); }

// FindAction(tree action; tree node) -> entry, number: lx(_, chain) | ac[n] matching | ac(older): FindAction(older)
bool ntFindAction(Ref<trees> action, __tree__* entry, __int__* number, Ref<trees> list) {
  NtFrame nt("ntFindAction", FindAction_err, AsTree(action.get()), AsTree(list.get()));
  Ref<trees> node = IsCode(list.get(), code::kLx) ? ChildOf(list.get(), 2) : list.Share();
  Ref<trees> own = IsCode(action.get(), code::kAc) ? ChildOf(action.get(), 2) : nullptr;
  for (; IsCode(node.get(), code::kAc); node = ChildOf(node.get(), 1)) {
    Ref<trees> catalogued = ChildOf(node.get(), 2);
    if (comparetree(action.Share(), node.Share()) ||
        (IsCode(action.get(), code::kAc) && ntMatchTree(catalogued.Share(), own.Share())) ||
        ntMatchTree(catalogued.Share(), action.Share())) {
      break;
    }
  }
  nt.ok = IsCode(node.get(), code::kAc);
  int32_t n = TreeIntOf(node.get());
  return nt.Exit(OutTree(entry, std::move(node)), OutInt(number, n));
}

bool FindAction_err(int32_t k) { return NoMessages(k); }

// MatchTree(tree a, tree b): lc both, parts matching | fn both, bare, one number | comparetree(b, a)
bool ntMatchTree(Ref<trees> a, Ref<trees> b) {
  NtFrame nt("ntMatchTree", MatchTree_err, AsTree(a.get()), AsTree(b.get()));
  nt.ok = nt.Alt(
      [&] {
        return IsCode(a.get(), code::kLc) && IsCode(b.get(), code::kLc) &&
               ntMatchTree(ChildOf(a.get(), 1), ChildOf(b.get(), 1)) &&
               ntMatchTree(ChildOf(a.get(), 2), ChildOf(b.get(), 2));
      },
      [&] { return IsBareCall(a.get()) && IsBareCall(b.get()) && TreeIntOf(a.get()) == TreeIntOf(b.get()); },
      [&] { return comparetree(b.Share(), a.Share()); });
  return nt.Exit();
}

bool MatchTree_err(int32_t k) { return NoMessages(k); }

// CatAct(bool flag, tree L, tree first, tree second) -> entry, number:
//   first null: second | second null: first | enumAct(4, lc(first, second))
bool ntCatAct(bool flag, Ref<trees> list, Ref<trees> first, Ref<trees> second, __tree__* entry, __int__* number) {
  NtFrame nt("ntCatAct", CatAct_err, AsBool(flag), AsTree(list.get()), AsTree(first.get()), AsTree(second.get()));
  Ref<trees> joined;
  int32_t n = 0;
  if (!first || !second) {
    bool first_given = static_cast<bool>(first);
    joined = first_given ? std::move(first) : std::move(second);
    if (flag && CataloguedAs(joined, list, &n)) {
      ntcatalogy(0, first_given ? n : 0, first_given ? 0 : n, n);
    } else {
      n = 0;
      TracesOff();
    }
  } else {
    LocalTree made;
    LocalInt m;
    nt.ok = ntenumAct(4, list.Share(), BuildNode(code::kLc, nullptr, first.Share(), second.Share()), &made, &m);
    joined = made.Take();
    n = m.value;
    if (nt.ok && flag && Debugging > 0) {
      int32_t level = Debugging;
      TracesOff();
      int32_t a = 0, b = 0;
      bool first_itself = CataloguedAs(first, list, &a);
      bool second_itself = CataloguedAs(second, list, &b);
      if (first_itself && second_itself) {
        Debugging = level;
        ntcatalogy(0, a, b, n);
      }
    }
  }
  return nt.Exit(OutTree(entry, std::move(joined)), OutInt(number, n));
}

bool CatAct_err(int32_t k) { return NoMessages(k); }

// catalogy(int level, int first, int second, int result) -> "TM" first "+" second "=" result "; ", Debugging := level
bool ntcatalogy(int32_t level, int32_t first, int32_t second, int32_t result) {
  NtFrame nt("ntcatalogy", catalogy_err, AsInt(level), AsInt(first), AsInt(second), AsInt(result));
  fntrasci(kTmSign);
  sWriteI(first);
  fntrasci('+');
  sWriteI(second);
  fntrasci('=');
  sWriteI(result);
  fntrasci(';');
  fntrasci(' ');
  Debugging = level;
  return nt.Exit();
}

bool catalogy_err(int32_t k) { return NoMessages(k); }

// FindNumAct(int n; tree node) -> tree entry: lx(_, chain): FindNumAct(chain) | ac[n] | ac(older): FindNumAct(older)
bool ntFindNumAct(int32_t n, __tree__* entry, Ref<trees> list) {
  NtFrame nt("ntFindNumAct", FindNumAct_err, AsInt(n), AsTree(list.get()));
  Ref<trees> node = list.Share();
  while (true) {
    if (IsCode(node.get(), code::kLx)) {
      node = ChildOf(node.get(), 2);
    } else if (IsCode(node.get(), code::kAc) && TreeIntOf(node.get()) != n) {
      node = ChildOf(node.get(), 1);
    } else {
      break;
    }
  }
  nt.ok = IsCode(node.get(), code::kAc);
  return nt.Exit(OutTree(entry, std::move(node)));
}

bool FindNumAct_err(int32_t k) { return NoMessages(k); }

// ActLog(int code, set s, int n, tree L) -> bool logged:
//   code > 0, not 8: off | code 8: "Log#8 " ActLog(-1) | n >= 1: "Act#" n | s > 0: "Set#" s | "Not#"
bool ntActLog(int32_t code, int32_t set, int32_t number, Ref<trees> list, __bool__* logged) {
  NtFrame nt("ntActLog", ActLog_err, AsInt(code), AsSet(set), AsInt(number), AsTree(list.get()));
  bool found = false;
  nt.ok = nt.Alt(
      [&] { return code > 0 && code != kDisplayCode && Then(TracesOff); },
      [&] {
        if (code <= 0) return false;
        TracesOff();
        sWriteLn();
        sWriteText("Log#");
        sWriteI(code);
        sWriteC(' ');
        LocalBool nested;
        bool ok = ntActLog(kNestedCode, set, number, list.Share(), &nested);
        found = nested.value;
        return ok;
      },
      [&] { return number >= 1 && LogNumber(code, number, list.get(), &found); },
      [&] { return set > 0 && Then([&] { found = true; }) && LogSet(code, set, list.get()); },
      [&] {
        StartItem(code);
        sWriteText("Not#");
        if (set == 0) sWriteI(number);
        return true;
      });
  return nt.Exit(OutBool(logged, found));
}

bool ActLog_err(int32_t k) { return NoMessages(k); }

}  // namespace mox
