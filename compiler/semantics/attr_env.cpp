#include "compiler/semantics/attr_env.h"

#include <utility>

#include "compiler/kit/companion.h"
#include "compiler/kit/frame.h"
#include "compiler/kit/node_codes.h"
#include "compiler/kit/tree_shapes.h"
#include "grammar_lib/trees/packed_attrs.h"
#include "grammar_lib/sets/set_ops.h"
#include "grammar_lib/trees/tree_access.h"
#include "grammar_lib/trees/tree_compare.h"

namespace mox {

bool AttrEnv::Unpack(Ref<trees> packed) {
  LocalTree t, l;
  LocalInt a, u, c, d;
  if (!fnunpackatts(std::move(packed), &t, &a, &u, &c, &l, &d)) return false;
  table = t.Take();
  defined = a.value;
  updated = u.value;
  codes = c.value;
  list = l.Take();
  states = d.value;
  return true;
}

bool AttrEnv::Pack(__tree__* box) const {
  return fnpackattributes(table.Share(), defined, updated, codes, list.Share(), states, box);
}

namespace {

// The members that never go back (C, L, D) and the table from the later
// environment; A and U from the earlier one.
AttrEnv Later(const AttrEnv& earlier, const AttrEnv& later) {
  return {later.table.Share(), earlier.defined, earlier.updated, later.codes, later.list.Share(), later.states};
}

// Opens both environments; false when either is not one.
bool UnpackBoth(AttrEnv& e0, Ref<trees> first, AttrEnv& e1, Ref<trees> second) {
  return e0.Unpack(std::move(first)) && e1.Unpack(std::move(second));
}

}  // namespace

// splitalt(E0, E1) -> T1, A0, U0, C1, L1, D1
bool ntsplitalt(Ref<trees> start, Ref<trees> so_far, __tree__* env_out) {
  NtFrame nt("ntsplitalt", splitalt_err, AsTable(start.get()), AsTable(so_far.get()));
  AttrEnv e0, e1;
  LocalTree env;
  nt.ok = UnpackBoth(e0, std::move(start), e1, std::move(so_far)) && Later(e0, e1).Pack(&env);
  return nt.Exit(OutTable(env_out, env.Take()));
}

// joinalt(E0, E1) -> T1, A0 ∩ A1, U0 ∩ U1, C1, L1, D1
bool ntjoinalt(Ref<trees> so_far, Ref<trees> alternative, __tree__* env_out) {
  NtFrame nt("ntjoinalt", joinalt_err, AsTable(so_far.get()), AsTable(alternative.get()));
  AttrEnv e0, e1;
  LocalInt a, u;
  LocalTree env;
  nt.ok = UnpackBoth(e0, std::move(so_far), e1, std::move(alternative)) && fnintersect(e0.defined, e1.defined, &a) &&
          fnintersect(e0.updated, e1.updated, &u) && [&] {
            AttrEnv joined = Later(e0, e1);
            joined.defined = a.value;
            joined.updated = u.value;
            return joined.Pack(&env);
          }();
  return nt.Exit(OutTable(env_out, env.Take()));
}

// initer(E) -> T, A, empty, C, L, D
bool ntiniter(Ref<trees> env, __tree__* env_out) {
  NtFrame nt("ntiniter", initer_err, AsTable(env.get()));
  AttrEnv e;
  LocalTree body;
  nt.ok = e.Unpack(std::move(env)) && Then([&] { e.updated = 0; }) && e.Pack(&body);
  return nt.Exit(OutTable(env_out, body.Take()));
}

// exiter(kind, E0, E1) -> A by kind; [error 1] kind 0 updated nothing;
// [error 2] nothing first defined in the body was updated; T1, A, U0, C1, L1, D1
bool ntexiter(int32_t kind, Ref<trees> before, Ref<trees> body, __tree__* env_out) {
  NtFrame nt("ntexiter", exiter_err, AsInt(kind), AsTable(before.get()), AsTable(body.get()));
  AttrEnv e0, e1;
  LocalInt skipped, fresh, redefined;
  LocalTree env;
  bool repeats = (kind & 1) == 0;  // the body runs at least once
  nt.ok = UnpackBoth(e0, std::move(before), e1, std::move(body)) && fnunion(e0.defined, e1.updated, &skipped) &&
          nt.Err(1) && (kind != 0 || e1.updated == 0) && fndifference(e1.defined, e0.defined, &fresh) && nt.Err(2) &&
          fnintersect(fresh.value, e1.updated, &redefined) && redefined.value == 0 && [&] {
            AttrEnv after = Later(e0, e1);
            after.defined = repeats ? e1.defined : skipped.value;
            return after.Pack(&env);
          }();
  return nt.Exit(OutTable(env_out, env.Take()));
}

// datamerge(E0, E1) -> T0, A0, U0, C1, L1, D1
bool ntdatamerge(Ref<trees> rule_start, Ref<trees> rule_end, __tree__* env_out) {
  NtFrame nt("ntdatamerge", datamerge_err, AsTable(rule_start.get()), AsTable(rule_end.get()));
  AttrEnv e0, e1;
  LocalTree env;
  nt.ok = UnpackBoth(e0, std::move(rule_start), e1, std::move(rule_end)) && [&] {
    AttrEnv merged = Later(e0, e1);
    merged.table = e0.table.Share();
    return merged.Pack(&env);
  }();
  return nt.Exit(OutTable(env_out, env.Take()));
}

bool splitalt_err(int32_t k) { return NoMessages(k); }
bool joinalt_err(int32_t k) { return NoMessages(k); }
bool initer_err(int32_t k) { return NoMessages(k); }
bool datamerge_err(int32_t k) { return NoMessages(k); }

bool exiter_err(int32_t k) {
  static constexpr ErrMessage kMessages[] = {
      {1, "updated identifiers not in iterator"},
      {2, "oops, iterator redefs"},
  };
  return ErrorCompanion(k, kMessages);
}

// catlist(tail) -> result := tail on the empty list | no[d](catlist(rest), item)
bool ntcatlist(Ref<trees> tail, __tree__* result, Ref<trees> thetree) {
  NtFrame nt("ntcatlist", catlist_err, AsTree(thetree.get()), AsTree(tail.get()));
  const trees* list = thetree.get();
  Ref<trees> joined;
  nt.ok = nt.Alt([&] { return IsNullRef(list) && Then([&] { joined = tail.Share(); }); },
                 [&] {
                   LocalTree rest;
                   return IsCode(list, code::kNo) && ntcatlist(tail.Share(), &rest, ChildOf(list, 1)) && Then([&] {
                            joined = BuildNode(code::kNo, DecorationOf(list), rest.Take(), ChildOf(list, 2));
                          });
                 });
  return nt.Exit(OutTree(result, std::move(joined)));
}

// matchlist(a, b) -> a = b | no cells, equal decorations, matchlist(rest a, rest b)
bool ntmatchlist(Ref<trees> a, Ref<trees> b) {
  NtFrame nt("ntmatchlist", matchlist_err, AsTree(a.get()), AsTree(b.get()));
  nt.ok = nt.Alt([&] { return comparetree(a.Share(), b.Share()); },
                 [&] {
                   return IsCode(a.get(), code::kNo) && IsCode(b.get(), code::kNo) &&
                          TreeIntOf(a.get()) == TreeIntOf(b.get()) &&
                          ntmatchlist(ChildOf(a.get(), 1), ChildOf(b.get(), 1));
                 });
  return nt.Exit();
}

bool catlist_err(int32_t k) { return NoMessages(k); }
bool matchlist_err(int32_t k) { return NoMessages(k); }

}  // namespace mox
