// The opening and the end that parser and transformer rules share: the
// rule's name, its progress line, the definition node nt["R"](-, -) entered
// before the head, the head's attributes and the head put into the node;
// at the end the ";", the body put into the node and the environment merged.
#pragma once

#include <cstdint>

#include "compiler/kit/frame.h"
#include "grammar_lib/trees/boxes.h"
#include "grammar_lib/trees/trees.h"
#include "runtime/objects/ref.h"

namespace mox {

using RuleFrame = NtFrame<bool (*)(int32_t)>;

struct OpenedRuleHead {
  int32_t name = 0;       // the rule's string id
  Ref<trees> definition;  // nt["R"](no[kind](inherited, synthesized), -)
  Ref<trees> start;       // the environment right after the name was defined
  Ref<trees> env;         // the environment after the head
};

// name [error 1] ("!" name ":" type)* ("^" name ":" type)*: false, taking
// nothing, when no identifier that is no reserved word starts it; from the
// name on the frame's error number is 1.
bool OpenRuleHead(RuleFrame& nt, int32_t kind, const Ref<trees>& env, OpenedRuleHead& rule);

// [error 2] ";": the body into the definition; merged := the environment
// right after the name was defined, with C, L and D of the body's end.
bool CloseRule(RuleFrame& nt, const OpenedRuleHead& rule, Ref<trees> body, Ref<trees> end_env, __tree__* merged);

}  // namespace mox
