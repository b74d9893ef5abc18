/*
 * Reads one action of a rule body and turns it into a single tree node, checking names against the
 * environment's sets on the way. ntsemaction tries a name, a string, an error clause and a bare
 * assertion in that order; for a name it first settles whether it may be assigned, then picks
 * call, assignment or match. Each branch leaves its node, the new environment and the unfailing
 * flag in shared locals, which one exit hands out. The nt.Err calls record how far a branch got,
 * and semaction_err turns that number into its message.
 */
#include "compiler/frontend/semantic_actions.h"

#include <utility>

#include "compiler/frontend/call_args.h"
#include "compiler/frontend/error_items.h"
#include "compiler/frontend/expressions.h"
#include "compiler/frontend/token_codes.h"
#include "compiler/frontend/token_matchers.h"
#include "compiler/kit/companion.h"
#include "compiler/kit/frame.h"
#include "compiler/kit/node_codes.h"
#include "compiler/kit/tree_shapes.h"
#include "compiler/semantics/attr_env.h"
#include "compiler/semantics/new_variables.h"
#include "compiler/semantics/tree_patterns.h"
#include "grammar_lib/sets/set_ops.h"
#include "grammar_lib/tables/token_match.h"

namespace mox {
namespace {

// An entry that holds a value: an attribute, a variable, a global or a
// scanner attribute.
bool HoldsValue(const trees* entry) {
  return IsCode(entry, code::kAt) || IsCode(entry, code::kVr) || IsCode(entry, code::kGl) ||
         IsCode(entry, code::kSa);
}

}  // namespace

// semaction -> name ("@" [error 1] not in U, in A | in A | ) (fn entry [error 2] call | assignable [error 3]
// entry "=" [error 4] gexpn newvariable | [error 5] entry (":" recogtree | boolex)) | STRING | "//" [error 6]
// erract list "//" | boolex
bool ntsemaction(Ref<trees> env, int32_t k, Ref<trees> line, __tree__* rest_out, __tree__* env_out,
                 __tree__* action_out, __bool__* unfailing_out) {
  NtFrame nt("ntsemaction", semaction_err, AsTable(env.get()), AsInt(k), AsTree(line.get()));
  Ref<trees> out_env, action;
  bool unfailing = false;
  nt.ok = nt.Alt(
      [&] {
        LocalInt id;
        AttrEnv e;
        Ref<trees> entry;
        int32_t name = 0;
        bool assignable = false;
        // The name's standing decides what may follow. With x defined, "x = 1" is not assignable
        // and is read as an assertion, while "@x = 1" updates x; an undefined y makes "y = 1" an
        // assignment that introduces y.
        return MachTok3(&id) && Then([&] { name = id.value; }) && NameEntry(name, env, e, entry) &&
               nt.Alt(
                   [&] {
                     return MatchToken(tok::kAt) && Then([&] { assignable = true; }) && nt.Err(1) &&
                            fnnotinset(name, e.updated) && fninset(name, e.defined);
                   },
                   [&] { return fninset(name, e.defined) && Then([&] { assignable = false; }); },
                   [&] { return Then([&] { assignable = true; }); }) &&
               nt.Alt(
                   [&] {
                     // The node code is tested before error 2 is set, so a name that is no
                     // function can still go on to the assignment and match branches.
                     return IsCode(entry.get(), code::kFn) && nt.Err(2) &&
                            Then([&] { unfailing = ChildOf(entry.get(), kCallOperand).get() != nullptr; }) &&
                            BuiltInCall(name, entry.get(), env, k, line.Share(), action, out_env);
                   },
                   [&] {
                     LocalTree e1, value, type, e2, variable, earlier;
                     // Testing assignable ahead of error 3 lets a defined name without "@" drop to
                     // the match branch. A null entry is accepted here because a new name has none
                     // yet.
                     return assignable && Then([&] { unfailing = true; }) && nt.Err(3) &&
                            (entry.get() == nullptr || HoldsValue(entry.get())) && MatchToken(tok::kEquals) &&
                            nt.Err(4) && ntgexpn(0, env.Share(), &e1, &value, &type) &&
                            ntnewvariable(true, name, e1.Take(), type.Share(), k, &e2, &variable, &earlier,
                                          nullptr) &&
                            Then([&] {
                              // The type was only shared with ntnewvariable, so it can still be
                              // moved into the node. The target is the earlier variable if
                              // ntnewvariable gave one, else the new one.
                              out_env = e2.Take();
                              action = BuildNode(code::kAs, nullptr, value.Take(), type.Take(),
                                                 earlier.get() != nullptr ? earlier.Take() : variable.Take(),
                                                 line.Share());
                            });
                   },
                   [&] {
                     LocalTree e1, x;
                     return Then([&] { unfailing = false; }) && nt.Err(5) && HoldsValue(entry.get()) &&
                            nt.Alt(
                                [&] {
                                  // The identifier is already consumed, so ":" alone tells a tree
                                  // pattern from an assertion; ntboolex gets the name passed in to
                                  // continue from it.
                                  return MatchToken(tok::kColon) &&
                                         ntrecogtree(true, 0, 1, entry.Share(), env.Share(), k, true, &e1, &x);
                                },
                                [&] { return ntboolex(name, env.Share(), &e1, &x); }) &&
                            Then([&] {
                              out_env = e1.Take();
                              action = BuildNode(code::kMt, nullptr, x.Take(), line.Share());
                            });
                   });
      },
      [&] {
        LocalInt text;
        LocalBool double_quoted;
        return MachTok2(&text, &double_quoted) && Then([&] {
                 unfailing = true;
                 out_env = env.Share();
                 // The sign carries the quote kind: string id 40 is stored as 40 for double quotes
                 // and as -40 for single quotes.
                 action = BuildNode(code::kOt, fnmakestrtree(double_quoted.value != 0 ? text.value : -text.value),
                                    line.Share());
               });
      },
      [&] {
        Ref<trees> list;
        return MatchToken(tok::kSlashSlash) && Then([&] {
                 out_env = env.Share();
                 list = BuildNode(code::kOt, nullptr, Ref<trees>());
               }) &&
               nt.Err(6) && nt.List(tok::kSemicolon, [&] {
                 LocalTree e1, item;
                 // The environment is threaded through the items, so each one sees what those
                 // before it changed. The list nests to the left, with the latest item in the
                 // outermost node.
                 return nterract(out_env.Share(), k, &e1, &item) && Then([&] {
                          out_env = e1.Take();
                          list = BuildNode(code::kDo, nullptr, std::move(list), item.Take());
                        });
               }) &&
               MatchToken(tok::kSlashSlash) && Then([&] {
                 unfailing = true;
                 action = BuildNode(code::kEr, nullptr, std::move(list), line.Share());
               });
      },
      [&] {
        LocalTree e1, x;
        // No name has been taken on behalf of the assertion here, so 0 is passed in its place.
        return ntboolex(0, env.Share(), &e1, &x) && Then([&] {
                 unfailing = false;
                 out_env = e1.Take();
                 action = BuildNode(code::kMt, nullptr, x.Take(), line.Share());
               });
      });
  return nt.Exit(OutTree(rest_out, nullptr), OutTable(env_out, std::move(out_env)),
                 OutTree(action_out, std::move(action)), OutBool(unfailing_out, unfailing));
}

// The numbers must stay in step with the nt.Err calls in ntsemaction.
bool semaction_err(int32_t k) {
  static constexpr ErrMessage kMessages[] = {
      {1, "invalid sem iterator reference"},
      {2, "invalid action call"},
      {3, "attribute evaluation expected"},
      {4, "attribute expression value expected here"},
      {5, "invalid assertion"},
      {6, " error message specification expected, ending with ]"},
  };
  return ErrorCompanion(k, kMessages);
}

}  // namespace mox
