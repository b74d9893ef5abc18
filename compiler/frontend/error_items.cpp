/*
 * Parses one item of an error clause into a tree and the environment that follows it. A text
 * becomes a leaf-like node, and a name is looked up first, since its entry decides between a
 * built-in call and an assignment. An assignment works on the unpacked environment: it settles the
 * target, packs the result, reads the value in it, and last gives a still untyped variable the
 * value's type.
 */
#include "compiler/frontend/error_items.h"

#include <utility>

#include "compiler/frontend/call_args.h"
#include "compiler/frontend/expressions.h"
#include "compiler/frontend/token_codes.h"
#include "compiler/frontend/token_matchers.h"
#include "compiler/kit/companion.h"
#include "compiler/kit/frame.h"
#include "compiler/kit/node_codes.h"
#include "compiler/kit/tree_shapes.h"
#include "compiler/semantics/types.h"
#include "grammar_lib/sets/set_ops.h"
#include "grammar_lib/tables/symbol_table.h"
#include "grammar_lib/tables/token_match.h"

namespace mox {
namespace {

// A variable entry still without its type: vr[name](-) or sa[name](k, -).
bool Untyped(const trees* entry) {
  // The two shapes differ in where the type sits: child 1 of a vr, but child 2 of an sa, whose
  // child 1 holds the number k. An sa without that number does not count as untyped.
  return (IsCode(entry, code::kVr) && ChildOf(entry, 1).get() == nullptr) ||
         (IsCode(entry, code::kSa) && ChildOf(entry, 1).get() != nullptr && ChildOf(entry, 2).get() == nullptr);
}

}  // namespace

// Leaves e unpacked for the caller, which changes its table and sets and packs it again.
bool NameEntry(int32_t name, const Ref<trees>& env, AttrEnv& e, Ref<trees>& entry) {
  LocalTree found;
  return e.Unpack(env.Share()) && Then([&] {
           // A failed lookup is not a failure of the function: entry keeps what the caller passed
           // in, so it must come in empty for a missing name to be recognised.
           if (fnfrmlexval2(name, e.table.Share(), &found)) entry = found.Take();
         });
}

// erract -> STRING | name (fn entry [error 1] call | ("@" not in U, in A [error 2] at/sa/vr entry |
// (not here: new vr/sa | [error 3] at entry)) "=" [error 5] gexpn)
bool nterract(Ref<trees> env, int32_t k, __tree__* env_out, __tree__* item_out) {
  NtFrame nt("nterract", erract_err, AsTable(env.get()), AsInt(k));
  Ref<trees> out_env, item;
  nt.ok = nt.Alt(
      [&] {
        LocalInt text;
        // A text declares nothing, so the environment is passed on as it came.
        return MachTok2(&text, nullptr) && Then([&] {
                 out_env = env.Share();
                 item = BuildNode(code::kOt, fnmakestrtree(text.value), Ref<trees>());
               });
      },
      [&] {
        LocalInt id;
        AttrEnv e;
        Ref<trees> entry;
        int32_t name = 0;
        return MachTok3(&id) && Then([&] { name = id.value; }) && NameEntry(name, env, e, entry) &&
               nt.Alt(
                   [&] {
                     // Works on the original env, not on e, because nothing has been changed in e
                     // yet; BuiltInCall fills item and out_env itself and is given no line.
                     return IsCode(entry.get(), code::kFn) && nt.Err(1) &&
                            BuiltInCall(name, entry.get(), env, k, nullptr, item, out_env);
                   },
                   [&] {
                     LocalInt defined;
                     LocalTree e1, e2, value, type, found;
                     // Both alternatives only settle the target and update e; the shared steps
                     // after them pack e, take "=" and read the value.
                     return nt.Alt(
                                [&] {
                                  LocalInt updated;
                                  // The set tests stand before nt.Err(2), so a name already in U
                                  // or absent from A fails without that message, while an entry of
                                  // the wrong kind raises it. For x in A and not in U, "x@" adds x
                                  // to U, and a second "x@" in the resulting environment fails the
                                  // test.
                                  return MatchToken(tok::kAt) && fnnotinset(name, e.updated) &&
                                         fninset(name, e.defined) && nt.Err(2) &&
                                         (IsCode(entry.get(), code::kAt) || IsCode(entry.get(), code::kSa) ||
                                          IsCode(entry.get(), code::kVr)) &&
                                         fnaddset(name, e.updated, &updated) &&
                                         Then([&] { e.updated = updated.value; });
                                },
                                [&] {
                                  // Whether the name is new or an existing attribute, it then
                                  // joins A, which is what a later "@" on it requires.
                                  return nt.Alt(
                                             [&] {
                                               LocalTree longer;
                                               // Only T's own level is tested, so a name with an
                                               // entry further out still gets a new one here.
                                               return fnnothere(name, e.table.Share()) && Then([&] {
                                                        // Replaces the entry found by the lookup, so the
                                                        // assignment built below points at the new variable.
                                                        // For k = 3 it is sa[name](3, -), for k = -1 it is
                                                        // vr[name](-); both leave the type empty, which
                                                        // Untyped detects later.
                                                        entry = k == -1 ? BuildNode(code::kVr, fnmakestrtree(name),
                                                                                    Ref<trees>())
                                                                        : BuildNode(code::kSa, fnmakestrtree(name),
                                                                                    fnmakeinttree(k), Ref<trees>());
                                                      }) &&
                                                      fnlxintoat2(name, e.table.Share(), entry.Share(), &longer) &&
                                                      Then([&] { e.table = longer.Take(); });
                                             },
                                             [&] { return nt.Err(3) && IsCode(entry.get(), code::kAt); }) &&
                                         fnaddset(name, e.defined, &defined) &&
                                         Then([&] { e.defined = defined.value; });
                                }) &&
                            e.Pack(&e1) && MatchToken(tok::kEquals) && nt.Err(5) &&
                            ntgexpn(0, e1.Take(), &e2, &value, &type) && Then([&] {
                              // The value may have changed the environment, so its result e2 is
                              // handed on, not the packed e1.
                              out_env = e2.Take();
                              item = BuildNode(code::kAs, nullptr, value.Take(), type.Share(), entry.Share(),
                                               Ref<trees>());
                            }) &&
                            nt.Opt([&] {
                              // Runs last because the type is known only once the value has been
                              // read. The entry is looked up again in e.table, which holds any
                              // variable entered above; an at entry is not Untyped, and being an
                              // option, the step then leaves the assignment successful.
                              return fnfrmlexval2(name, e.table.Share(), &found) && Untyped(found.get()) &&
                                     ntredecorate(name, type.Share(), found.Share());
                            });
                   });
      });
  return nt.Exit(OutTable(env_out, std::move(out_env)), OutTree(item_out, std::move(item)));
}

bool erract_err(int32_t k) {
  // Number 4 has no entry because no step of nterract sets it.
  static constexpr ErrMessage kMessages[] = {
      {1, "invalid action call"},
      {2, "invalid err iterator reference"},
      {3, "invalid name use"},
      {5, "attribute expression value expected here"},
  };
  return ErrorCompanion(k, kMessages);
}

}  // namespace mox
