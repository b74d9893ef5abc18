/*
 * Reads calls and action blocks in a rule body and appends them to a start tree given by the
 * caller. ntsemantix chooses by its name argument: a nonzero name is read as a call, and with 0 it
 * either takes a name itself and calls itself once more or reads a block. A call threads the
 * environment through its arguments and then its receivers, and is recorded for the rule being
 * compiled. Callers with nothing to append to come in through ReadSemantix.
 */
#include "compiler/frontend/rule_calls.h"

#include <utility>

#include "compiler/frontend/call_args.h"
#include "compiler/frontend/parser_rules.h"
#include "compiler/frontend/rule_groups.h"
#include "compiler/frontend/semantic_actions.h"
#include "compiler/frontend/source_line.h"
#include "compiler/frontend/token_codes.h"
#include "compiler/frontend/token_matchers.h"
#include "compiler/kit/companion.h"
#include "compiler/kit/frame.h"
#include "compiler/kit/node_codes.h"
#include "compiler/kit/tree_shapes.h"
#include "compiler/scanner_gen/tranlist/definition_list.h"
#include "compiler/semantics/attr_env.h"
#include "compiler/semantics/call_receivers.h"
#include "compiler/semantics/types.h"
#include "grammar_lib/tables/symbol_table.h"
#include "grammar_lib/tables/token_match.h"
#include "grammar_lib/trees/tree_access.h"
#include "grammar_lib/trees/tree_store.h"

namespace mox {
namespace {

// The chains a call is read against.
struct Chains {
  Ref<trees> inherited, synthesized;
};

// value is a variable or an attribute: type := its type.
template <class Frame>
bool ValueType(Frame& nt, const trees* value, Ref<trees>& type) {
  auto typed = [&](int32_t node) {
    // The type sits at a place that depends on the node code, so TypeChildOf picks the child. Any
    // other kind of value fails, which leads to message 2 in TreeOperand.
    return IsCode(value, node) && Then([&] { type = ChildOf(value, TypeChildOf(node)); });
  };
  return nt.Alt([&] { return typed(code::kVr); }, [&] { return typed(code::kAt); });
}

// [":" [error 1] callee [error 2] name is a tree variable or attribute]:
// callee and operand stay the name and - without ":".
template <class Frame>
bool TreeOperand(Frame& nt, int32_t name, const AttrEnv& e, const Ref<trees>& env, int32_t& callee,
                 Ref<trees>& operand) {
  return nt.Opt([&] {
    LocalInt transformer;
    LocalTree value, tree_type;
    Ref<trees> type;
    // For "t : Walk" the name is t, the callee becomes Walk and the operand becomes the table
    // entry of t. Each error number is set just before the step it describes: 1 before the
    // transformer's name, 2 before the checks that t has the tree type.
    return MatchToken(tok::kColon) && nt.Err(1) && MachTok3(&transformer) &&
           Then([&] { callee = transformer.value; }) && nt.Err(2) && fnfrmlexval(name, e.table.Share(), &value) &&
           ValueType(nt, value.get(), type) && ntlookup(kTypeTree, env.Share(), &tree_type) &&
           ntsameType(tree_type.Take(), std::move(type)) && Then([&] { operand = value.Take(); });
  });
}

// The callee's own chains when it is a rule that fits the call (a parser
// rule called by its own name, a transformer), else the empty chain no for
// both.
template <class Frame>
bool CalleeChains(Frame& nt, int32_t name, int32_t callee, const AttrEnv& e, Chains& chains) {
  return nt.Alt(
      [&] {
        LocalTree definition;
        Ref<trees> head;
        int32_t kind = 0;
        return fnfrmlexval2(callee, e.table.Share(), &definition) && IsCode(definition.get(), code::kNt) &&
               Then([&] { head = ChildOf(definition.get(), kRuleHead); }) && IsCode(head.get(), code::kNo) &&
               Then([&] {
                 // The chains are stored before the kind is tested. When the callee does not fit,
                 // the second alternative overwrites them, so no half-checked chains remain.
                 chains = {ChildOf(head.get(), kHeadInherited), ChildOf(head.get(), kHeadSynthesized)};
                 kind = TreeIntOf(head.get());
               }) &&
               nt.Alt([&] { return callee == name && kind == kRuleKindParser; },
                      [&] { return kind == kRuleKindTransformer; });
      },
      [&] {
        return Then([&] { chains = {BuildNode(code::kNo, nullptr), BuildNode(code::kNo, nullptr)}; });
      });
}

// A call of name: nt[callee](arguments, receivers, operand, line) appended
// to start and recorded with the calling rule.
template <class Frame>
bool Call(Frame& nt, int32_t name, const Ref<trees>& start, const Ref<trees>& env, Branch& x) {
  AttrEnv e;
  LocalTree line, arguments, after_arguments, receivers, after, rule;
  int32_t callee = name;
  Ref<trees> operand, call;
  Chains chains;
  // The line is taken first, before ":" or any argument moves the scanner on. Arguments are read
  // in the caller's environment and receivers in the one the arguments leave behind, so this order
  // must stay.
  return e.Unpack(env.Share()) && ntSourceLineNumber(&line) && TreeOperand(nt, name, e, env, callee, operand) &&
         CalleeChains(nt, name, callee, e, chains) &&
         ntsends(std::move(chains.inherited), env.Share(), nullptr, &arguments, &after_arguments) &&
         ntrecvs(std::move(chains.synthesized), after_arguments.Take(), nullptr, -1, &receivers, &after) &&
         ntendrcvs() && Then([&] {
           call = BuildNode(code::kNt, fnmakestrtree(callee), arguments.Take(), receivers.Take(), std::move(operand),
                            line.Take());
         }) &&
         fnfrmlexval(kKeyCurrentRule, e.table.Share(), &rule) &&
         ntnewnonterminalcall(call.Share(), rule.Take(), e.list.Share()) && Then([&] {
           x.env = after.Take();
           // The node is ca even when start is empty: a lone call gives ca(-, call), unlike a lone
           // item in AppendToSequence, which is the tree itself.
           x.body = BuildNode(code::kCa, nullptr, start.Share(), std::move(call));
           x.unfailing = false;
         });
}

// "[" [error 4] semaction { ";" semaction } "]"
template <class Frame>
bool ActionBlock(Frame& nt, const Ref<trees>& start, bool unfailing, const Ref<trees>& env, Branch& x) {
  LocalTree first_line;
  Ref<trees> line;
  // The block goes on from the start tree and its flag. With start st(A), an unfailing action a
  // and an action b that can fail, the tree is ca(do(st(A), a), b) and the flag ends false.
  return MatchToken(tok::kLeftBracket) && Then([&] { x = {env.Share(), start.Share(), unfailing}; }) &&
         ntSourceLineNumber(&first_line) && Then([&] { line = first_line.Take(); }) && nt.Err(4) &&
         nt.List(tok::kSemicolon,
                 [&] {
                   LocalTree rest, after, action;
                   LocalBool action_unfailing;
                   return ntsemaction(x.env.Share(), -1, line.Share(), &rest, &after, &action, &action_unfailing) &&
                          Then([&] {
                            // What ntsemaction leaves of the line replaces it for the next action,
                            // and the environment moves on in the same way, so later actions see
                            // what earlier ones changed.
                            line = rest.Take();
                            x.env = after.Take();
                            AppendToSequence(x.body, x.unfailing, action.Take(), action_unfailing.value != 0);
                          });
                 }) &&
         MatchToken(tok::kRightBracket);
}

}  // namespace

// semantix(N, S, G, E) -> N # 0 call | name [error 3] N = 0 semantix(name, S, G, E) | block
bool ntsemantix(int32_t name, Ref<trees> start, bool unfailing, Ref<trees> env, __tree__* env_out,
                __tree__* tree_out, __bool__* unfailing_out) {
  // The companion needs the name to spell message 2, so it is bound in here by value.
  NtFrame nt("ntsemantix", [name](int32_t k) { return semantix_err(name, k); }, AsInt(name), AsTree(start.get()),
             AsBool(unfailing), AsTable(env.get()));
  Branch x;
  nt.ok = nt.Alt([&] { return name != 0 && Call(nt, name, start, env, x); },
                 [&] {
                   LocalInt second;
                   LocalTree after, tree;
                   LocalBool flag;
                   // The test for 0 comes after Err(3), so when a call has failed and another name
                   // follows, message 3 applies. It also bounds the recursion: the inner call has
                   // a nonzero name and cannot get past this test.
                   return MachTok3(&second) && nt.Err(3) && name == 0 &&
                          ntsemantix(second.value, start.Share(), unfailing, env.Share(), &after, &tree, &flag) &&
                          Then([&] { x = {after.Take(), tree.Take(), flag.value != 0}; });
                 },
                 [&] { return ActionBlock(nt, start, unfailing, env, x); });
  return ExitWith(nt, x, env_out, tree_out, unfailing_out);
}

bool ReadSemantix(int32_t name, const Ref<trees>& env, Branch& x) {
  LocalTree after, tree;
  LocalBool unfailing;
  // An empty tree with a true flag is the neutral start for AppendToSequence: the first action of
  // a block becomes the tree itself and its own flag becomes the flag of the block so far.
  return ntsemantix(name, nullptr, true, env.Share(), &after, &tree, &unfailing) &&
         Then([&] { x = {after.Take(), tree.Take(), unfailing.value != 0}; });
}

bool semantix_err(int32_t name, int32_t k) {
  static constexpr ErrMessage kMessages[] = {
      {1, "transformer nonterminal name expected"},
      {2, "'", kSpellName, "' is expected to be a tree"},
      {3, "semantic action syntax problem"},
      {4, "looking for semantic action code ending with ]"},
  };
  return ErrorCompanion(k, kMessages, name);
}

}  // namespace mox
