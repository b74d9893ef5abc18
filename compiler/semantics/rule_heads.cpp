/*
 * Builds the attribute chains of a rule head, enters rule and attribute names in the environment,
 * and fills a rule's nt node with its head and then its body. ntinherits and ntderives each read
 * one attribute and put it at the front of the chain they are given, so the returned chain and
 * environment must be passed on to the next call. Inherited names count as defined at once;
 * synthesized names do not, and ntisdefined tests whether they have joined the defined set since.
 * The nt nodes are overwritten in place, so other holders of a node see the change.
 */
#include "compiler/semantics/rule_heads.h"

#include <utility>

#include "compiler/frontend/token_codes.h"
#include "compiler/frontend/token_matchers.h"
#include "compiler/kit/companion.h"
#include "compiler/kit/frame.h"
#include "compiler/kit/node_codes.h"
#include "compiler/kit/tree_shapes.h"
#include "compiler/scanner_gen/tranlist/definition_list.h"
#include "compiler/semantics/attr_env.h"
#include "compiler/semantics/declarations.h"
#include "grammar_lib/sets/set_ops.h"
#include "grammar_lib/tables/symbol_table.h"
#include "grammar_lib/tables/token_match.h"
#include "grammar_lib/trees/tree_access.h"
#include "grammar_lib/trees/tree_replace.h"

namespace mox {
namespace {

// T := T with (name, value) at its own level.
bool Enter(AttrEnv& e, int32_t name, Ref<trees> value) {
  // The longer table stays in the unpacked environment until the caller packs it, so a later
  // failed step does not hand it out.
  LocalTree longer;
  return fnlxintoat(name, e.table.Share(), std::move(value), &longer) && Then([&] { e.table = longer.Take(); });
}

// A := A with the name.
bool Define(AttrEnv& e, int32_t name) {
  LocalInt set;
  return fnaddset(name, e.defined, &set) && Then([&] { e.defined = set.value; });
}

// An identifier without an entry at T's own level: name := its id.
bool NewName(const AttrEnv& e, int32_t& name) {
  LocalInt id;
  // A name from an outer level is accepted, since the test looks at the table's own level alone.
  return MachTok3(&id) && Then([&] { name = id.value; }) && fnnothere(name, e.table.Share());
}

// ":" typename: type := its ty entry.
bool TypeOf(const AttrEnv& e, LocalTree& type) {
  return MatchToken(tok::kColon) && nttypename(e.table.Share(), &type, nullptr);
}

}  // namespace

// newdefine(name, env, node) -> [error 1] key 8 in T, name new to T and A, (name, node) in T,
// name in A, camefrom(name, current rule), newtranNT(node, name, L)
bool ntnewdefine(int32_t name, Ref<trees> env, Ref<trees> node, __tree__* env_out) {
  NtFrame nt("ntnewdefine", [name](int32_t k) { return newdefine_err(name, k); }, AsStrn(name), AsTable(env.get()),
             AsTree(node.get()));
  AttrEnv e;
  LocalTree current, defined;
  // The tests for a new name come before ntcamefrom, which overwrites the current rule's node in
  // place. A duplicate name therefore stops the chain while that node is still untouched.
  nt.ok = e.Unpack(std::move(env)) && nt.Err(1) && fnfrmlexval(kKeyCurrentRule, e.table.Share(), &current) &&
          fnnothere(name, e.table.Share()) && fnnotinset(name, e.defined) && Enter(e, name, node.Share()) &&
          Define(e, name) && ntcamefrom(name, current.Take()) && ntnewtranNT(node.Share(), name, e.list.Share()) &&
          e.Pack(&defined);
  return nt.Exit(OutTable(env_out, defined.Take()));
}

bool newdefine_err(int32_t name, int32_t k) {
  static constexpr ErrMessage kMessages[] = {{1, "name ", kSpellName, " already defined"}};
  return ErrorCompanion(k, kMessages, name);
}

// camefrom(name, node) -> node is nt; node := nt[name]
bool ntcamefrom(int32_t name, Ref<trees> node) {
  NtFrame nt("ntcamefrom", camefrom_err, AsTree(node.get()), AsInt(name));
  // The replacement has no children, so whatever the nt node held is dropped and its name remains.
  // A node of another code fails without a message.
  nt.ok = IsCode(node.get(), code::kNt) &&
          Then([&] { replacetree(std::move(node), BuildNode(code::kNt, fnmakeinttree(name))); });
  return nt.Exit();
}

bool camefrom_err(int32_t k) { return NoMessages(k); }

// inherits(chain, env) -> "!" [error 1] name [error 2] ":" typename, name not in A: at[name](chain, -, type)
bool ntinherits(Ref<trees> chain, Ref<trees> env, __tree__* chain_out, __tree__* env_out) {
  NtFrame nt("ntinherits", inherits_err, AsTree(chain.get()), AsTable(env.get()));
  AttrEnv e;
  int32_t name = 0;
  LocalTree type, longer;
  Ref<trees> at;
  // Without a "!" this fails before an error number is set, so the end of the inherited attributes
  // is quiet. Define puts the name in the defined set at once, so the rule body may read it.
  nt.ok = MatchToken(tok::kBang) && e.Unpack(std::move(env)) && nt.Err(1) && NewName(e, name) && nt.Err(2) &&
          TypeOf(e, type) && fnnotinset(name, e.defined) && Define(e, name) && Then([&] {
            // For "!a:int !b:tree" the second call returns at[b](at[a](-, -, int), -, tree): the
            // last attribute is at the head and the older chain is its first child.
            at = BuildNode(code::kAt, fnmakestrtree(name), std::move(chain), nullptr, type.Take());
          }) &&
          Enter(e, name, at.Share()) && e.Pack(&longer);
  return nt.Exit(OutTree(chain_out, std::move(at)), OutTable(env_out, longer.Take()));
}

bool inherits_err(int32_t k) {
  static constexpr ErrMessage kMessages[] = {
      {1, "new inherited attribute name expected here"},
      {2, "invalid inherited attribute type"},
  };
  return ErrorCompanion(k, kMessages);
}

// derives(chain, env, n) -> "^" [error 1] name not in A [error 2] ":" typename: at[name](chain, tk[n], type)
bool ntderives(Ref<trees> chain, Ref<trees> env, int32_t n, __tree__* chain_out, __tree__* env_out) {
  NtFrame nt("ntderives", derives_err, AsTree(chain.get()), AsTable(env.get()), AsInt(n));
  AttrEnv e;
  int32_t name = 0;
  LocalTree type, longer;
  Ref<trees> at;
  // The name must be missing from the defined set and is not added to it. Adding it here would
  // make ntisdefined succeed for an attribute that was not assigned.
  nt.ok = MatchToken(tok::kCaret) && e.Unpack(std::move(env)) && nt.Err(1) && NewName(e, name) &&
          fnnotinset(name, e.defined) && nt.Err(2) && TypeOf(e, type) && Then([&] {
            // With n = 2, "^r:int" on an empty chain gives at[r](-, tk[2], int). The tk child sets
            // it apart from an inherited attribute, whose second child is empty.
            at = BuildNode(code::kAt, fnmakestrtree(name), std::move(chain), BuildNode(code::kTk, fnmakeinttree(n)),
                           type.Take());
          }) &&
          Enter(e, name, at.Share()) && e.Pack(&longer);
  return nt.Exit(OutTree(chain_out, std::move(at)), OutTable(env_out, longer.Take()));
}

bool derives_err(int32_t k) {
  static constexpr ErrMessage kMessages[] = {
      {1, "new synthesized attribute name expected here"},
      {2, "attribute type expected here"},
  };
  return ErrorCompanion(k, kMessages);
}

// ntfill(x, node) -> nt[v](-, b): nt[v](x, b) | nt[v](no[k](i, s), -): nt[v](no[k](i, s), x)
bool ntntfill(Ref<trees> x, Ref<trees> node) {
  NtFrame nt("ntntfill", ntfill_err, AsTree(node.get()), AsTree(x.get()));
  const trees* r = node.get();
  Ref<trees> head = ChildOf(r, kRuleHead);
  // The filled node is built from r's children before the replacement. r is a plain pointer, so
  // node is shared here rather than moved, which keeps it alive.
  auto fill = [&](Ref<trees> filled) { replacetree(node.Share(), std::move(filled)); };
  nt.ok = nt.Alt(
      [&] {
        return IsCode(r, code::kNt) && IsNullRef(head.get()) && Then([&] {
                 fill(BuildNode(code::kNt, DecorationOf(r), std::move(x), ChildOf(r, kRuleBody)));
               });
      },
      [&] {
        // The second call lands here: the head is a no node and the body is still empty, so x
        // becomes the body. Once both are filled, neither alternative matches and a further call
        // fails.
        return IsCode(r, code::kNt) && IsCode(head.get(), code::kNo) && IsNullRef(ChildOf(r, kRuleBody).get()) &&
               Then([&] {
                 Ref<trees> no = BuildNode(code::kNo, DecorationOf(head.get()), ChildOf(head.get(), kHeadInherited),
                                           ChildOf(head.get(), kHeadSynthesized));
                 fill(BuildNode(code::kNt, DecorationOf(r), std::move(no), std::move(x)));
               });
      });
  return nt.Exit();
}

bool ntfill_err(int32_t k) { return NoMessages(k); }

// isdefined(A, chain) -> at[name](older, ...): isdefined(A, older) [error 1] name in A | empty
bool ntisdefined(int32_t defined, Ref<trees> chain) {
  int32_t name = 0;
  NtFrame nt("ntisdefined", [&name](int32_t k) { return isdefined_err(name, k); }, AsTree(chain.get()),
             AsSet(defined));
  const trees* c = chain.get();
  nt.ok = nt.Alt(
      [&] {
        // The older attributes are tested first, and error 1 is set after they pass. For
        // at[b](at[a](-)) with b alone defined, the inner call reports a and the outer one stops
        // without a message of its own.
        return IsCode(c, code::kAt) && Then([&] { name = TreeIntOf(c); }) &&
               ntisdefined(defined, ChildOf(c, kAttrPrevious)) && nt.Err(1) && fninset(name, defined);
      },
      [&] { return IsNullRef(c); });
  return nt.Exit();
}

bool isdefined_err(int32_t name, int32_t k) {
  static constexpr ErrMessage kMessages[] = {{1, "undefined attribute ", kSpellName}};
  return ErrorCompanion(k, kMessages, name);
}

}  // namespace mox
