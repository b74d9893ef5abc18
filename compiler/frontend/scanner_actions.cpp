#include "compiler/frontend/scanner_actions.h"

#include <utility>

#include "compiler/frontend/call_args.h"
#include "compiler/frontend/expressions.h"
#include "compiler/frontend/source_line.h"
#include "compiler/frontend/token_codes.h"
#include "compiler/frontend/token_matchers.h"
#include "compiler/kit/companion.h"
#include "compiler/kit/frame.h"
#include "compiler/kit/node_codes.h"
#include "compiler/kit/tree_shapes.h"
#include "compiler/semantics/attr_env.h"
#include "compiler/semantics/call_receivers.h"
#include "compiler/semantics/types.h"
#include "grammar_lib/sets/set_ops.h"
#include "grammar_lib/tables/symbol_table.h"
#include "grammar_lib/tables/token_match.h"
#include "grammar_lib/trees/tree_access.h"
#include "grammar_lib/trees/tree_store.h"

namespace mox {
namespace {

// What an assignment writes to.
struct Target {
  Ref<trees> node;      // the name's entry, or the new sa node
  bool update = false;  // written with "@"
  bool made = false;    // a new scanner attribute
};

// An entry that "@" may update: an attribute, a scanner attribute or a
// variable.
bool IsUpdatable(const trees* entry) {
  return IsCode(entry, code::kAt) || IsCode(entry, code::kSa) || IsCode(entry, code::kVr);
}

// An entry that a plain assignment may define: an attribute or a scanner
// attribute.
bool IsDefinable(const trees* entry) { return IsCode(entry, code::kAt) || IsCode(entry, code::kSa); }

// The set with the name added.
bool AddName(int32_t name, int32_t& set) {
  LocalInt longer;
  return fnaddset(name, set, &longer) && Then([&] { set = longer.value; });
}

}  // namespace

// scanact(E, k) -> E', action: name (target "=" gexpn | [error 3] fn entry, sends, recvs, endrcvs)
//   target: "@" name not in U, in A [error 1] at/sa/vr | (new sa[name](k) in T | at/sa) [error 2] name not in A
//   an existing target's type and the expression's agree [error 4]
bool ntscanact(Ref<trees> env, int32_t token, __tree__* env_out, __tree__* action_out) {
  LocalInt name;
  NtFrame nt("ntscanact", [&name](int32_t k) { return scanact_err(name.value, k); }, AsTable(env.get()),
             AsInt(token));
  LocalTree line;
  AttrEnv e;
  Ref<trees> table;  // the table as it came, for the call
  Ref<trees> out_env, action;

  auto target = [&](Target& t) {
    return nt.Alt(
        [&] {
          LocalTree entry;
          return MatchToken(tok::kAt) && fnnotinset(name.value, e.updated) && fninset(name.value, e.defined) &&
                 nt.Err(1) && fnfrmlexval(name.value, e.table.Share(), &entry) && IsUpdatable(entry.get()) &&
                 Then([&] {
                   t.node = entry.Take();
                   t.update = true;
                 });
        },
        [&] {
          return nt.Alt(
                     [&] {
                       LocalTree longer;
                       return fnnothere(name.value, e.table.Share()) && Then([&] {
                                t.node = BuildNode(code::kSa, fnmakestrtree(name.value), fnmakeinttree(token));
                                t.made = true;
                              }) &&
                              fnlxintoat(name.value, e.table.Share(), t.node.Share(), &longer) &&
                              Then([&] { e.table = longer.Take(); });
                     },
                     [&] {
                       LocalTree entry;
                       return fnfrmlexval(name.value, e.table.Share(), &entry) && IsDefinable(entry.get()) &&
                              Then([&] { t.node = entry.Take(); });
                     }) &&
                 nt.Err(2) && fnnotinset(name.value, e.defined);
        });
  };

  auto assignment = [&] {
    Target t;
    LocalTree packed, after, expr, type;
    AttrEnv a;
    auto typed = [&] {
      const trees* target_node = t.node.get();
      return t.made ? ntredecorate(name.value, type.Share(), t.node.Share())
                    : nt.Err(4) && ntsameType(ChildOf(target_node, TypeChildOf(NodeCode(target_node))), type.Share());
    };
    return target(t) && e.Pack(&packed) && MatchToken(tok::kEquals) &&
           ntgexpn(0, packed.Take(), &after, &expr, &type) && typed() && a.Unpack(after.Take()) &&
           AddName(name.value, t.update ? a.updated : a.defined) && a.Pack(&packed) && Then([&] {
             out_env = packed.Take();
             action = BuildNode(code::kAs, nullptr, expr.Take(), type.Take(), std::move(t.node), line.Share());
           });
  };

  auto call = [&] {
    LocalTree entry, args, sent, receivers, received;
    return nt.Err(3) && fnfrmlexval(name.value, table.Share(), &entry) && IsCode(entry.get(), code::kFn) &&
           ntsends(ChildOf(entry.get(), 1), env.Share(), nullptr, &args, &sent) &&
           ntrecvs(ChildOf(entry.get(), 2), sent.Take(), nullptr, token, &receivers, &received) && ntendrcvs() &&
           Then([&] {
             out_env = received.Take();
             action = BuildNode(code::kFn, fnmakestrtree(name.value), args.Take(), receivers.Take(),
                                ChildOf(entry.get(), 3), line.Share());
           });
  };

  nt.ok = MachTok3(&name) && ntSourceLineNumber(&line) && e.Unpack(env.Share()) &&
          Then([&] { table = e.table.Share(); }) && nt.Alt(assignment, call);
  return nt.Exit(OutTable(env_out, std::move(out_env)), OutTree(action_out, std::move(action)));
}

bool scanact_err(int32_t name, int32_t k) {
  static constexpr ErrMessage kMessages[] = {
      {1, "invalid scan iterator reference"},
      {2, "name ", kSpellName, " already defined"},
      {3, "invalid semantic action"},
      {4, "attribute type mismatch"},
  };
  return ErrorCompanion(k, kMessages, name);
}

}  // namespace mox
