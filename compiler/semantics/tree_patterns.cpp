/*
 * Parses one tree pattern by recursive descent and translates it, while reading, into a chain of
 * nodes that test or pick parts of the subject. ntrecogtree calls itself for child patterns and
 * for the pattern after a colon; Step makes one path node and Both joins it to what came before. A
 * position is a 32-bit number in which each level of children takes the next hex digit: 1 to 7
 * pick a child, 8 the decoration, 9 the test of the node itself. The environment passes from left
 * to right, so names met earlier are known to the later parts.
 */
#include "compiler/semantics/tree_patterns.h"

#include <utility>

#include "compiler/frontend/source_line.h"
#include "compiler/frontend/token_codes.h"
#include "compiler/frontend/token_matchers.h"
#include "compiler/kit/companion.h"
#include "compiler/kit/frame.h"
#include "compiler/kit/node_codes.h"
#include "compiler/kit/tree_shapes.h"
#include "compiler/semantics/new_variables.h"
#include "compiler/semantics/types.h"
#include "grammar_lib/tables/token_match.h"
#include "grammar_lib/trees/tree_access.h"
#include "grammar_lib/trees/tree_store.h"
#include "runtime/objects/int32.h"

namespace mox {
namespace {

// The highest child digit: 8 selects the decoration.
constexpr int32_t kMaxChildren = 7;

// path + step x digit, wrapping in 32 bits.
int32_t PathDigit(int32_t path, int32_t step, int32_t digit) { return WrapAdd(path, WrapMul(step, digit)); }

// The code is 0 for a plain name, -1 for "<>" and the node's own code otherwise; variable, line
// and node name may be null.
Ref<trees> Step(const Ref<trees>& subject, int32_t path, int32_t code, Ref<trees> variable, Ref<trees> line,
                Ref<trees> node_name) {
  return BuildNode(code::kRt, nullptr, subject.Share(), fnmakeinttree(path), fnmakeinttree(code), std::move(variable),
                   std::move(line), std::move(node_name));
}

// Consumes the chain so far, so a caller moves its pattern in and stores the result back: a, b, c
// become ft(ft(a, b), c). This keeps the test of a node left of the steps into its children.
Ref<trees> Both(Ref<trees> earlier, Ref<trees> next, const Ref<trees>& line) {
  return BuildNode(code::kFt, nullptr, std::move(earlier), std::move(next), line.Share());
}

}  // namespace

// recogtree(must, path, step, subject, env, k, noline) -> [error 1] step > 0 | name newvariable (":" recogtree)? |
// "<>" | "<" name [error 2] node entry recogtree* [error 3] ">" ("%" name newvariable [error 4])? | ".." |
// [error 5] must-match fails
bool ntrecogtree(bool must_match, int32_t path, int32_t step, Ref<trees> subject, Ref<trees> env, int32_t k,
                 bool no_line, __tree__* env_out, __tree__* pattern_out) {
  NtFrame nt("ntrecogtree", recogtree_err, AsBool(must_match), AsInt(path), AsInt(step), AsTree(subject.get()),
             AsTable(env.get()), AsInt(k), AsBool(no_line));
  Ref<trees> out_env = env.Share(), pattern;
  // With no_line set this succeeds and leaves the line null. Both recursive calls below pass true,
  // so a nested pattern carries no line of its own.
  auto line_here = [&](LocalTree& line) { return no_line || ntSourceLineNumber(&line); };
  // The step grows by 16 per level and wraps: from 1, seven levels give 0x10000000 and the eighth
  // gives 0. At 0 all children would share their parent's path, so the first alternative arms
  // error 1 and then fails on purpose, before another one can accept the input.
  nt.ok = nt.Alt(
      [&] { return step == 0 && nt.Err(1) && step > 0; },
      [&] {
        LocalInt name;
        LocalTree tree_type, line, defined, variable, earlier;
        Ref<trees> r;
        return MachTok3(&name) && ntlookup(kTypeTree, env.Share(), &tree_type) && line_here(line) &&
               ntnewvariable(true, name.value, env.Share(), tree_type.Take(), k, &defined, &variable, &earlier,
                             nullptr) &&
               Then([&] {
                 r = Step(subject, path, 0, variable.Share(), line.Share(), nullptr);
                 out_env = defined.Share();
                 pattern = r.Share();
               }) &&
               (earlier.get() != nullptr
                    ? Then([&] {
                        // The name already had a variable, so the new one must equal it: in <n x
                        // x> the second x becomes a step and an eq test. A ":" is not read in this
                        // case.
                        pattern = Both(r.Share(), BuildNode(code::kEq, nullptr, earlier.Share(), variable.Share()),
                                       line.Share());
                      })
                    : nt.Opt([&] {
                        // The pattern after ":" describes the same position, so path and step stay
                        // unchanged. It must match: a colon with no pattern behind it is error 5.
                        LocalTree sub_env, sub;
                        return MatchToken(tok::kColon) &&
                               ntrecogtree(true, path, step, subject.Share(), defined.Share(), k, true, &sub_env,
                                           &sub) &&
                               Then([&] {
                                 out_env = sub_env.Take();
                                 pattern = Both(r.Share(), sub.Take(), line.Share());
                               });
                      }));
      },
      [&] {
        return MatchToken(tok::kLessGreater) &&
               Then([&] { pattern = Step(subject, PathDigit(path, step, 9), -1, nullptr, nullptr, nullptr); });
      },
      [&] {
        LocalInt node;
        LocalTree line, entry;
        int32_t node_code = 0, i = 1;
        // Error 2 is armed after the name is read, so it reports a name that is unknown or whose
        // entry is not a co node, not a "<" without a name.
        return MatchToken(tok::kLess) && MachTok3(&node) && line_here(line) && nt.Err(2) &&
               ntlookup(node.value, env.Share(), &entry) && IsCode(entry.get(), code::kCo) && Then([&] {
                 node_code = TreeIntOf(entry.get());
                 pattern = Step(subject, PathDigit(path, step, 9), node_code, nullptr, line.Share(),
                                ChildOf(entry.get(), 2));
               }) &&
               nt.Star([&] {
                 // From path 0 and step 1, the second child gets path 2 and step 16, and its own
                 // node test gets path 2 + 16 x 9 = 146, or 0x92.
                 LocalTree child_env, child;
                 return ntrecogtree(false, PathDigit(path, step, i), WrapMul(step, 16),
                                    subject.Share(), out_env.Share(), k, true, &child_env, &child) &&
                        nt.Err(6) && i <= kMaxChildren && Then([&] {
                          // The count is tested after the child has been read, so seven children
                          // and then ">" pass, while an eighth gives error 6. Taking the
                          // environment here lets the next child see this one's names.
                          out_env = child_env.Take();
                          pattern = Both(std::move(pattern), child.Take(), line.Share());
                          ++i;
                        });
               }) &&
               nt.Err(3) && MatchToken(tok::kGreater) && nt.Err(0) && nt.Opt([&] {
                 LocalInt name;
                 LocalTree tree_type, decorated, variable, earlier;
                 return MatchToken(tok::kPercent) && MachTok3(&name) &&
                        ntlookup(kTypeTree, env.Share(), &tree_type) &&
                        ntnewvariable(false, name.value, out_env.Share(), tree_type.Take(), k, &decorated, &variable,
                                      &earlier, nullptr) &&
                        nt.Err(4) && earlier.get() == nullptr && Then([&] {
                          // A known name is error 4 here, where a name in child position would
                          // give an equality test. The decoration step repeats the node's code at
                          // digit 8, so from path 0 and step 1 it reads path 8.
                          out_env = decorated.Take();
                          pattern = Both(std::move(pattern),
                                         Step(subject, PathDigit(path, step, 8), node_code, variable.Take(), nullptr,
                                              nullptr),
                                         line.Share());
                        });
               });
      },
      [&] {
        // The constant uses neither path nor subject. As a child it still takes up a position: in
        // <n .. x> the x is read at digit 2.
        LocalTree bool_type;
        return MatchToken(tok::kDotDot) && ntlookup(kTypeBool, env.Share(), &bool_type) &&
               Then([&] { pattern = BuildNode(code::kCn, fnmakeinttree(1), bool_type.Take()); });
      },
      [&] { return must_match && nt.Err(5) && !must_match; });
  // The last alternative above cannot succeed: with must_match it arms error 5 and fails, without
  // it the failure is quiet, which lets a list of children end at ">".
  return nt.Exit(OutTable(env_out, std::move(out_env)), OutTree(pattern_out, std::move(pattern)));
}

bool recogtree_err(int32_t k) {
  static constexpr ErrMessage kMessages[] = {
      {1, "Tree too deep to parse"},
      {2, "invalid node name"},
      {3, "ill-formed tree structure, looking for >"},
      {4, "tree decoration already defined"},
      {5, "ill-formed tree to be recognized"},
      {6, "too many subtrees in tree pattern"},
  };
  return ErrorCompanion(k, kMessages);
}

}  // namespace mox
