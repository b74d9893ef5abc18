/*
 * Looks up and compares the types used by the semantic checks, and binds a free type by
 * overwriting its node in place. ntlookup and ntfactName fetch from the environment; ntsameType
 * and ntchecktype compare, and of these two only ntsameType binds, through ntredecorate. A binding
 * changes what later checks see, so the order of calls matters: a free type that passed
 * ntchecktype for one type stays free and can still be bound to another.
 */
#include "compiler/semantics/types.h"

#include <utility>

#include "compiler/kit/companion.h"
#include "compiler/kit/frame.h"
#include "compiler/kit/generator_interface.h"
#include "compiler/kit/node_codes.h"
#include "compiler/kit/tree_shapes.h"
#include "compiler/semantics/attr_env.h"
#include "grammar_lib/sets/set_ops.h"
#include "grammar_lib/tables/symbol_table.h"
#include "grammar_lib/trees/tree_access.h"
#include "grammar_lib/trees/tree_compare.h"
#include "grammar_lib/trees/tree_replace.h"

namespace mox {

// fordtype(tree t) -> t is `tf`
bool ntfordtype(Ref<trees> t) {
  NtFrame nt("ntfordtype", fordtype_err, AsTree(t.get()));
  nt.ok = IsCode(t.get(), code::kTf);
  return nt.Exit();
}

bool fordtype_err(int32_t k) { return NoMessages(k); }

// sameType(a, b) -> both free | a free, b ty[m]: a := ty[m] | b free, a ty[m]: b := ty[m] | ty[m], ty[m]
bool ntsameType(Ref<trees> a, Ref<trees> b) {
  NtFrame nt("ntsameType", sameType_err, AsTree(a.get()), AsTree(b.get()));
  // Writes the bound side's number into the free node itself: tf facing ty[6] becomes ty[6]. It
  // fails without a change for other pairings, so it can be tried in both directions.
  auto bind = [](const Ref<trees>& free, const Ref<trees>& bound) {
    return IsCode(free.get(), code::kTf) && IsCode(bound.get(), code::kTy) &&
           ntredecorate(TreeIntOf(bound.get()), nullptr, free.Share());
  };
  // Two free types need their own alternative, since neither bind nor the comparison of numbers
  // would accept them. No link is kept: when they are separate nodes, binding one later leaves the
  // other free.
  nt.ok = nt.Alt([&] { return IsCode(a.get(), code::kTf) && IsCode(b.get(), code::kTf); }, [&] { return bind(a, b); },
                 [&] { return bind(b, a); },
                 [&] {
                   return IsCode(a.get(), code::kTy) && IsCode(b.get(), code::kTy) &&
                          TreeIntOf(a.get()) == TreeIntOf(b.get());
                 });
  return nt.Exit();
}

bool sameType_err(int32_t k) { return NoMessages(k); }

// checktype(k, t, env) -> W := lookup(k); t = W | t is ty[k] | [error k] fordtype(t)
bool ntchecktype(int32_t k, Ref<trees> t, Ref<trees> env) {
  // Here k is table key, type number and error number at once, which is why the messages are
  // numbered 1 and 2 like the types they name.
  NtFrame nt("ntchecktype", checktype_err, AsInt(k), AsTree(t.get()), AsTable(env.get()));
  LocalTree wanted;
  // A key without an entry fails quietly, because the error is armed only before the last try,
  // when t is neither the looked-up type nor ty[k].
  nt.ok = ntlookup(k, std::move(env), &wanted) &&
          nt.Alt([&] { return comparetree(t.Share(), wanted.Share()); },
                 [&] { return IsCode(t.get(), code::kTy) && TreeIntOf(t.get()) == k; },
                 [&] { return nt.Err(k) && ntfordtype(t.Share()); });
  return nt.Exit();
}

bool checktype_err(int32_t k) {
  static constexpr ErrMessage kMessages[] = {
      {1, "integer type expected"},
      {2, "boolean type expected"},
  };
  return ErrorCompanion(k, kMessages);
}

// redecorate(n, d) on the node -> the node rebuilt in place with decoration n, by its code
bool ntredecorate(int32_t n, Ref<trees> d, Ref<trees> thetree) {
  NtFrame nt("ntredecorate", redecorate_err, AsTree(thetree.get()), AsInt(n), AsTree(d.get()));
  const trees* node = thetree.get();
  Ref<trees> rebuilt;
  // A free type takes the number and ignores d. There is no branch for a ty node, so a type that
  // is already bound must not be passed in again.
  if (IsCode(node, code::kTf)) {
    rebuilt = BuildNode(code::kTy, fnmakeinttree(n));
  } else if (IsCode(node, code::kVr) || IsCode(node, code::kTk) || IsCode(node, code::kTv)) {
    // The node keeps its code and gets d in place of its former children: vr with n = 7 becomes
    // vr[7](d).
    rebuilt = BuildNode(NodeCode(node), fnmakeinttree(n), std::move(d));
  } else if (IsCode(node, code::kSa)) {
    // Child 1 is carried over from the old node, so the rebuilding has to come before replacetree.
    rebuilt = BuildNode(code::kSa, fnmakeinttree(n), ChildOf(node, 1), std::move(d));
  } else {
    ntOopsFail(2, std::move(thetree));
  }
  replacetree(std::move(thetree), std::move(rebuilt));
  return nt.Exit();
}

bool redecorate_err(int32_t k) { return NoMessages(k); }

// lookup(key, env) -> value of the key in T
bool ntlookup(int32_t key, Ref<trees> env, __tree__* value) {
  NtFrame nt("ntlookup", lookup_err, AsInt(key), AsTable(env.get()));
  AttrEnv e;
  LocalTree found;
  // Only the table is asked, not the set of defined names, so a name that is declared but not yet
  // defined is found too; ntfactName adds that test.
  nt.ok = e.Unpack(std::move(env)) && fnfrmlexval(key, std::move(e.table), &found);
  return nt.Exit(OutTree(value, found.Take()));
}

bool lookup_err(int32_t k) { return NoMessages(k); }

// factName(name, env) -> env, [error 1] name in A with entry E in T, [error 2] the type child of E
bool ntfactName(int32_t name, Ref<trees> env, __tree__* env_out, __tree__* entry_out, __tree__* type_out) {
  // The lambda carries the name along, since the frame passes just k and message 1 ends with the
  // name.
  NtFrame nt("ntfactName", [name](int32_t k) { return factName_err(name, k); }, AsInt(name), AsTable(env.get()));
  AttrEnv e;
  LocalTree entry;
  int32_t child = 0;
  // Error 1 covers both the set and the table, so a declared attribute that is not yet assigned
  // counts as undefined. The kind is tested before the node code is read, as an entry need not be
  // a tree node; child 0 means no type child and gives error 2.
  nt.ok = e.Unpack(env.Share()) && nt.Err(1) && fninset(name, e.defined) &&
          fnfrmlexval(name, e.table.Share(), &entry) && nt.Err(2) &&
          Then([&] { child = KindOf(entry.get()) == kKindTree ? TypeChildOf(NodeCode(entry.get())) : 0; }) &&
          child != 0;
  // Fetched before the return, where entry.Take() gives the entry away.
  Ref<trees> type = ChildOf(entry.get(), child);
  return nt.Exit(OutTable(env_out, std::move(env)), OutTree(entry_out, entry.Take()), OutTree(type_out, std::move(type)));
}

bool factName_err(int32_t name, int32_t k) {
  static constexpr ErrMessage kMessages[] = {
      {1, "undefined identifier: ", kSpellName},
      {2, "invalid identifier in expression"},
  };
  return ErrorCompanion(k, kMessages, name);
}

}  // namespace mox
