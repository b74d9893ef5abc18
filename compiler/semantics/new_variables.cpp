/*
 * Decides what a name stands for when it is to receive a value, and returns the node to bind, its
 * type and, when a temporary stands in for a defined name, that name's entry for comparison. The
 * environment is unpacked into a table and sets of defined and updated names, and packed again
 * where the table or a set changed. Alternatives run in order: no name, "@", a defined variable,
 * then a name to be defined. Temporaries leave the returned environment as it came, since their
 * counter node changes in place.
 */
#include "compiler/semantics/new_variables.h"

#include <utility>

#include "compiler/frontend/token_codes.h"
#include "compiler/kit/companion.h"
#include "compiler/kit/frame.h"
#include "compiler/kit/node_codes.h"
#include "compiler/kit/tree_shapes.h"
#include "compiler/semantics/attr_env.h"
#include "compiler/semantics/types.h"
#include "grammar_lib/sets/set_ops.h"
#include "grammar_lib/tables/symbol_table.h"
#include "grammar_lib/tables/token_match.h"
#include "grammar_lib/trees/tree_access.h"
#include "grammar_lib/trees/tree_store.h"
#include "runtime/objects/int32.h"

namespace mox {
namespace {

// An attribute, a local variable or a scanner attribute.
bool IsVariable(const trees* e) {
  return IsCode(e, code::kAt) || IsCode(e, code::kVr) || IsCode(e, code::kSa);
}

// entry := the name's variable entry in T, type := its type child.
bool VariableEntry(const AttrEnv& e, int32_t name, LocalTree& entry, Ref<trees>& type) {
  // The type child's place depends on the code: first in vr, second in sa, third in at. An entry
  // for a global, type or node name fails here, so such names cannot become targets.
  return fnfrmlexval(name, e.table.Share(), &entry) && IsVariable(entry.get()) &&
         Then([&] { type = ChildOf(entry.get(), TypeChildOf(NodeCode(entry.get()))); });
}

// variable := tv[n](type), n one above the counter under key 10, which is
// rebuilt in place so that numbers never repeat within a compile.
bool Temporary(const AttrEnv& e, Ref<trees> type, Ref<trees>& variable) {
  LocalTree counter;
  int32_t n = 0;
  // Key 10 must already hold a tv node, or no temporary can be made. With the counter at 6, the
  // node is redecorated to 7 and the result is tv[7](type). The alternatives below call this as
  // their last test, so a type mismatch uses up no number.
  return fnfrmlexval(kKeyTempCounter, e.table.Share(), &counter) && IsCode(counter.get(), code::kTv) &&
         Then([&] { n = WrapAdd(TreeIntOf(counter.get()), 1); }) && ntredecorate(n, nullptr, counter.Take()) &&
         Then([&] { variable = BuildNode(code::kTv, fnmakeinttree(n), std::move(type)); });
}

}  // namespace

// newvariable(check, name, env, type, k) -> temporary | name "@" [error 1] defined variable [error 2] type |
// defined variable [error 3] type, temporary | A + name, new vr/sa or reused variable [error 4] type
bool ntnewvariable(bool check, int32_t name, Ref<trees> env, Ref<trees> type, int32_t k, __tree__* env_out,
                   __tree__* variable_out, __tree__* earlier_out, __tree__* type_out) {
  NtFrame nt("ntnewvariable", newvariable_err, AsBool(check), AsInt(name), AsTable(env.get()), AsTree(type.get()),
             AsInt(k));
  AttrEnv e;
  Ref<trees> out_env = env.Share(), variable, earlier, out_type;
  auto same = [&](int32_t number, const Ref<trees>& t) {
    // Without check any type passes and no error number is set; with it, a mismatch is reported
    // under the number of the calling alternative.
    return !check || (nt.Err(number) && ntsameType(type.Share(), t.Share()));
  };
  nt.ok = e.Unpack(env.Share()) &&
          nt.Alt(
              [&] {
                return name < 0 && Temporary(e, type.Share(), variable) && Then([&] { out_type = type.Share(); });
              },
              [&] {
                LocalTree entry;
                Ref<trees> t;
                LocalTree packed;
                // Error 1 is set after "@" has matched, so a name without "@" moves on quietly,
                // while "@" after an undefined name reports it.
                return name >= 0 && MatchToken(tok::kAt) && nt.Err(1) && fninset(name, e.defined) &&
                       VariableEntry(e, name, entry, t) && same(2, t) &&
                       nt.Alt(
                           [&] {
                             return fninset(name, e.updated) && Temporary(e, t.Share(), variable) && Then([&] {
                                      earlier = entry.Share();
                                      out_type = t.Share();
                                    });
                           },
                           [&] {
                             LocalInt updated;
                             // The first update binds the variable itself and leaves earlier
                             // empty. The grown set must be packed into the result, or the next
                             // "@" on this name would not find it in the updated set and get its
                             // temporary.
                             return fnaddset(name, e.updated, &updated) && Then([&] { e.updated = updated.value; }) &&
                                    e.Pack(&packed) && Then([&] {
                                      out_env = packed.Take();
                                      variable = entry.Share();
                                      out_type = t ? t.Share() : type.Share();
                                    });
                           });
              },
              [&] {
                LocalTree entry;
                Ref<trees> t;
                // A defined x is not bound again: with the counter at 4 the result is tv[5] of x's
                // type, and earlier is x's entry, which the receivers compare with tv[5] in an eq
                // node.
                return name >= 0 && fninset(name, e.defined) && VariableEntry(e, name, entry, t) && same(3, t) &&
                       Temporary(e, t.Share(), variable) && Then([&] {
                         earlier = entry.Share();
                         out_type = t.Share();
                       });
              },
              [&] {
                LocalInt defined;
                LocalTree packed;
                return name >= 0 && fnaddset(name, e.defined, &defined) && Then([&] { e.defined = defined.value; }) &&
                       nt.Alt(
                           [&] {
                             LocalTree longer;
                             // The test covers the table's own level alone, so a name known from
                             // an outer level still gets a new entry here.
                             return fnnothere(name, e.table.Share()) && Then([&] {
                                      variable = k == -1 ? BuildNode(code::kVr, fnmakestrtree(name), type.Share())
                                                         : BuildNode(code::kSa, fnmakestrtree(name),
                                                                     fnmakeinttree(k), type.Share());
                                      out_type = type.Share();
                                    }) &&
                                    fnlxintoat2(name, e.table.Share(), variable.Share(), &longer) &&
                                    Then([&] { e.table = longer.Take(); });
                           },
                           [&] {
                             // A synthesized attribute arrives here on its first assignment:
                             // ntderives entered it in the table but left it out of the defined
                             // set. The existing at node becomes the variable, and the name is now
                             // defined.
                             LocalTree entry;
                             Ref<trees> t;
                             return VariableEntry(e, name, entry, t) && same(4, t) && Then([&] {
                                      variable = entry.Share();
                                      out_type = t.Share();
                                    });
                           }) &&
                       e.Pack(&packed) && Then([&] { out_env = packed.Take(); });
              });
  return nt.Exit(OutTable(env_out, std::move(out_env)), OutTree(variable_out, std::move(variable)),
                 OutTree(earlier_out, std::move(earlier)), OutTree(type_out, std::move(out_type)));
}

bool newvariable_err(int32_t k) {
  static constexpr ErrMessage kMessages[] = {
      {1, "invalid iterator reference"},
      {2, "attribute type mismatch"},
      {3, "attribute type mismatch"},
      {4, "attribute type mismatch"},
  };
  return ErrorCompanion(k, kMessages);
}

}  // namespace mox
