#include "compiler/scanner_gen/token_matchers_gen.h"

#include <string_view>
#include <utility>

#include "compiler/codegen/names/attribute_dumps.h"
#include "compiler/codegen/names/param_lists.h"
#include "compiler/codegen/names/type_names.h"
#include "compiler/codegen/rules/rule_text.h"
#include "compiler/codegen/text/line_markers.h"
#include "compiler/kit/companion.h"
#include "compiler/kit/frame.h"
#include "compiler/kit/node_codes.h"
#include "compiler/kit/tree_shapes.h"
#include "grammar_lib/tables/image_array.h"
#include "grammar_lib/channels/output_channel.h"
#include "grammar_lib/channels/output_writers.h"
#include "grammar_lib/tables/string_text.h"
#include "grammar_lib/trees/tree_access.h"

namespace mox::scanner_gen {
namespace {

using codegen::Put;

constexpr int32_t kFullMatchers = 1;
constexpr int32_t kMatcherParams = -2;
constexpr int32_t kMatcherDumps = 9;
constexpr int32_t kDumpColumn = 30;  // " if (Debugging>0) {sWriteS(\"=" and the closing "\");"

void Line(std::string_view text) {
  Put(text);
  WriteLx();
}

// The attribute's name, then the check that its type is a ty node.
bool AttributeName(const trees* at) {
  return fnspell(TreeIntOf(at->slots[0])) && codegen::nttypesufix(0, ChildOf(at, TypeChildOf(code::kAt)));
}

// The copy lines of the attributes, first to last; the loop ends at a
// member that is not an at node, or at a type that is not a ty node.
void CopyLines(int32_t token, const trees* chain) {
  for (const trees* at = chain; IsCode(at, code::kAt); at = ChildOf(at, 1).get()) {
    Put(" if (at");
    if (!AttributeName(at)) return;
    Put("_!=null) at");
    if (!AttributeName(at)) return;
    Put("_.x=sa");
    WriteI(token);
    if (!AttributeName(at)) return;
    Line(";");
  }
}

// The body of a full matcher of token T named name.
bool MatcherBody(int32_t token, int32_t name, const Ref<trees>& chain) {
  Put(") {\t// ");
  if (!fnspell(name)) return false;
  WriteLx();
  Line(" if (DeferAbort) Abortit(\"\");");
  Put(" if (NoisyScan) SayMach(-");
  WriteI(token);
  Line(");");
  Put(" if (NexToken != ");
  WriteI(token);
  Line(") return false;");
  Line(" if (ReservedWord(RecentStrx) !=0) return false;");
  CopyLines(token, chain.get());
  Line(" Taken=MAX(Taken,0)+1;");
  Put(" if (Debugging>0) {sWriteS(\"=");
  LocalInt length;
  if (!fnspell(name) || !fnlengthref(name, &length)) return false;
  Put("\");");
  for (int32_t slot = kLayoutOkTest; slot <= kLayoutNoBlank; ++slot) fnputat(slot, 0);
  if (!codegen::ntshowdeprams(kDumpColumn + length.value, kMatcherDumps, chain.Share())) return false;
  WriteLx();
  Line("   if (NoisyScan) {sWriteC(' '); sWriteC('T'); sWriteI(Taken); sWriteC('.');}~if");
  Line("   sWriteLn();}~if");
  Line(" Getoken();");
  Put(" return true;}~MachTok");
  WriteI(token);
  WriteLx();
  return true;
}

// One matcher for the entry tk[tk[T](chain)](next, -, no[name]); false
// for an entry of another shape.
bool Matcher(int32_t mode, const trees* entry) {
  Ref<trees> own = DecorationOf(entry);
  Ref<trees> rule = ChildOf(entry, 3);
  if (!IsCode(entry, code::kTk) || !IsCode(own.get(), code::kTk) || !IsCode(rule.get(), code::kNo)) return false;
  int32_t token = TreeIntOf(own->slots[0]);
  int32_t name = TreeIntOf(rule->slots[0]);
  Ref<trees> chain = ChildOf(own.get(), 1);
  WriteLx();
  Put("boolean MachTok");
  WriteI(token);
  Put("(");
  fnputat(kLayoutNoBlank, 1);
  LocalBool written;
  if (chain && !codegen::ntparamlist(kMatcherParams, false, &written, chain.Share())) return false;
  if (mode != kFullMatchers) {
    Line(");");
    return true;
  }
  return MatcherBody(token, name, chain);
}

}  // namespace

// mtokgen(int mode) -> - | tk[tk[T](chain)](next, -, no[name]) matcher mtokgen(next)
bool ntmtokgen(int32_t mode, Ref<trees> list) {
  NtFrame nt("ntmtokgen", mtokgen_err, AsInt(mode), AsTree(list.get()));
  for (Ref<trees> entry = std::move(list); nt.ok && entry && !codegen::IsNoTree(entry.get()); entry = ChildOf(entry.get(), 1)) {
    nt.ok = Matcher(mode, entry.get());
  }
  return nt.Exit();
}

bool mtokgen_err(int32_t k) { return NoMessages(k); }

}  // namespace mox::scanner_gen
