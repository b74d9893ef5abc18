// Reading one semantic action as the action block reads it, in a rule
// opened after the declarations, with variables the test names added first:
// the action's tree and flag, its first result, the token after it, and
// what the environment says of the names asked for afterwards.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "call_harness.h"
#include "compiler/frontend/semantic_actions.h"

namespace mox::testing {

struct ActionCase {
  std::string text;  // the action, up to the token after it
  std::vector<Variable> variables = {};
  int32_t k = -1;
  std::vector<std::string> asked = {};  // names whose state is reported
  bool line = true;                     // hand in sl[9], else the empty tree
};

struct ActionRead {
  KitRun run;
  std::string action, rest;
  bool unfailing = false;
  int32_t next = 0;              // the token after the action
  std::string defined, updated;  // the asked names in A and in U
  std::string entries;           // their entries in T, "name=entry" blank-separated
};

class ActionTest : public GoalTest {
 protected:
  ActionRead ReadAction(const std::string& head, const ActionCase& c) {
    ActionRead r;
    r.run = RunFragment(head + c.text + "\n", [&](GoalFrame& nt, GoalState& g) {
      if (!OpenWithVariables(nt, g, c.variables)) return false;
      LocalTree rest, env, action;
      LocalBool unfailing;
      Ref<trees> line = c.line ? BuildNode(code::kSl, fnmakeinttree(9)) : nullptr;
      if (!ntsemaction(g.environment.Share(), c.k, std::move(line), &rest, &env, &action, &unfailing)) return false;
      r.action = TreeText(action.get());
      r.rest = TreeText(rest.get());
      r.unfailing = unfailing.value != 0;
      r.next = NexToken;
      int32_t recent = RecentStrx;
      r.defined = NamesIn(env.Share(), c.asked);
      r.updated = NamesIn(env.Share(), c.asked, true);
      AttrEnv e;
      for (const std::string& name : c.asked) {
        LocalTree entry;
        if (e.Unpack(env.Share()) && fnfrmlexval(StringId(name), e.table.Share(), &entry)) {
          r.entries += (r.entries.empty() ? "" : " ") + name + "=" + TreeText(entry.get());
        }
      }
      r.action = WithIds(r.action, c.asked);
      r.entries = WithIds(r.entries, c.asked);
      RecentStrx = recent;
      return true;
    });
    return r;
  }

  // The text with the string id of each asked name written <name>, where an
  // int leaf holds it (the decoration of an entry typed in place, a
  // global's value child), and the negated id of a text of that name
  // written -'name'.
  static std::string WithIds(std::string text, const std::vector<std::string>& names) {
    auto replace = [&](const std::string& from, const std::string& to) {
      for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
      }
    };
    for (const std::string& name : names) {
      std::string id = std::to_string(StringId(name));
      replace("[" + id + "]", "[<" + name + ">]");
      replace(", " + id + ")", ", <" + name + ">)");
      replace("[$-" + std::to_string(StringId(name, 1)) + "]", "[-'" + name + "']");
    }
    return text;
  }
};

}  // namespace mox::testing
