#include "compiler/codegen/rules/block_glue.h"

#include <string>
#include <utility>

#include "compiler/codegen/names/attribute_passing.h"
#include "compiler/codegen/rules/call_arguments.h"
#include "compiler/codegen/rules/error_clauses.h"
#include "compiler/codegen/rules/flatten.h"
#include "compiler/codegen/rules/rule_text.h"
#include "compiler/codegen/text/failure_reports.h"
#include "compiler/codegen/text/layout_writers.h"
#include "compiler/codegen/text/line_markers.h"
#include "compiler/kit/companion.h"
#include "compiler/kit/frame.h"
#include "compiler/kit/node_codes.h"
#include "compiler/kit/tree_shapes.h"
#include "grammar_lib/compile/abort_guard.h"
#include "grammar_lib/channels/output_writers.h"
#include "grammar_lib/tables/string_table.h"
#include "grammar_lib/tables/string_text.h"
#include "grammar_lib/trees/tree_access.h"
#include "runtime/objects/int32.h"

namespace mox::codegen {
namespace {

constexpr char kTab = '\t';
constexpr int32_t kQuote = 34;
constexpr int32_t kBackslash = 92;
constexpr int32_t kFetch = 1;  // ntwraptobject: the holder's value into the variable

// The columns the lines of the glue start at.
constexpr int32_t kLoopOpenColumn = 52;
constexpr int32_t kPassStartColumn = 40;
constexpr int32_t kSeqOpenColumn = 14;
constexpr int32_t kAltOpenColumn = 43;
constexpr int32_t kAltTraceColumn = 63;
constexpr int32_t kPassEndColumn = 31;
constexpr int32_t kLoopTakenTest = 38;
constexpr int32_t kLoopCloseColumn = 34;
constexpr int32_t kSeqCloseColumn = 13;
constexpr int32_t kAltCloseColumn = 34;
constexpr int32_t kAltRestoreColumn = 31;
constexpr int32_t kCopyOutColumn = 5;
constexpr int32_t kAltGlueIfOk = 8;
constexpr int32_t kAltGlueBreak = 6;
constexpr int32_t kAltGlueTakenColumn = 60;
constexpr int32_t kCallClose = 2;
constexpr int32_t kAfterCallTest = 9;
constexpr int32_t kAfterCallElseColumn = 6;
constexpr int32_t kAfterCallEndColumn = 9;
constexpr int32_t kAfterCallElseClose = 7;
// "}~if" after the after-call statements is counted, so that the line ends
// after it even when those statements left the column at 0 (a pattern's
// test ends its own line): "else" or the next statement never joins it.
constexpr int32_t kAfterCallIfClose = 4;
constexpr int32_t kTokenColumn = 20;
constexpr int32_t kTokenCallColumn = 13;  // "ok=MachTok" n "("
constexpr int32_t kOutputExtra = 10;  // the column grows by an output text's length + 10
constexpr int32_t kPlusPassColumn = 8;
constexpr int32_t kEmptyAltColumn = 6;
// Outer kinds of ntflatpost from here on follow a tree-pattern test.
constexpr int32_t kFirstPatternOuter = 16;

bool IsLoop(int32_t kind) { return kind == kBlockPlus || kind == kBlockStar || kind == kBlockDollar; }

// The character of a loop's trace at the end of each pass.
const char* PassMark(int32_t kind) { return kind == kBlockStar ? "*" : kind == kBlockPlus ? "+" : "$"; }

// The loop's opening: the saved errnx and Taken, the first pass, its trace.
bool OpenLoop(int32_t kind, int32_t indent) {
  const char* name = kind == kBlockPlus ? "plus.." : kind == kBlockDollar ? "dollar.." : "star..";
  return ntNewLine(indent, kLoopOpenColumn) && Put("push(errnx); push(Taken);") &&
         (kind == kBlockStar || Put(" Taken=-1;")) && Put(std::string(" while (true) {") + kTab + "// ") && Put(name) &&
         ntNewLine(WrapAdd(indent, 1), kPassStartColumn) && Put("errnx=0;") &&
         (kind != kBlockStar || Put(" Taken=0;")) && Put(" if (Debugging>0) sWriteC('(');") && ntTestOK(0);
}

// The alternation's opening; the trace writes the character literal of a
// single quote, whose backslash is written as a character.
bool OpenAlternation(int32_t indent) {
  return ntNewLine(indent, kAltOpenColumn) && Put("push(errnx); errnx=0; push(Taken); Taken=0;") &&
         ntNewLine(indent, kAltTraceColumn) && Put("if (Debugging>0) sWriteC('") && fnascii(kBackslash) &&
         Put(std::string("''); while (true) {") + kTab + "// alternation..") && ntTestOK(0);
}

// The loop's closing: the pass counted, its trace, the syntax error of a
// pass that failed after a token, the saved values back.
bool CloseLoop(int32_t outer, int32_t kind, int32_t indent, Ref<trees> line) {
  int32_t loop_indent = WrapSub(indent, 1);
  return ntNewLine(indent, kPassEndColumn) && Put("if (Taken>0) push(Taken+pop());") &&
         (kind == kBlockStar || Put(" Taken=0;")) && ntNewLine(indent, kPassEndColumn) &&
         Put("if (Debugging>0) sWriteS(") && fnascii(kQuote) && Put(")") && Put(PassMark(kind)) && fnascii(kQuote) &&
         Put(");}~while") && ntNewLinoLn(loop_indent, std::move(line)) && ntLineAddLen(kLoopTakenTest, nullptr) &&
         Put("if (!ok) if (Taken !=0) SyntaxError();") && ntNewLine(loop_indent, kLoopCloseColumn) &&
         Put("Taken=pop(); errnx=pop(); ok=true;") && (outer != kBlockAlt || Put(" break;"));
}

// The closing of a sequence or an alternation, then the exit glue the
// enclosing kind wants.
bool CloseGroup(const Ref<trees>& table, int32_t outer, int32_t kind, int32_t indent) {
  bool alt = kind == kBlockAlt;
  int32_t group_indent = WrapSub(indent, 1);
  return ntNewLine(indent, alt ? kAltCloseColumn : kSeqCloseColumn) && (!alt || Put("ok=false; ")) &&
         Put("break;}~while") && ntTestOK(1) &&
         (alt ? Put(" /* alt */") && ntNewLine(group_indent, kAltRestoreColumn) &&
                    Put("Taken=Taken+pop(); errnx=pop();")
              : Put(" /* seq */")) &&
         (outer <= 0 || outer == kBlockDo || ntBlokErEx(table.Share(), outer, group_indent, nullptr, true));
}

// The closing after a do item or a tree-pattern test: the exit glue when
// ok may be false there or the item is an alternative.
bool CloseItem(const Ref<trees>& table, int32_t outer, int32_t indent, Ref<trees> line) {
  int32_t f = 0;
  if (!GetOkTest(&f)) return false;
  if (f <= 0 && outer != kBlockAlt) return true;
  bool newline = outer < kBlockDo;
  if (!IsNoTree(line.get())) {
    newline = false;
    if (!ntNewLinoLn(indent, std::move(line))) return false;
  }
  return ntBlokErEx(table.Share(), outer, indent, nullptr, newline);
}

// The copy-out of the variables a test filled: inside "if (ok) {" when ok
// may be false, then the failure exit of the enclosing kind.
bool CopyOut(const Ref<trees>& table, int32_t outer, int32_t indent, const Ref<trees>& vars) {
  int32_t f = 0;
  if (!GetOkTest(&f) || !ntLineFold(WrapMul(9, f), false, indent, 1, 0)) return false;
  bool tested = f > 0;
  if (!((!tested || Put("if (ok) {")) && ntTestOK(0) &&
        ntwraptobject(false, vars.Share(), kFetch, WrapAdd(indent, 1)) && (!tested || Put("}~if")))) {
    return false;
  }
  if (outer == kBlockCopyOut || (outer == kBlockDo && !tested)) return true;
  return ntNewLine(indent, kCopyOutColumn) && (!tested || (Put("else ") && NoBlank(1) && ntTestOK(f) &&
                                                           ntdodoerr(table.Share(), outer != kBlockTop, indent) &&
                                                           Put(outer == kBlockTop ? "&&ok" : "break") && ntOutSemi()));
}

// The exit glue of an alternative: out of the alternation when it
// succeeded, else the companion, and the syntax error when it took a token.
bool AlternativeExit(const Ref<trees>& table, int32_t outer, int32_t indent, const Ref<trees>& vars) {
  if (outer == kBlockAlt) {
    int32_t f = 0;
    bool fetched = !IsNoTree(vars.get());
    if (!GetOkTest(&f) || !ntMaybeSpace() || !ntLineAddLen(kAltGlueIfOk, nullptr) || !Put("if (ok) ") || !NoBlank(1)) {
      return false;
    }
    if (fetched && !(Put("{") && ntTestOK(0) && ntwraptobject(false, vars.Share(), kFetch, WrapAdd(indent, 1)) &&
                     Put("  ") && NoBlank(1) && ntTestOK(f))) {
      return false;
    }
    if (!Put("break;") || !ntLineAddLen(kAltGlueBreak, nullptr)) return false;
    if (!(fetched ? Put("}~if") && ntNewLine(indent, 0) : Put("  ") && NoBlank(1))) return false;
  }
  return ntdodoerr(table.Share(), false, indent) && Put("; errnx=0;") && ntNewLine(indent, kAltGlueTakenColumn) &&
         Put("if (Taken !=0) SyntaxError(); if (Debugging>0) sWriteC('|');");
}

// The text of an output item inside a Vell/2 string literal: a double
// quote and a backslash written with their backslash escapes, so that any
// grammar text gives a valid literal. False, writing nothing, where
// fnspell would fail.
bool SpellLiteral(int32_t id) {
  if (!MultipleOf3(id) || id < 30 || id >= EndStrs) return false;
  CalledOften();
  Ref<Str> text = StringText(id);
  if (!text) return true;
  std::string escaped;
  for (int32_t i = 0; i < text->Length(); ++i) {
    char c = text->Chars()[i];
    if (c == '"' || c == '\\') escaped.push_back('\\');
    escaped.push_back(c);
  }
  return Put(escaped);
}

// -2: the output item ot[n](line) -> "WriteS(\"" text "\");" | "WriteLx();"
bool OutputItem(int32_t indent, Ref<trees> line, const Ref<trees>& text) {
  int32_t n = TreeIntOf(text.get());
  int32_t id = n < 0 ? WrapNeg(n) : n;
  if (!ntNewLinoLn(indent, std::move(line))) return false;
  if (n == 0) return Put("WriteLx();") && ntLineAddLen(kOutputExtra, nullptr);
  LocalInt length;
  return Put("WriteS(") && fnascii(kQuote) && SpellLiteral(id) && fnascii(kQuote) && Put(");") &&
         fnlengthref(id, &length) && ntLineAddLen(WrapAdd(length.value, kOutputExtra), nullptr);
}

// The handling after a successful call: the after-call statements inside
// "if (ok) {", then in an alternation the way out and the alternative's
// exit glue in the else branch, elsewhere the failure exit.
bool AfterCall(const Ref<trees>& table, const Ref<trees>& after, int32_t outer, int32_t indent) {
  int32_t f = outer == kBlockList ? 0 : 1;
  if (!(ntLineFold(kAfterCallTest, false, indent, 0, 0) && Put("if (ok) {") && ntTestOK(0) &&
        ntflatten(table.Share(), kBlockAfterCall, WrapAdd(indent, 1), after.Share()) && ntTestOK(f))) {
    return false;
  }
  if (outer == kBlockAlt) {
    return Put(" break;}~if") && ntLineAddLen(kAfterCallIfClose, nullptr) && ntNewLine(indent, kAfterCallElseColumn) &&
           Put("else {") &&
           ntBlokErEx(table.Share(), kBlockAltError, WrapAdd(indent, 1), nullptr, true) &&
           ntLineAddLen(kAfterCallElseClose, nullptr) && Put("}~else ") && NoBlank(1);
  }
  return Put("}~if") && ntLineAddLen(kAfterCallIfClose, nullptr) && ntNewLine(indent, kAfterCallEndColumn) &&
         (outer == kBlockList || (Put("else ") && NoBlank(1) && ntdodoerr(table.Share(), true, indent) &&
                                  Put(outer == kBlockTop ? "{}" : "break;") && NoBlank(0)));
}

// -1 with receivers: "ok=MachTok" n "(" the receivers' holders, then the
// after-call handling with the token's name as comment.
bool TokenWithReceivers(const Ref<trees>& table, int32_t outer, int32_t indent, int32_t n, Ref<trees> receivers,
                        Ref<trees> name) {
  LocalInt unused;
  LocalTree after;
  return ntBlokBgn(outer, kBlockCall, indent, &unused) && ntNewLine(indent, kTokenCallColumn) && Put("ok=MachTok") &&
         Then([n] { WriteI(n); }) && Put("(") && NoBlank(1) &&
         ntdoargs(table.Share(), kArgsReceivers, false, nullptr, nullptr, &after, nullptr, std::move(receivers)) &&
         ntflatpost(table.Share(), after.Take(), outer, indent, std::move(name));
}

// -1: the token item tk[n](receivers, name) without receivers:
// "ok=MatchToken(" n ");", the token's text as a comment, the exit glue on
// the same line; with receivers through TokenWithReceivers.
bool TokenItem(const Ref<trees>& table, int32_t outer, int32_t indent, Ref<trees> first, Ref<trees> second,
               Ref<trees> third) {
  int32_t n = TreeIntOf(second.get());
  if (IsCode(first.get(), code::kAr)) {
    return TokenWithReceivers(table, outer, indent, n, std::move(first), std::move(third));
  }
  if (!IsNoTree(first.get())) {
    ntOopsFail(kOopsFlatBlok, BuildNode(code::kTk, std::move(second), std::move(first), std::move(third)));
  }
  if (!(ntNewLine(indent, kTokenColumn) && Put("ok=MatchToken(") && Then([n] { WriteI(n); }) && Put(");") &&
        NoBlank(0))) {
    return false;
  }
  ntCommentary(n);  // nothing for a code below 30 or a token without text
  return ntTestOK(1) && ntBlokErEx(table.Share(), outer, indent, nullptr, false);
}

// 7 without children: the empty item; in an alternation it succeeds at once.
bool EmptyItem(int32_t outer, int32_t indent, Ref<trees> line) {
  if (outer == kBlockAlt || !IsNoTree(line.get())) {
    if (!ntNewLinoLn(indent, std::move(line))) return false;
    if (outer == kBlockAlt && !(Put("break;") && NoBlank(0))) return false;
  }
  return ntTestOK(0);
}

// A block node: its opening (kind above 0; a list belongs to the enclosing
// block), its children, its closing.
bool BlockNode(const Ref<trees>& table, int32_t outer, int32_t kind, int32_t indent, Ref<trees> first,
               Ref<trees> second) {
  int32_t k = kind > 0 ? kind : outer;
  LocalInt body;
  body.value = indent;
  if (kind > 0 && !ntBlokBgn(outer, kind, indent, &body)) return false;
  if (!ntflatten(table.Share(), k, body.value, std::move(first))) return false;
  if (kind == kBlockPlus && !(ntNewLine(body.value, kPlusPassColumn) && Put("ok=true;") && ntTestOK(0))) return false;
  if (!IsNoTree(second.get())) {
    if (!ntflatten(table.Share(), k, body.value, std::move(second))) return false;
  } else if (k == kBlockAlt && !(ntNewLine(indent, kEmptyAltColumn) && Put(" break;"))) {
    return false;
  }
  return kind <= 0 || ntBlokEnd(table.Share(), outer, k, body.value, nullptr);
}

}  // namespace

// BlokBgn(int outer, int kind, int indent ^int body) -> loop | (shared) | (do) | sequence | alternation | (call)
bool ntBlokBgn(int32_t outer, int32_t kind, int32_t indent, __int__* body) {
  NtFrame nt("ntBlokBgn", BlokBgn_err, AsInt(outer), AsInt(kind), AsInt(indent));
  int32_t inner = WrapAdd(indent, 1);
  if (IsLoop(kind)) {
    nt.ok = OpenLoop(kind, indent);
  } else if (outer == kind || kind == kBlockDo) {
    inner = indent;
  } else if (kind == kBlockSeq) {
    nt.ok = ntNewLine(indent, kSeqOpenColumn) && Put("while (true) {") && ntTestOK(0);
  } else if (kind == kBlockAlt) {
    nt.ok = OpenAlternation(indent);
  }
  return nt.Exit(OutInt(body, inner));
}

// BlokEnd(table, int outer, int kind, int indent, tree line) -> loop closing | (shared) | item exit | group closing
bool ntBlokEnd(Ref<trees> table, int32_t outer, int32_t kind, int32_t indent, Ref<trees> line) {
  NtFrame nt("ntBlokEnd", BlokEnd_err, AsTable(table.get()), AsInt(outer), AsInt(kind), AsInt(indent),
             AsTree(line.get()));
  if (IsLoop(kind)) {
    nt.ok = CloseLoop(outer, kind, indent, std::move(line));
  } else if (outer == kind) {
    nt.ok = true;
  } else if (kind == kBlockDo || kind == kBlockAfterCall) {
    nt.ok = CloseItem(table, outer, indent, std::move(line));
  } else {
    nt.ok = (kind == kBlockSeq || kind == kBlockAlt) && CloseGroup(table, outer, kind, indent);
  }
  return nt.Exit();
}

// BlokErEx(table, int outer, int indent, tree vars, bool newline) -> fetch | copy-out | alt exit | fail exit | ()
bool ntBlokErEx(Ref<trees> table, int32_t outer, int32_t indent, Ref<trees> vars, bool newline) {
  NtFrame nt("ntBlokErEx", BlokErEx_err, AsTable(table.get()), AsInt(outer), AsInt(indent), AsTree(vars.get()),
             AsBool(newline));
  const trees* v = vars.get();
  int32_t f = 0;
  if (IsCode(v, code::kTv)) {
    nt.ok = ntwraptobject(false, vars.Share(), kFetch, indent) &&
            (outer == kBlockCopyOut || ntBlokErEx(table.Share(), outer, indent, nullptr, true));
  } else if (newline) {
    nt.ok = ntNewLine(indent, 0) && ntBlokErEx(table.Share(), outer, indent, vars.Share(), false);
  } else if (!IsNoTree(v) && outer != kBlockAlt) {
    nt.ok = CopyOut(table, outer, indent, vars);
  } else if (outer == kBlockAlt || outer < 0) {
    nt.ok = AlternativeExit(table, outer, indent, vars);
  } else if (outer > 0 && outer != kBlockDo) {
    nt.ok = GetOkTest(&f) &&
            (f <= 0 || (ntMaybeSpace() && Put("if (!ok) ") && NoBlank(1) && ntdodoerr(table.Share(), true, indent) &&
                        Put(outer == kBlockTop ? "{}" : "break;") && NoBlank(0)));
  }
  return nt.Exit();
}

// flatpost(table, tree after, int outer, int indent, tree extra) -> ");" after-call handling | pattern exit glue
bool ntflatpost(Ref<trees> table, Ref<trees> after, int32_t outer, int32_t indent, Ref<trees> extra) {
  NtFrame nt("ntflatpost", flatpost_err, AsTable(table.get()), AsTree(after.get()), AsInt(outer), AsInt(indent),
             AsTree(extra.get()));
  if (outer < kFirstPatternOuter) {
    nt.ok = Put(");") && NoBlank(0) && ntLineAddLen(kCallClose, nullptr);
    if (nt.ok && IsCode(extra.get(), code::kNn)) ntCommentary(TreeIntOf(extra.get()));  // nothing when it fails
    if (!IsNoTree(after.get())) {
      nt.ok = nt.ok && AfterCall(table, after, outer, indent);
    } else if (outer != kBlockList) {
      nt.ok = nt.ok && ntTestOK(1) && ntBlokErEx(table.Share(), outer, indent, nullptr, true);
    }
  } else if (outer == kBlockAfterPattern + kBlockAlt) {
    nt.ok = (IsNoTree(after.get()) || ntBlokErEx(table.Share(), kBlockCopyOut, indent, after.Share(), true)) &&
            ntBlokEnd(table.Share(), kBlockAlt, kBlockAfterCall, indent, std::move(extra));
  } else {
    nt.ok = ntBlokErEx(table.Share(), WrapSub(outer, kBlockAfterPattern), indent, std::move(after), true);
  }
  return nt.Exit();
}

// flatblok(table, int outer, int kind, int indent, tree first, second, third) -> output | token | empty item | block
bool ntflatblok(Ref<trees> table, int32_t outer, int32_t kind, int32_t indent, Ref<trees> first, Ref<trees> second,
                Ref<trees> third) {
  NtFrame nt("ntflatblok", flatblok_err, AsTable(table.get()), AsInt(outer), AsInt(kind), AsInt(indent),
             AsTree(first.get()), AsTree(second.get()), AsTree(third.get()));
  if (kind == kItemOutput) {
    nt.ok = OutputItem(indent, std::move(first), second);
  } else if (kind == kItemToken) {
    nt.ok = TokenItem(table, outer, indent, std::move(first), std::move(second), std::move(third));
  } else if (kind == kBlockDo && IsNoTree(first.get()) && IsNoTree(second.get())) {
    nt.ok = EmptyItem(outer, indent, std::move(third));
  } else {
    nt.ok = BlockNode(table, outer, kind, indent, std::move(first), std::move(second));
  }
  return nt.Exit();
}

bool BlokBgn_err(int32_t k) { return NoMessages(k); }
bool BlokEnd_err(int32_t k) { return NoMessages(k); }
bool BlokErEx_err(int32_t k) { return NoMessages(k); }
bool flatpost_err(int32_t k) { return NoMessages(k); }
bool flatblok_err(int32_t k) { return NoMessages(k); }

}  // namespace mox::codegen
