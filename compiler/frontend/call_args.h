// The actual attributes of a call: the "!" arguments, matched in declaration
// order against the callee's inherited chain, and the check that no "^" is
// left after the receivers (call_receivers.h reads those in between).
//
// A chain is an at chain (last attribute at the head), the empty tree (no
// attribute), or a no node: a callee that is checked later, which takes any
// number of arguments, each with its expression's own type. The list built is
// ar(earlier list, expression, type), the last argument at the head and the
// list handed in innermost.
#pragma once

#include <cstdint>

#include "compiler/kit/frame.h"
#include "compiler/kit/node_codes.h"
#include "grammar_lib/trees/boxes.h"
#include "grammar_lib/trees/trees.h"
#include "runtime/objects/ref.h"

namespace mox {

// What sends and recvs give: the list and the environment after it.
struct CallList {
  Ref<trees> list, env;
  // The list and environment handed in, unchanged; true.
  bool Keep(const Ref<trees>& list_in, const Ref<trees>& env_in);
  // Those a further frame gave; true.
  bool Adopt(LocalTree& list_out, LocalTree& env_out);
};

// The first alternative of sends and recvs, for a callee checked later (a
// no chain): the item, which reads one and hands the rest to a further
// frame, or no item and the list and environment unchanged.
template <class Frame, class Item>
bool LaterItems(Frame& nt, const Ref<trees>& chain, const Ref<trees>& list, const Ref<trees>& env, CallList& out,
                Item&& item) {
  return IsCode(chain.get(), code::kNo) && nt.Alt(item, [&] { return out.Keep(list, env); });
}

// sends(chain, environment, list so far) -> argument list, environment. Each
// argument is "!" and an expression read with no prior identifier; against
// an at chain its type must agree with the declared one (a free side is
// bound). Arguments beyond the chain are left untaken. False without a
// message when the chain is none of the three.
bool ntsends(Ref<trees> chain, Ref<trees> env, Ref<trees> list, __tree__* list_out, __tree__* env_out);
// 1 and 3 "attribute expression expected here" (a no chain, a declared
// attribute), 2 "more inherited attributes expected", 4 "attribute type
// mismatch".
bool sends_err(int32_t k);

// The call of a built-in function in an action or an error item, the
// callee's name taken and its entry fn(inherited, synthesized, number or -)
// found: the arguments, the receivers (k goes to their new variables) and
// the end check, then call := fn[name](arguments, receivers, number, line),
// env_out the environment after the receivers. False, without a message of
// its own, when a step fails; the caller's error number is in force.
bool BuiltInCall(int32_t name, const trees* entry, const Ref<trees>& env, int32_t k, Ref<trees> line,
                 Ref<trees>& call, Ref<trees>& env_out);

// endrcvs: succeeds, taking nothing, when the next token is not "^"; a "^"
// there stops with 1 "definition has fewer synthesized attributes".
bool ntendrcvs();
bool endrcvs_err(int32_t k);

}  // namespace mox
