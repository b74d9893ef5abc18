#include "compiler/codegen/rules/builtins.h"

#include <cstddef>
#include <string_view>
#include <utility>

#include "compiler/codegen/rules/expr_steps.h"
#include "compiler/codegen/rules/rule_text.h"
#include "compiler/codegen/text/failure_reports.h"
#include "compiler/codegen/text/layout_writers.h"
#include "compiler/codegen/text/line_markers.h"
#include "compiler/kit/companion.h"
#include "compiler/kit/frame.h"
#include "compiler/kit/node_codes.h"
#include "compiler/kit/tree_shapes.h"
#include "grammar_lib/channels/output_writers.h"
#include "grammar_lib/trees/tree_access.h"

namespace mox::codegen {
namespace {

// The OopsFail codes of an argument that fills variables, by group.
constexpr int32_t kOopsConversion = kOopsMagicFnFirst;  // 84
constexpr int32_t kOopsTwoToOne = kOopsMagicFnFirst + 1;
constexpr int32_t kOopsHexWriter = kOopsMagicFnFirst + 2;
constexpr int32_t kOopsOneArgument = kOopsMagicFnFirst + 3;
constexpr int32_t kOopsReader = kOopsMagicFnFirst + 4;
constexpr int32_t kOopsLevel = kOopsMagicFnLast;  // 89

// The one number whose negated constant also switches the scanner trace on.
constexpr int32_t kTraceLevel = 99;

// The columns the fixed words of the groups count for.
constexpr int32_t kConstantLevelColumns = 20;
constexpr int32_t kLineEndColumns = 10;
constexpr int32_t kOneArgumentColumns = 12;
constexpr int32_t kReaderColumns = 12;
constexpr int32_t kHexColumns = 12;
constexpr int32_t kTwoToOneColumns = 9;
constexpr int32_t kConversionColumns = 6;

// Group 1: a statement that takes no arguments.
struct FixedRow {
  int32_t number;
  std::string_view text;
  int32_t columns;
};
constexpr FixedRow kFixed[] = {
    {90, "Debugging = 0; NoisyScan = false", 33},
    {88, "OutStatusLog = \"\\n\"; CalledOften()", 50},
    {97, "CalledOften()", 14},
};

// Group 2: one int argument x. A level row sets a trace level ("open" x);
// the others call a writer ("open" x ")"), and a writer with a line-end
// text writes that text alone for the constant 0.
struct OneArgumentRow {
  int32_t number;
  std::string_view open;
  bool level;
  std::string_view line_end;
};
constexpr OneArgumentRow kOneArgument[] = {
    {99, "Debugging = ", true, ""},     {96, "PreMortemLevel = ", true, ""},
    {1, "WriteI(", false, ""},          {91, "sWriteI(", false, ""},
    {3, "ok=fnascii(", false, "WriteLx()"}, {93, "ok=fntrasci(", false, "sWriteLn()"},
};

// Group 3: one int receiver y: y "text".
struct ReaderRow {
  int32_t number;
  std::string_view text;
};
constexpr ReaderRow kReader[] = {
    {98, " = Debugging"},
    {89, " = GetButtons()&31"},
};

// Group 4: two int arguments a, b: "open" a "," b ")".
struct HexRow {
  int32_t number;
  std::string_view open;
};
constexpr HexRow kHex[] = {
    {4, "ok=fnhexnum("},
    {94, "ok=fntrhexn("},
};

// Group 5: two int arguments and an int receiver: y "open" a "between" b
// ")"; a "between" that opens a parenthesis needs no blank after it.
struct TwoToOneRow {
  int32_t number;
  std::string_view open;
  std::string_view between;
  bool opens;
};
constexpr TwoToOneRow kTwoToOne[] = {
    {10, " = MIN(", ",", false},
    {11, " = MAX(", ",", false},
    {22, " = (", ") & (", true},
};

// Group 6: one argument and one receiver of the row's types:
// y " = " "open" x "close".
struct ConversionRow {
  int32_t number;
  int32_t x_type;
  int32_t y_type;
  std::string_view open;
  std::string_view close;
};
constexpr ConversionRow kConversion[] = {
    {16, kTypeInt, kTypeStr, "", ""},
    {61, kTypeStr, kTypeInt, "", ""},
    {14, kTypeInt, kTypeSet, "", ""},
    {41, kTypeSet, kTypeInt, "", ""},
    {35, kTypeTree, kTypeTable, "", ""},
    {53, kTypeTable, kTypeTree, "", ""},
    {31, kTypeTree, kTypeInt, "treeint(", ")"},
    {36, kTypeTree, kTypeStr, "treeint(", ")"},
    {32, kTypeTree, kTypeBool, "treeint(", ")!=0"},
    {77, kTypeInt, kTypeInt, "CompileOption(", ")"},
};

// The row of the number, null when the group has none.
template <class Row, size_t N>
const Row* RowOf(const Row (&rows)[N], int32_t number) {
  for (const Row& row : rows) {
    if (row.number == number) return &row;
  }
  return nullptr;
}

// ar(null, e, -) -> e; null for a chain of another shape.
Ref<trees> OnlyOf(const Ref<trees>& chain) {
  const trees* c = chain.get();
  return IsCode(c, code::kAr) && !ChildOf(c, 1) ? ChildOf(c, 2) : nullptr;
}

// ar(ar(null, a, -), b, -) -> a and b; false for a chain of another shape.
bool PairOf(const Ref<trees>& chain, Ref<trees>& a, Ref<trees>& b) {
  const trees* c = chain.get();
  if (!IsCode(c, code::kAr)) return false;
  a = OnlyOf(ChildOf(c, 1));
  b = ChildOf(c, 2);
  return a && b;
}

// The constant's value in decimal.
bool Decimal(int32_t v) {
  return Then([v] { WriteI(v); });
}

// True when no VarTree is filled; otherwise the compile ends with the code
// and no(vars...).
template <class... Vars>
bool RefuseAnyVars(int32_t code, Vars&... vars) {
  if ((static_cast<bool>(vars.vars) || ...)) ntOopsFail(code, BuildNode(code::kNo, nullptr, vars.vars.Share()...));
  return true;
}

// The statement of group 2 for x, the only inherited argument.
bool OneArgument(const OneArgumentRow& row, const Ref<trees>& table, const Ref<trees>& x) {
  const trees* arg = x.get();
  Ref<trees> negated = IsCode(arg, code::kNg) ? ChildOf(arg, 1) : nullptr;
  if (row.number == kTraceLevel && IsCode(negated.get(), code::kCn)) {
    return Put("NoisyScan = true; Debugging = ") && Decimal(TreeIntOf(negated.get())) && ntOutSemi();
  }
  if (IsCode(arg, code::kCn)) {
    int32_t v = TreeIntOf(arg);
    if (row.level) {
      return ntLineAddLen(kConstantLevelColumns, nullptr) && Put(row.open) && Decimal(v) && ntOutSemi();
    }
    if (v == 0 && !row.line_end.empty()) {
      return ntLineAddLen(kLineEndColumns, nullptr) && Put(row.line_end) && ntOutSemi();
    }
  }
  ExprResult value;
  if (row.level) {
    return Put(row.open) && ntLineAddLen(kOneArgumentColumns, nullptr) &&
           Operand(false, kTypeInt, table, x.Share(), value) && RefuseVars(kOopsLevel, x.Share(), value.vars) &&
           ntOutSemi();
  }
  return ntLineAddLen(kOneArgumentColumns, nullptr) && Open(row.open) &&
         Operand(false, kTypeInt, table, x.Share(), value) && Close() &&
         RefuseVars(kOopsOneArgument, x.Share(), value.vars) && ntOutSemi();
}

}  // namespace

// MagicFn(table, int number) -> fixed | one argument | reader | hex writer | two to one | conversion
bool ntMagicFn(Ref<trees> table, int32_t number, Ref<trees> thetree) {
  NtFrame nt("ntMagicFn", MagicFn_err, AsTree(thetree.get()), AsTable(table.get()), AsInt(number));
  const trees* t = thetree.get();
  const bool call = IsCode(t, code::kFn);
  Ref<trees> arguments = call ? ChildOf(t, kCallArguments) : nullptr;
  Ref<trees> receivers = call ? ChildOf(t, kCallReceivers) : nullptr;
  nt.ok = nt.Alt(
      [&] {
        const FixedRow* row = RowOf(kFixed, number);
        return call && row && Put(row->text) && ntLineAddLen(row->columns, nullptr) && ntOutSemi();
      },
      [&] {
        const OneArgumentRow* row = RowOf(kOneArgument, number);
        Ref<trees> x = OnlyOf(arguments);
        return row && x && !receivers && OneArgument(*row, table, x);
      },
      [&] {
        const ReaderRow* row = RowOf(kReader, number);
        Ref<trees> y = OnlyOf(receivers);
        ExprResult target;
        return row && !arguments && y && Operand(false, kTypeInt, table, y.Share(), target) &&
               ntLineAddLen(kReaderColumns, nullptr) && Put(row->text) &&
               RefuseVars(kOopsReader, y.Share(), target.vars) && ntOutSemi();
      },
      [&] {
        const HexRow* row = RowOf(kHex, number);
        Ref<trees> a, b;
        ExprResult first, second;
        return row && PairOf(arguments, a, b) && Put(row->open) && ntLineAddLen(kHexColumns, nullptr) &&
               NoBlank(1) && Operand(false, kTypeInt, table, a.Share(), first) && Put(",") &&
               Operand(false, kTypeInt, table, b.Share(), second) && Close() &&
               RefuseAnyVars(kOopsHexWriter, second, first) && ntOutSemi();
      },
      [&] {
        const TwoToOneRow* row = RowOf(kTwoToOne, number);
        Ref<trees> a, b;
        Ref<trees> y = OnlyOf(receivers);
        ExprResult target, first, second;
        return row && PairOf(arguments, a, b) && y && Operand(false, kTypeInt, table, y.Share(), target) &&
               ntLineAddLen(kTwoToOneColumns, nullptr) && Open(row->open) &&
               Operand(false, kTypeInt, table, a.Share(), first) && Put(row->between) &&
               (!row->opens || NoBlank(1)) && Operand(false, kTypeInt, table, b.Share(), second) && Close() &&
               ntOutSemi() && RefuseAnyVars(kOopsTwoToOne, target, second, first);
      },
      [&] {
        const ConversionRow* row = RowOf(kConversion, number);
        Ref<trees> x = OnlyOf(arguments);
        Ref<trees> y = OnlyOf(receivers);
        ExprResult target, value;
        return row && x && y && ntLineAddLen(kConversionColumns, nullptr) &&
               Operand(false, row->y_type, table, y.Share(), target) && Put(" = ") && Put(row->open) &&
               Operand(false, row->x_type, table, x.Share(), value) && Put(row->close) && ntOutSemi() &&
               RefuseAnyVars(kOopsConversion, target, value);
      });
  return nt.Exit();
}

bool MagicFn_err(int32_t k) { return NoMessages(k); }

// 13: fn(arguments, receivers, fn[n], line), n > 0 -> [line] MagicFn(n), its failure message 1
bool FlatBuiltinCall(const FlattenCall& s) {
  const trees* t = s.stmt.get();
  if (!IsCode(t, code::kFn)) return false;
  Ref<trees> entry = ChildOf(t, kCallOperand);
  int32_t n = IsCode(entry.get(), code::kFn) ? TreeIntOf(entry.get()) : 0;
  if (n <= 0) return false;
  s.number = n;
  // A receiver that compares or matches, ca(v, pattern): the sequence of
  // the call into the temporary v and the pattern, as after a call by name.
  Ref<trees> receivers = ChildOf(t, kCallReceivers);
  Ref<trees> receiver = OnlyOf(receivers);
  if (IsCode(receiver.get(), code::kCa)) {
    Ref<trees> into = BuildNode(code::kAr, nullptr, nullptr, ChildOf(receiver.get(), kReceiverVariable),
                                ChildOf(receivers.get(), kArgType));
    Ref<trees> call = BuildNode(code::kFn, DecorationOf(t), ChildOf(t, kCallArguments), std::move(into),
                                std::move(entry), ChildOf(t, kCallLine));
    return ntflatten(s.table.Share(), s.outer, s.indent,
                     BuildNode(code::kCa, nullptr, std::move(call), ChildOf(receiver.get(), kReceiverPattern)));
  }
  return ntNewLinoLn(s.indent, ChildOf(t, kCallLine)) && s.frame.Err(kInvalidMagicFn) &&
         ntMagicFn(s.table.Share(), n, s.stmt.Share());
}

}  // namespace mox::codegen
