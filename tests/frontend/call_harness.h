// Reading one call as the callers of the call arguments and receivers read
// it, in a rule opened after the declarations: the callee's name, the chains
// of its entry (or the no node of a callee checked later), the "!"
// arguments, the "^" receivers and the end check. Variables the test names
// are added to the environment first, defined.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "compiler/frontend/call_args.h"
#include "compiler/frontend/token_matchers.h"
#include "compiler/kit/node_codes.h"
#include "compiler/kit/tree_shapes.h"
#include "compiler/semantics/attr_env.h"
#include "compiler/semantics/call_receivers.h"
#include "goal_harness.h"
#include "grammar_lib/sets/set_ops.h"
#include "grammar_lib/tables/symbol_table.h"
#include "grammar_lib/tables/token_match.h"
#include "rule_harness.h"
#include "tests/kit/tree_notation.h"

namespace mox::testing {

// A variable the rule's head does not yield: vr[name](type), defined, and
// perhaps updated in the current iteration.
struct Variable {
  const char* name;
  const char* type;  // in the tree notation
  bool updated = false;
};

// The environment with the variables entered in T and added to A (and U).
inline bool AddVariables(GoalState& g, const std::vector<Variable>& variables) {
  AttrEnv e;
  if (!e.Unpack(g.environment.Share())) return false;
  for (const Variable& v : variables) {
    int32_t id = StringId(v.name);
    LocalTree longer;
    LocalInt defined, updated;
    if (!fnlxintoat2(id, e.table.Share(), BuildNode(code::kVr, fnmakestrtree(id), ReadTree(v.type)), &longer) ||
        !fnaddset(id, e.defined, &defined) || (v.updated && !fnaddset(id, e.updated, &updated))) {
      return false;
    }
    e.table = longer.Take();
    e.defined = defined.value;
    if (v.updated) e.updated = updated.value;
  }
  LocalTree packed;
  e.Pack(&packed);
  g.environment = packed.Take();
  return true;
}

// The declarations, then a rule opened with the variables added. The
// test's own look-ups leave the scanner's last string alone, which tells a
// reserved word from an identifier.
inline bool OpenWithVariables(GoalFrame& nt, GoalState& g, const std::vector<Variable>& variables) {
  OpenedRule rule;
  if (!(GoalDeclarations(nt, g) && OpenRule(nt, g, 0, rule))) return false;
  int32_t recent = RecentStrx;
  bool added = AddVariables(g, variables);
  RecentStrx = recent;
  return added;
}

// The names of the list that are in A, and those in U, each blank-separated.
inline std::string NamesIn(const Ref<trees>& env, const std::vector<std::string>& names, bool updated = false) {
  AttrEnv e;
  std::string out;
  if (!e.Unpack(env.Share())) return "(no environment)";
  for (const std::string& name : names) {
    if (fninset(StringId(name), updated ? e.updated : e.defined)) out += (out.empty() ? "" : " ") + name;
  }
  return out;
}

enum class Callee { kDeclared, kLater };

struct CallRead {
  KitRun run;
  std::string failed;  // the step that failed quietly: "sends", "recvs", "endrcvs"; "" none
  std::string arguments, receivers;
  std::string defined, updated;  // the asked names in A and in U afterwards
  int32_t next = 0;              // the token after the call
};

struct CallCase {
  std::string text;                   // the call, from the callee's name on
  Callee callee = Callee::kDeclared;  // kLater: both chains are the no node
  std::vector<Variable> variables = {};
  int32_t k = -1;
  std::vector<std::string> asked = {};  // names whose definedness is reported
};

class CallTest : public GoalTest {
 protected:
  // The declarations and rule head `head`, then the call.
  CallRead ReadCall(const std::string& head, const CallCase& c) {
    CallRead r;
    r.run = RunFragment(head + c.text + "\n", [&](GoalFrame& nt, GoalState& g) {
      if (!OpenWithVariables(nt, g, c.variables)) return false;
      LocalInt name;
      LocalTree entry, arguments, env1, receivers, env2;
      if (!MachTok3(&name)) return false;
      Ref<trees> inherited, synthesized;
      if (c.callee == Callee::kLater) {
        inherited = BuildNode(code::kNo, nullptr);
        synthesized = BuildNode(code::kNo, nullptr);
      } else {
        AttrEnv e;
        if (!e.Unpack(g.environment.Share()) || !fnfrmlexval(name.value, e.table.Share(), &entry)) return false;
        inherited = ChildOf(entry.get(), 1);
        synthesized = ChildOf(entry.get(), 2);
      }
      if (!ntsends(std::move(inherited), g.environment.Share(), nullptr, &arguments, &env1)) {
        r.failed = "sends";
        return false;
      }
      r.arguments = TreeText(arguments.get());
      if (!ntrecvs(std::move(synthesized), env1.Share(), nullptr, c.k, &receivers, &env2)) {
        r.failed = "recvs";
        return false;
      }
      r.receivers = TreeText(receivers.get());
      g.environment = env2.Take();
      if (!ntendrcvs()) {
        r.failed = "endrcvs";
        return false;
      }
      r.next = NexToken;
      int32_t recent = RecentStrx;
      r.defined = NamesIn(g.environment, c.asked);
      r.updated = NamesIn(g.environment, c.asked, true);
      RecentStrx = recent;
      return true;
    });
    return r;
  }
};

// The generic syntax error's message begins so.
inline constexpr const char* kSyntaxError = "SyntaxError ";

// The run stopped with the message (kSyntaxError: the generic syntax error).
inline void ExpectStop(const KitRun& run, const char* message, const std::string& what) {
  EXPECT_FALSE(run.returned) << what;
  if (std::string_view(message) == kSyntaxError) {
    EXPECT_TRUE(run.abort_message.starts_with(kSyntaxError)) << what << ": " << run.abort_message;
  } else {
    EXPECT_EQ(run.abort_message, message) << what;
  }
}

}  // namespace mox::testing
