/*
 * Finds the line of the current token and returns it as an sl node, then sets the trace level by
 * comparing that line with a debug line kept in the global tree slot. Both later steps sit in Opt,
 * so a missing debug line does not fail the call.
 */
#include "compiler/frontend/source_line.h"

#include "compiler/kit/companion.h"
#include "compiler/kit/frame.h"
#include "compiler/kit/node_codes.h"
#include "compiler/kit/tree_shapes.h"
#include "grammar_lib/compile/global_values.h"
#include "grammar_lib/compile/scanner_start.h"
#include "grammar_lib/trees/tree_access.h"
#include "grammar_lib/trees/tree_path.h"
#include "runtime/objects/int32.h"

namespace mox {
namespace {

constexpr int32_t kLineShift = 4096;    // a position is line << 12 | column
constexpr int32_t kPathCode = 9;        // tests the node code
constexpr int32_t kPathDecoration = 8;  // the decoration
constexpr int32_t kWindowReach = 3;

}  // namespace

// SourceLineNumber -> the current token's line; the debug-line window
bool ntSourceLineNumber(__tree__* line_box) {
  NtFrame nt("ntSourceLineNumber", NoMessages);
  LocalInt position;
  LocalTree slot, mark, decoration;
  int32_t line = 0;
  int32_t debug_line = 0;
  Ref<trees> result;
  nt.ok = fnsrctoklinch(&position) && Then([&] {
            line = position.value / kLineShift;
            result = BuildNode(code::kSl, fnmakeinttree(line));
          }) &&
          nt.Opt([&] {
            // debug_line stays 0 unless the slot holds an sl node.
            return fnseeglobaltree(&slot) && treeparx(slot.Share(), kPathCode, code::kSl, &mark) &&
                   treeparx(slot.Take(), kPathDecoration, 0, &decoration) &&
                   Then([&] { debug_line = treeint(decoration.Take()); });
          }) &&
          nt.Opt(
              [&] {
                return WrapSub(WrapSub(debug_line, 1), line) < kWindowReach &&
                       WrapSub(WrapAdd(line, 1), debug_line) < kWindowReach && Then([] { Debugging = 2; });
              },
              [&] {
                // With debug_line 0, a line outside the window leaves both trace levels unchanged.
                return debug_line > 0 && Then([] {
                         Debugging = 0;
                         NoisyScan = 0;
                       });
              });
  return nt.Exit(OutTree(line_box, std::move(result)));
}

}  // namespace mox
