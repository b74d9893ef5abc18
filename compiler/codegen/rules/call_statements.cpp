#include "compiler/codegen/rules/call_statements.h"

#include <utility>

#include "compiler/codegen/names/variable_names.h"
#include "compiler/codegen/rules/block_glue.h"
#include "compiler/codegen/rules/call_arguments.h"
#include "compiler/codegen/rules/rule_text.h"
#include "compiler/codegen/text/layout_writers.h"
#include "compiler/codegen/text/line_markers.h"
#include "compiler/kit/node_codes.h"
#include "compiler/kit/tree_shapes.h"
#include "grammar_lib/channels/output_writers.h"
#include "grammar_lib/tables/string_text.h"
#include "grammar_lib/trees/tree_access.h"
#include "runtime/objects/int32.h"

namespace mox::codegen {
namespace {

// "ok=nt" or "ok=fn" counts this much besides the name.
constexpr int32_t kCallHeadColumns = 6;

// The common steps of both calls: the line, "ok=" prefix name "(", the
// inherited arguments in `mode`, the receivers, the subject when one is
// given, then ntflatpost.
bool WriteCall(const FlattenCall& s, const char* prefix, int32_t mode, const Ref<trees>& subject) {
  const trees* t = s.stmt.get();
  int32_t name = TreeIntOf(t->slots[0]);
  LocalInt length, body;
  LocalBool written_in, written_out;
  LocalTree after_in, after_out;
  return fnlengthref(name, &length) && ntBlokBgn(s.outer, kBlockCall, s.indent, &body) &&
         ntNewLinoLn(s.indent, ChildOf(t, kCallLine)) &&
         ntLineAddLen(WrapAdd(length.value, kCallHeadColumns), nullptr) && Put(prefix) && fnspell(name) && Put("(") &&
         NoBlank(1) &&
         ntdoargs(s.table.Share(), mode, false, nullptr, &written_in, &after_in, nullptr, ChildOf(t, kCallArguments)) &&
         ntdoargs(s.table.Share(), kArgsReceivers, written_in.value, after_in.Take(), &written_out, &after_out, nullptr,
                  ChildOf(t, kCallReceivers)) &&
         (IsNoTree(subject.get()) || ((!written_out.value || Put(", ")) &&
                                      ntshovar({.listed = true, .tokattrs = true, .nonlocal = true}, 0, nullptr,
                                               subject.Share()))) &&
         ntflatpost(s.table.Share(), after_out.Take(), s.outer, s.indent, nullptr);
}

}  // namespace

// 12: nt[name](arguments, receivers, subject, line) -> "ok=nt" name "(" arguments [", "] [subject] flatpost
bool NonterminalCall(const FlattenCall& s) {
  const trees* t = s.stmt.get();
  return IsCode(t, code::kNt) && WriteCall(s, "ok=nt", kArgsOfNonterminal, ChildOf(t, kCallOperand));
}

// 14: fn[name](arguments, receivers, -, line) -> "ok=fn" name "(" arguments flatpost
bool FunctionCall(const FlattenCall& s) {
  return IsCode(s.stmt.get(), code::kFn) && WriteCall(s, "ok=fn", kArgsOfFunction, nullptr);
}

}  // namespace mox::codegen
