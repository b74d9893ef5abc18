#include "compiler/scanner_gen/action_numbers.h"

#include <utility>

#include "compiler/codegen/text/failure_reports.h"
#include "compiler/kit/companion.h"
#include "compiler/kit/frame.h"
#include "compiler/kit/node_codes.h"
#include "compiler/kit/tree_shapes.h"
#include "compiler/scanner_gen/action_log.h"
#include "grammar_lib/char_trace.h"
#include "grammar_lib/tree_access.h"
#include "grammar_lib/tree_compare.h"
#include "grammar_lib/tree_replace.h"
#include "runtime/int32.h"

namespace mox {
namespace {

constexpr int32_t kEndOfInput = 1;
constexpr int32_t kFirstNumber = 2;
constexpr int32_t kTmSign = 170;  // written as the two letters TM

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

// The number of the catalogue entry that is the part itself, 0 when the
// part is not catalogued as it is.
int32_t CataloguedAs(const Ref<trees>& part, const Ref<trees>& list) {
  LocalTree found;
  LocalInt n;
  if (!part || !ntFindAction(part.Share(), &found, &n, list.Share()) || !comparetree(found.Share(), part.Share())) {
    return 0;
  }
  return n.value;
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
    codegen::ntOopsFail(codegen::kOopsNewAction, std::move(list));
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
    n = flag ? CataloguedAs(joined, list) : 0;
    if (n > 0) {
      ntcatalogy(0, first_given ? n : 0, first_given ? 0 : n, n);
    } else {
      n = 0;
      Debugging = 0;
      NoisyScan = 0;
    }
  } else {
    LocalTree made;
    LocalInt m;
    nt.ok = ntenumAct(4, list.Share(), BuildNode(code::kLc, nullptr, first.Share(), second.Share()), &made, &m);
    joined = made.Take();
    n = m.value;
    if (nt.ok && flag && Debugging > 0) {
      int32_t level = Debugging;
      Debugging = 0;
      NoisyScan = 0;
      int32_t a = CataloguedAs(first, list);
      int32_t b = a > 0 ? CataloguedAs(second, list) : 0;
      if (b > 0) {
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

}  // namespace mox
