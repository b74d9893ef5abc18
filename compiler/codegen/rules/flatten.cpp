#include "compiler/codegen/rules/flatten.h"

#include <cstddef>
#include <utility>

#include "compiler/codegen/rules/assignments.h"
#include "compiler/codegen/rules/block_glue.h"
#include "compiler/codegen/rules/builtins.h"
#include "compiler/codegen/rules/call_arguments.h"
#include "compiler/codegen/rules/call_statements.h"
#include "compiler/codegen/rules/rule_text.h"
#include "compiler/codegen/rules/scanner_actions.h"
#include "compiler/codegen/rules/tree_statements.h"
#include "compiler/codegen/text/layout_writers.h"
#include "compiler/codegen/text/line_markers.h"
#include "compiler/kit/companion.h"
#include "compiler/kit/node_codes.h"
#include "compiler/kit/tree_shapes.h"
#include "grammar_lib/channels/output_writers.h"
#include "grammar_lib/trees/tree_access.h"

namespace mox::codegen {
namespace {

constexpr int32_t kBreakColumn = 6;  // "break;"
// "if (!MatchToken(" n ")) {if (Taken>0) push(Taken+pop()); break;}~if", whatever
// the digits of n: the last item's tokens count in the enclosing group.
constexpr int32_t kDollarTest = 65;
constexpr int32_t kErrnxColumn = 8;  // "errnx=" k

// The block node c(first, second) handed to ntflatblok as a block of the kind.
bool Block(const FlattenCall& s, int32_t kind, Ref<trees> first, Ref<trees> second, Ref<trees> third) {
  return ntflatblok(s.table.Share(), s.outer, kind, s.indent, std::move(first), std::move(second), std::move(third));
}

// A node of the code with both children as a block of the kind.
bool Pair(const FlattenCall& s, int32_t node_code, int32_t kind) {
  const trees* t = s.stmt.get();
  return IsCode(t, node_code) && Block(s, kind, ChildOf(t, 1), ChildOf(t, 2), nullptr);
}

// A loop over its one child.
bool Loop(const FlattenCall& s, int32_t node_code, int32_t kind) {
  const trees* t = s.stmt.get();
  return IsCode(t, node_code) && Block(s, kind, ChildOf(t, 1), nullptr, nullptr);
}

// 1: none -> ["break;"] under an alternation
bool EmptyStatement(const FlattenCall& s) {
  if (!IsNoTree(s.stmt.get())) return false;
  return s.outer != kBlockAlt || (ntNewLine(s.indent, kBreakColumn) && Put("break;") && ntTestOK(0));
}

// 2: no(first, rest) -> flatblok(0)
bool StatementList(const FlattenCall& s) { return Pair(s, code::kNo, kBlockList); }

// 3: ac(-, action) -> the action; the older entries are not visited
bool CatalogueEntry(const FlattenCall& s) {
  const trees* t = s.stmt.get();
  return IsCode(t, code::kAc) && ntflatten(s.table.Share(), s.outer, s.indent, ChildOf(t, 2));
}

// 4: do[a](first, second) -> flatblok(7) with a as third
bool DoItem(const FlattenCall& s) {
  const trees* t = s.stmt.get();
  return IsCode(t, code::kDo) && Block(s, kBlockDo, ChildOf(t, 1), ChildOf(t, 2), DecorationOf(t));
}

// 5: ca(earlier, item) | lc(first, second) -> flatblok(5)
bool Sequence(const FlattenCall& s) { return Pair(s, code::kCa, kBlockSeq) || Pair(s, code::kLc, kBlockSeq); }

// 6: al(earlier, alternative) -> flatblok(1)
bool Alternation(const FlattenCall& s) { return Pair(s, code::kAl, kBlockAlt); }

// 7: st(body) -> flatblok(3)
bool StarLoop(const FlattenCall& s) { return Loop(s, code::kSt, kBlockStar); }

// 8: pl(body) -> flatblok(2)
bool PlusLoop(const FlattenCall& s) { return Loop(s, code::kPl, kBlockPlus); }

// 9: tk[code](first, second) -> flatblok(-1, first, code, second)
bool TokenItem(const FlattenCall& s) {
  const trees* t = s.stmt.get();
  return IsCode(t, code::kTk) && Block(s, kItemToken, ChildOf(t, 1), DecorationOf(t), ChildOf(t, 2));
}

// 10: ot[text](line) -> flatblok(-2, line, text)
bool OutputItem(const FlattenCall& s) {
  const trees* t = s.stmt.get();
  return IsCode(t, code::kOt) && Block(s, kItemOutput, ChildOf(t, 1), DecorationOf(t), nullptr);
}

// 11: dl[n](body, -, line) -> BlokBgn(4) body "if (!MatchToken(" n ")) {if (Taken>0) push(Taken+pop()); break;}~if"
// BlokEnd(4)
bool DollarLoop(const FlattenCall& s) {
  const trees* t = s.stmt.get();
  if (!IsCode(t, code::kDl)) return false;
  int32_t n = TreeIntOf(t->slots[0]);
  s.number = n;
  LocalInt inner;
  return ntBlokBgn(s.outer, kBlockDollar, s.indent, &inner) &&
         ntflatten(s.table.Share(), kBlockDollar, inner.value, ChildOf(t, 1)) &&
         ntNewLinoLn(inner.value, ChildOf(t, 3)) && ntMaybeSpace() && ntLineAddLen(kDollarTest, nullptr) &&
         Put("if (!MatchToken(") && Then([n] { WriteI(n); }) && Put(")) {if (Taken>0) push(Taken+pop()); break;}~if") &&
         ntBlokEnd(s.table.Share(), s.outer, kBlockDollar, inner.value, ChildOf(t, 3));
}

// 23: er[k](clause, line) -> "errnx=" k ";" and the clause's texts as comments
bool ErrorNumber(const FlattenCall& s) {
  const trees* t = s.stmt.get();
  if (!IsCode(t, code::kEr)) return false;
  int32_t k = TreeIntOf(t->slots[0]);
  return ntNewLinoLn(s.indent, ChildOf(t, 2)) && ntLineAddLen(kErrnxColumn, nullptr) && Put("errnx=") &&
         Then([k] { WriteI(k); }) && ntOutSemi() && ntErrComment(ChildOf(t, 1));
}

// The cases in the order they are tried.
constexpr FlattenCase kCases[] = {
    EmptyStatement,  // 1  none
    StatementList,   // 2  no(first, rest)
    CatalogueEntry,  // 3  ac(-, action)
    DoItem,          // 4  do[a](first, second)
    Sequence,        // 5  ca(earlier, item), lc(first, second)
    Alternation,     // 6  al(earlier, alternative)
    StarLoop,        // 7  st(body)
    PlusLoop,        // 8  pl(body)
    TokenItem,       // 9  tk[code](first, second)
    OutputItem,      // 10 ot[text](line)
    DollarLoop,      // 11 dl[separator](body, -, line)
    NonterminalCall, // 12 nt[name](arguments, receivers, subject, line)
    FlatBuiltinCall,  // 13 fn(-, -, fn[n > 0], line): a built-in
    FunctionCall,    // 14 fn[name](arguments, receivers, -, line)
    MatchOverPattern,  // 15 mt(ft(first, second, third), line)
    MatchStatement,    // 16 mt(pattern or condition, line)
    PatternStatement,  // 17 ft(first, second, third)
    FlatUntypedAssignment,  // 18 as(expression, none, target, line)
    FlatTypedAssignment,    // 19 as(expression, ty[t], target, line)
    FlatReplaceTree,        // 20 xf(expression, line)
    EndOfInputAction,   // 21 tr[1] without child 1
    TokenAcceptAction,  // 22 tr[n](saves)
    ErrorNumber,     // 23 er[k](clause, line)
    FlatCopyBack,    // 24 ag(variable)
    OtherStatement,    // 25 any other statement
};

// The cases as the alternatives of one alternation.
template <class Frame, size_t... I>
bool TryCases(Frame& nt, const FlattenCall& call, std::index_sequence<I...>) {
  return nt.Alt([&] { return kCases[I](call); }...);
}

}  // namespace

// flatten(table, int outer, int indent) on a statement -> case 1 | case 2 | ... | case 25
bool ntflatten(Ref<trees> table, int32_t outer, int32_t indent, Ref<trees> thetree) {
  int32_t number = 0;
  NtFrame nt(
      "ntflatten", [&number](int32_t k) { return flatten_err(number, k); }, AsTree(thetree.get()), AsTable(table.get()),
      AsInt(outer), AsInt(indent));
  FlattenCall call{table, outer, indent, thetree, number, nt};
  nt.ok = TryCases(nt, call, std::make_index_sequence<std::size(kCases)>());
  return nt.Exit();
}

bool flatten_err(int32_t number, int32_t k) {
  if (k != kInvalidMagicFn) return NoMessages(k);
  StartErrorMessage();
  Put("Invalid magic function #");
  WriteI(number);
  EndErrorMessage();
}

}  // namespace mox::codegen
