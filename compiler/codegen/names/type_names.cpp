#include "compiler/codegen/names/type_names.h"

#include <string_view>
#include <utility>

#include "compiler/codegen/text/failure_reports.h"
#include "compiler/codegen/text/layout_writers.h"
#include "compiler/codegen/text/text_out.h"
#include "compiler/kit/companion.h"
#include "compiler/kit/frame.h"
#include "compiler/kit/node_codes.h"
#include "compiler/kit/tree_shapes.h"
#include "grammar_lib/tables/image_array.h"
#include "grammar_lib/channels/output_channel.h"
#include "grammar_lib/channels/output_writers.h"
#include "grammar_lib/tables/symbol_table.h"
#include "grammar_lib/trees/tree_access.h"
#include "runtime/objects/static_data.h"

namespace mox::codegen {
namespace {

constinit StaticString kPrivate("private ");
constinit StaticString kFinal("final ");
constinit StaticString kHolderMark("_");
constinit StaticString kAfterType(" ");

// The type words in the order they are tried; `plain` follows the word of a
// plain declaration (refkind 0).
struct TypeWord {
  int32_t code;
  std::string_view word;
  std::string_view plain = {};
};
constexpr TypeWord kTypeWords[] = {
    {kTypeInt, "int"}, {kTypeTree, "tree"}, {kTypeTable, "table"}, {kTypeStr, "strn"},
    {kTypeSet, "sett", "t"}, {kTypeBool, "bool", "ean"},
};
constexpr std::string_view kDeclaredTypeWord = "int";  // a declared type is an int in Vell/2

// The type word of the code; false for a code below 1.
bool WriteTypeWord(int32_t code, int32_t refkind) {
  for (const TypeWord& t : kTypeWords) {
    if (t.code != code) continue;
    WriteText(t.word);
    if (refkind == 0) WriteText(t.plain);
    return true;
  }
  if (code <= kTypeStr) return false;
  WriteText(kDeclaredTypeWord);
  return true;
}

// The word a conversion's name is made of for a type code.
std::string_view CastWord(int32_t code) {
  switch (code) {
    case kTypeBool: return "bool";
    case kTypeStr: return "str";
    case kTypeTree:
    case kTypeSet:
    case kTypeTable: return "tree";
    default: return "int";
  }
}

bool IsTreeLike(int32_t code) { return code >= kTypeTree && code <= kTypeTable; }

// The type code of a ty node (the int of its attribute).
int32_t CodeOf(const trees* ty) { return TreeIntOf(ty); }

// istree's first alternative: a alone, and its type a construction, a free
// type or the shared type tree under key 3.
bool TreeValued(trees* table, Ref<trees> a) {
  LocalTree type;
  if (!ntgetvartype(&type, std::move(a))) return false;
  if (IsCode(type.get(), code::kBt) || IsCode(type.get(), code::kTf)) return true;
  LocalTree shared;
  return fnfrmlexval(kTypeTree, Ref<trees>::Retain(table), &shared) && shared.get() == type.get();
}

}  // namespace

bool IsVariable(const trees* t) {
  return KindOf(t) == kKindTree && (NodeCode(t) == code::kTv || TypeChildOf(NodeCode(t)) != 0);
}

Ref<trees> VariableType(const trees* var) {
  if (IsCode(var, code::kTv)) return ChildOf(var, 1);
  return IsVariable(var) ? ChildOf(var, TypeChildOf(NodeCode(var))) : nullptr;
}

// showtype(bool private, bool newline, int refkind ^int code) on ty -> [line end] [" "] ["private "] ["final "] ["_"] word ["_"] " "
bool ntshowtype(bool private_field, bool newline, int32_t refkind, __int__* code, Ref<trees> thetree) {
  NtFrame nt("ntshowtype", showtype_err, AsTree(thetree.get()), AsBool(private_field), AsBool(newline),
             AsInt(refkind));
  int32_t type_code = CodeOf(thetree.get());
  nt.ok = IsCode(thetree.get(), code::kTy) &&
          (!newline || (Then([] { WriteLx(); }) && fnputat(kLayoutNoBlank, 0))) && ntMaybeSpace() && Then([&] {
            if (private_field) WriteS(kPrivate.ref());
            if (refkind < -2) WriteS(kFinal.ref());
            if (refkind < 0) WriteS(kHolderMark.ref());
          }) &&
          WriteTypeWord(type_code, refkind) && Then([&] {
            if (refkind < 0) WriteS(kHolderMark.ref());
            WriteS(kAfterType.ref());
          }) &&
          fnputat(kLayoutNoBlank, 1);
  return nt.Exit(OutInt(code, type_code));
}

// TypeNameSize(tree type, int refkind ^int width) -> typenum(type): 3 int, 5 table, else 4; +1 for a holder
bool ntTypeNameSize(Ref<trees> type, int32_t refkind, __int__* width) {
  NtFrame nt("ntTypeNameSize", TypeNameSize_err, AsTree(type.get()), AsInt(refkind));
  LocalInt type_code;
  nt.ok = nttypenum(&type_code, std::move(type));
  int32_t w = type_code.value == kTypeInt ? 3 : type_code.value == kTypeTable ? 5 : 4;
  if (refkind < 0) ++w;
  return nt.Exit(OutInt(width, w));
}

// typenum(^int code) on ty | a variable -> the type code, of the variable's type; else OopsFail 11
bool nttypenum(__int__* code, Ref<trees> thetree) {
  NtFrame nt("nttypenum", typenum_err, AsTree(thetree.get()));
  const trees* t = thetree.get();
  LocalInt type_code;
  nt.ok = nt.Alt([&] { return IsCode(t, code::kTy) && Then([&] { type_code.value = CodeOf(t); }); },
                 [&] { return IsVariable(t) && nttypenum(&type_code, VariableType(t)); },
                 [&]() -> bool { ntOopsFail(kOopsTypeNum, thetree.Share()); });
  return nt.Exit(OutInt(code, type_code.value));
}

// typesufix(int) on ty -> (nothing)
bool nttypesufix(int32_t unused, Ref<trees> thetree) {
  NtFrame nt("nttypesufix", typesufix_err, AsTree(thetree.get()), AsInt(unused));
  nt.ok = IsCode(thetree.get(), code::kTy);
  return nt.Exit();
}

// castype(int wanted ^int code ^int length) on ty -> [cast word of code, cast word of wanted]
bool ntcastype(int32_t wanted, __int__* code, __int__* length, Ref<trees> thetree) {
  NtFrame nt("ntcastype", castype_err, AsTree(thetree.get()), AsInt(wanted));
  int32_t type_code = CodeOf(thetree.get());
  int32_t written = 0;
  nt.ok = IsCode(thetree.get(), code::kTy);
  if (nt.ok && type_code != wanted && !(IsTreeLike(type_code) && IsTreeLike(wanted))) {
    std::string_view from = CastWord(type_code);
    std::string_view to = CastWord(wanted);
    WriteText(from);
    WriteText(to);
    written = static_cast<int32_t>(from.size() + to.size());
  }
  return nt.Exit(OutInt(code, type_code), OutInt(length, written));
}

// getvartype(^tree type) on tv | gl | at | vr | sa | bt -> the variable's type; a bt itself, none when empty
bool ntgetvartype(__tree__* type, Ref<trees> thetree) {
  NtFrame nt("ntgetvartype", getvartype_err, AsTree(thetree.get()));
  const trees* t = thetree.get();
  Ref<trees> found;
  nt.ok = nt.Alt(
      [&] { return IsVariable(t) && Then([&] { found = VariableType(t); }); },
      [&] { return IsCode(t, code::kBt) && !ChildOf(t, 1) && !ChildOf(t, 2); },
      [&] { return IsCode(t, code::kBt) && Then([&] { found = thetree.Share(); }); });
  return nt.Exit(OutTree(type, std::move(found)));
}

// istree(table, tree a, tree b) -> a alone tree-valued | b alone | both | false
bool ntistree(Ref<trees> table, Ref<trees> a, Ref<trees> b) {
  NtFrame nt("ntistree", istree_err, AsTable(table.get()), AsTree(a.get()), AsTree(b.get()));
  bool has_a = static_cast<bool>(a);
  bool has_b = static_cast<bool>(b);
  nt.ok = nt.Alt([&] { return has_a && !has_b && TreeValued(table.get(), a.Share()); },
                 [&] { return !has_a && has_b && ntistree(table.Share(), b.Share(), nullptr); },
                 [&] {
                   return has_a && has_b && ntistree(table.Share(), a.Share(), nullptr) &&
                          ntistree(table.Share(), b.Share(), nullptr);
                 });
  return nt.Exit();
}

bool showtype_err(int32_t k) { return NoMessages(k); }
bool TypeNameSize_err(int32_t k) { return NoMessages(k); }
bool typenum_err(int32_t k) { return NoMessages(k); }
bool typesufix_err(int32_t k) { return NoMessages(k); }
bool castype_err(int32_t k) { return NoMessages(k); }
bool getvartype_err(int32_t k) { return NoMessages(k); }
bool istree_err(int32_t k) { return NoMessages(k); }

}  // namespace mox::codegen
