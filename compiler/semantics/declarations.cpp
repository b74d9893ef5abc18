#include "compiler/semantics/declarations.h"

#include <array>
#include <cstddef>
#include <limits>
#include <utility>

#include "compiler/frontend/token_codes.h"
#include "compiler/frontend/token_matchers.h"
#include "compiler/kit/companion.h"
#include "compiler/kit/frame.h"
#include "compiler/kit/generator_interface.h"
#include "compiler/kit/node_codes.h"
#include "compiler/kit/tree_shapes.h"
#include "grammar_lib/channels/debug_channel.h"
#include "grammar_lib/sets/set_ops.h"
#include "grammar_lib/tables/symbol_table.h"
#include "grammar_lib/tables/token_match.h"
#include "grammar_lib/trees/tree_store.h"
#include "runtime/objects/int32.h"

namespace mox {
namespace {

// The companion of ntdecln with the name the messages spell.
struct DeclnErr {
  const int32_t* name;
  bool operator()(int32_t k) const { return decln_err(*name, k); }
};
using DeclnFrame = NtFrame<DeclnErr>;

// What a section reads into: the table and the declared names so far, and
// the last type, global or function name read.
struct Declarations {
  Ref<trees> table;
  int32_t names = 0;
  int32_t name = 0;

  // The name the messages spell from here on.
  bool Named(int32_t id) {
    name = id;
    return true;
  }
  // The name must be new to every kind; it is added to the set.
  bool Declare(int32_t id) {
    LocalInt set;
    return fnnotinset(id, names) && fnaddset(id, names, &set) && Then([&] { names = set.value; });
  }
  // The entry under the key, at the table's own level.
  bool Enter(int32_t key, Ref<trees> value) {
    LocalTree longer;
    return fnlxintoat(key, table.Share(), std::move(value), &longer) && Then([&] { table = longer.Take(); });
  }
};

// A signature code, kept in 64 bits. Once it no longer fits an int it is
// marked too large and grows no more: it never overflows, and a marked code
// pairs with no function number.
class SigCode {
 public:
  void Add(int32_t digit) {
    if (too_large_) return;
    value_ = value_ * 10 + digit;
    too_large_ = value_ > std::numeric_limits<int32_t>::max();
  }
  // The number is that of a built-in function with this signature.
  bool Pairs(int32_t number) const { return !too_large_ && ntValidSig(number, static_cast<int32_t>(value_)); }

 private:
  int64_t value_ = 9;
  bool too_large_ = false;
};

// The entry of a predefined type under its special key.
bool PredefinedType(const Ref<trees>& table, MoxTypeCode key, __tree__* type) {
  return fnfrmlexval(key, table.Share(), type);
}

// node: co[k](the ty node of T, nn["N"]) under N; k grows by one
bool NodeName(DeclnFrame& nt, Declarations& d, const Ref<trees>& type, int32_t& k) {
  LocalInt node;
  Ref<trees> entry;
  return MachTok3(&node) && Then([&] {
           Ref<trees> nn = BuildNode(code::kNn, fnmakestrtree(node.value));
           entry = BuildNode(code::kCo, fnmakeinttree(k), type.Share(), std::move(nn));
         }) &&
         nt.Err(4) && d.Declare(node.value) && d.Enter(node.value, std::move(entry)) &&
         Then([&] { k = WrapAdd(k, 1); });
}

// typedecl: name [error 2] ["(" node ,+ [error 5] ")"]
bool TypeDecl(DeclnFrame& nt, Declarations& d) {
  LocalInt name;
  Ref<trees> type;
  int32_t k = 0;
  return MachTok3(&name) && d.Named(name.value) && nt.Err(2) && d.Declare(name.value) &&
         Then([&] { type = BuildNode(code::kTy, fnmakeinttree(name.value)); }) && d.Enter(name.value, type.Share()) &&
         nt.Opt([&] {
           return MatchToken(tok::kLeftParen) && Then([&] { k = 0; }) &&
                  nt.List(tok::kComma, [&] { return NodeName(nt, d, type, k); }) && nt.Err(5) &&
                  MatchToken(tok::kRightParen);
         });
}

// value: NUMBER | "<>" | "false" | "true", with the type of its special key
bool GlobalValue(DeclnFrame& nt, Declarations& d, LocalTree& type, Ref<trees>& value) {
  LocalInt number;
  return nt.Alt(
      [&] {
        return MachTok4(&number) && PredefinedType(d.table, kTypeInt, &type) &&
               Then([&] { value = fnmakeinttree(number.value); });
      },
      [&] { return MatchToken(tok::kLessGreater) && PredefinedType(d.table, kTypeTree, &type); },
      [&] { return MatchToken(tok::kFalse) && PredefinedType(d.table, kTypeBool, &type); },
      [&] {
        return MatchToken(tok::kTrue) && PredefinedType(d.table, kTypeBool, &type) &&
               Then([&] { value = fnmakeinttree(1); });
      });
}

// globaldecl: name [error 8] [error 9] (":" typename | "=" value) [error 10] ";"
// A constant's value also goes to the declaration line, so the generated
// program starts with it.
bool GlobalDecl(DeclnFrame& nt, Declarations& d) {
  LocalInt name;
  LocalTree type;
  Ref<trees> value;
  bool constant = false;
  return MachTok3(&name) && d.Named(name.value) && nt.Err(8) && d.Declare(name.value) && nt.Err(9) &&
         nt.Alt(
             [&] {
               return MatchToken(tok::kColon) && nttypename(d.table.Share(), &type, nullptr) &&
                      Then([&] { value = fnmakeinttree(name.value); });
             },
             [&] {
               return MatchToken(tok::kEquals) && GlobalValue(nt, d, type, value) && Then([&] { constant = true; });
             }) &&
         d.Enter(name.value, BuildNode(code::kGl, fnmakestrtree(name.value), type.Share(), value.Share())) &&
         ntglobalname(name.value, type.Share(), constant ? value.Share() : nullptr) && nt.Err(10) &&
         MatchToken(tok::kSemicolon);
}

// parameter: mark typename, its digit to the code, at(chain, -, type) the new chain
bool Parameter(int32_t mark, Declarations& d, SigCode& sig, Ref<trees>& chain) {
  LocalTree type;
  LocalInt number;
  return MatchToken(mark) && nttypename(d.table.Share(), &type, &number) && Then([&] {
           sig.Add(number.value);
           chain = BuildNode(code::kAt, nullptr, std::move(chain), nullptr, type.Take());
         });
}

// functdecl: name [error 12] ("!" typename)* ("^" typename)* [NUMBER [error 14] valid] [error 15] ";"
bool FunctDecl(DeclnFrame& nt, Declarations& d) {
  LocalInt name;
  LocalInt number;
  SigCode sig;
  Ref<trees> inherited;
  Ref<trees> synthesized;
  Ref<trees> number_node;
  return MachTok3(&name) && d.Named(name.value) && nt.Err(12) && d.Declare(name.value) &&
         nt.Star([&] { return Parameter(tok::kBang, d, sig, inherited); }) && Then([&] { sig.Add(9); }) &&
         nt.Star([&] { return Parameter(tok::kCaret, d, sig, synthesized); }) && nt.Opt([&] {
           return MachTok4(&number) && Then([&] { number_node = BuildNode(code::kFn, fnmakeinttree(number.value)); }) &&
                  nt.Err(14) && sig.Pairs(number.value);
         }) &&
         d.Enter(name.value,
                 BuildNode(code::kFn, nullptr, std::move(inherited), std::move(synthesized), std::move(number_node))) &&
         nt.Err(15) && MatchToken(tok::kSemicolon);
}

struct BuiltIn {
  int32_t number;
  int32_t code;
};

// The built-in functions that take a number, in the order they are tested.
constexpr std::array<BuiltIn, 25> kBuiltIns{{
    {1, 919},    {3, 919},    {4, 9119}, {10, 91191}, {11, 91191}, {14, 9194}, {16, 9196}, {22, 91191}, {31, 9391},
    {32, 9392},  {35, 9395},  {36, 9396}, {41, 9491}, {53, 9593},  {61, 9691}, {77, 9191}, {88, 99},     {90, 99},
    {91, 919},   {93, 919},   {94, 9119}, {96, 919},  {97, 99},    {98, 991},  {99, 919},
}};

}  // namespace

// decln -> "type" typedecl ,+ [error 6] ";" | "global" globaldecl+ | "funct" functdecl+
bool ntdecln(Ref<trees> table, int32_t declared, __tree__* table_out, __int__* declared_out) {
  Declarations d{std::move(table), declared};
  DeclnFrame nt("ntdecln", DeclnErr{&d.name}, AsTable(d.table.get()), AsSet(declared));
  nt.ok = nt.Alt(
      [&] {
        return MatchToken(tok::kType) && Then([] { Debugging = 0; }) &&
               nt.List(tok::kComma, [&] { return TypeDecl(nt, d); }) && nt.Err(6) && MatchToken(tok::kSemicolon);
      },
      [&] { return MatchToken(tok::kGlobal) && nt.Plus([&] { return GlobalDecl(nt, d); }); },
      [&] {
        return MatchToken(tok::kFunct) && Then([] { Debugging = 0; }) && nt.Plus([&] { return FunctDecl(nt, d); });
      });
  return nt.Exit(OutTable(table_out, std::move(d.table)), OutSet(declared_out, d.names));
}

bool decln_err(int32_t name, int32_t k) {
  static constexpr ErrMessage kMessages[] = {
      {2, "type name ", kSpellName, " already defined"},
      {4, "value already defined"},
      {5, "ill-formed type name syntax, looking for ')'"},
      {6, "looking for ';' after type name"},
      {8, "global name ", kSpellName, " already defined"},
      {9, "type or value expected"},
      {10, "looking for ';' after global name"},
      {12, "function name ", kSpellName, " already defined"},
      {14, "not a valid function number"},
      {15, "looking for ';' after function specification"},
  };
  return ErrorCompanion(k, kMessages, name);
}

// typename -> name | "table" | "set" | "int" | "bool" | "tree" | "str"
bool nttypename(Ref<trees> table, __tree__* type_out, __int__* number_out) {
  NtFrame nt("nttypename", typename_err, AsTable(table.get()));
  LocalInt name;
  LocalTree type;
  int32_t number = 0;
  auto predefined = [&](int32_t token, MoxTypeCode key) {
    return [&, token, key] {
      return MatchToken(token) && PredefinedType(table, key, &type) && Then([&] { number = key; });
    };
  };
  nt.ok = nt.Alt(
      [&] {
        return MachTok3(&name) && nt.Err(1) && fnfrmlexval(name.value, table.Share(), &type) &&
               IsCode(type.get(), code::kTy);
      },
      predefined(tok::kTable, kTypeTable), predefined(tok::kSet, kTypeSet), predefined(tok::kInt, kTypeInt),
      predefined(tok::kBool, kTypeBool), predefined(tok::kTree, kTypeTree), predefined(tok::kStr, kTypeStr));
  return nt.Exit(OutTree(type_out, type.Take()), OutInt(number_out, number));
}

bool typename_err(int32_t k) {
  static constexpr ErrMessage kMessages[] = {{1, "invalid or undefined type"}};
  return ErrorCompanion(k, kMessages);
}

// ValidSig(int number, int code) -> one alternative per built-in: number = its number, code = its code
bool ntValidSig(int32_t number, int32_t code) {
  NtFrame nt("ntValidSig", ValidSig_err, AsInt(number), AsInt(code));
  nt.ok = [&]<size_t... I>(std::index_sequence<I...>) {
    return nt.Alt([&] { return number == kBuiltIns[I].number && code == kBuiltIns[I].code; }...);
  }(std::make_index_sequence<kBuiltIns.size()>{});
  return nt.Exit();
}

bool ValidSig_err(int32_t k) { return NoMessages(k); }

}  // namespace mox
