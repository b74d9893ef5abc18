#include "compiler/codegen/text/line_markers.h"

#include <initializer_list>
#include <string_view>
#include <utility>

#include "compiler/codegen/text/failure_reports.h"
#include "compiler/codegen/text/layout_writers.h"
#include "compiler/codegen/text/text_out.h"
#include "compiler/kit/companion.h"
#include "compiler/kit/frame.h"
#include "compiler/kit/node_codes.h"
#include "compiler/kit/tree_shapes.h"
#include "grammar_lib/channels/debug_channel.h"
#include "grammar_lib/compile/global_values.h"
#include "grammar_lib/tables/image_array.h"
#include "grammar_lib/channels/output_channel.h"
#include "grammar_lib/channels/output_writers.h"
#include "grammar_lib/tables/string_table.h"
#include "grammar_lib/tables/string_text.h"
#include "grammar_lib/trees/tree_access.h"
#include "runtime/objects/int32.h"

namespace mox::codegen {
namespace {

constexpr int32_t kMarkerColumn = 16;  // a marker counts so, whatever its digits
constexpr int32_t kFirstStringId = 30;
constexpr int32_t kCommentExtra = 7;    // what the column adds to a comment's text
constexpr int32_t kShortestComment = 5;  // error texts of 4 characters or fewer stay out

// The debug line of the grammar's header (the global tree's sl node), 0
// without one.
int32_t DebugLine() {
  LocalTree global;
  fnseeglobaltree(&global);
  return IsCode(global.get(), code::kSl) ? TreeIntOf(global.get()->slots[0]) : 0;
}

// Whether line L gets a marker after the last one marked; sets the trace
// level for the debug window.
bool MarkerDue(int32_t line, int32_t last) {
  if (last < 0 || last == line) return false;
  int32_t debug = DebugLine();
  if (line >= WrapSub(debug, 3) && line <= WrapAdd(debug, 1)) {
    Debugging = 2;
    return true;
  }
  if (debug <= 0) return false;
  Debugging = 0;
  NoisyScan = 0;
  return true;
}

// "MOXline = " line + 1 ";  "; the line is the last one marked.
bool WriteMarker(int32_t line) {
  WriteText("MOXline = ");
  WriteI(WrapAdd(line, 1));
  WriteText(";  ");
  return fnputat(kLayoutNoBlank, 1) && fnputat(kLayoutLastLine, line);
}

// The text, each "*/" in it written "*\/".
void PutCommentText(const Str* text) {
  std::string_view rest(text->Chars(), static_cast<size_t>(text->Length()));
  for (size_t end = rest.find("*/"); end != std::string_view::npos; end = rest.find("*/")) {
    WriteText(rest.substr(0, end + 1));
    WriteText("\\/");
    rest.remove_prefix(end + 2);
  }
  WriteText(rest);
}

}  // namespace

bool IsNoTree(const trees* t) { return t == nullptr || (KindOf(t) == kKindInt && t->value == 0); }

// NewLinoLn(int indent) on sl[L] or none -> line end indent-blanks ["MOXline = " L+1 ";  "]
bool ntNewLinoLn(int32_t indent, Ref<trees> thetree) {
  NtFrame nt("ntNewLinoLn", NewLinoLn_err, AsTree(thetree.get()), AsInt(indent));
  if (IsCode(thetree.get(), code::kSl)) {
    int32_t line = TreeIntOf(thetree->slots[0]);
    LocalInt last;
    nt.ok = fngetat(kLayoutLastLine, &last);
    bool marker = nt.ok && MarkerDue(line, last.value);
    nt.ok = nt.ok && ntNewLine(indent, marker ? kMarkerColumn : 0) && (!marker || WriteMarker(line));
  } else if (IsNoTree(thetree.get())) {
    nt.ok = ntNewLine(indent, 0);
  } else {
    ntOopsFail(kOopsNewLinoLn, std::move(thetree));
  }
  return nt.Exit();
}

// Commentary(str text) -> " /* \"" text "\" */"
bool ntCommentary(int32_t text) {
  NtFrame nt("ntCommentary", Commentary_err, AsStrn(text));
  LocalInt length;
  Ref<Str> chars = text >= kFirstStringId ? StringText(text) : nullptr;
  nt.ok = chars && fnlengthref(text, &length) && length.value > 0;
  if (nt.ok) {
    WriteText(" /* \"");
    PutCommentText(chars.get());
    WriteText("\" */");
    nt.ok = ntLineAddLen(WrapAdd(length.value, kCommentExtra), nullptr);
  }
  return nt.Exit();
}

// ErrComment on ac|al|ca|do|lc|no(a, b), nc|pl|st|dl(a), ot[t] -> the texts as comments
bool ntErrComment(Ref<trees> thetree) {
  NtFrame nt("ntErrComment", ErrComment_err, AsTree(thetree.get()));
  const trees* t = thetree.get();
  if (IsOneOf(t, {code::kAc, code::kAl, code::kCa, code::kDo, code::kLc, code::kNo})) {
    ntErrComment(ChildOf(t, 1));
    ntErrComment(ChildOf(t, 2));
  } else if (IsOneOf(t, {code::kNc, code::kPl, code::kSt, code::kDl})) {
    ntErrComment(ChildOf(t, 1));
  } else if (IsCode(t, code::kOt)) {
    int32_t text = TreeIntOf(t->slots[0]);
    LocalInt length;
    if (text > 0 && fnlengthref(text, &length) && length.value >= kShortestComment) ntCommentary(text);
  }
  return nt.Exit();
}

// preserveScanVars on at[n](next, tk[k]) -> " sa" k n "=sv" k n ";" per node
bool ntpreserveScanVars(Ref<trees> thetree) {
  NtFrame nt("ntpreserveScanVars", preserveScanVars_err, AsTree(thetree.get()));
  const trees* t = thetree.get();
  if (IsNoTree(t)) return nt.Exit();
  Ref<trees> token = ChildOf(t, 2);
  nt.ok = IsCode(t, code::kAt) && IsCode(token.get(), code::kTk);
  if (nt.ok) {
    int32_t k = TreeIntOf(token->slots[0]);
    int32_t name = TreeIntOf(t->slots[0]);
    WriteText(" sa");
    WriteI(k);
    fnspell(name);
    WriteText("=sv");
    WriteI(k);
    fnspell(name);
    nt.ok = ntOutSemi() && ntpreserveScanVars(ChildOf(t, 1));
  }
  return nt.Exit();
}

bool NewLinoLn_err(int32_t k) { return NoMessages(k); }
bool Commentary_err(int32_t k) { return NoMessages(k); }
bool ErrComment_err(int32_t k) { return NoMessages(k); }
bool preserveScanVars_err(int32_t k) { return NoMessages(k); }

}  // namespace mox::codegen
