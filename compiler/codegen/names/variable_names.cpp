#include "compiler/codegen/names/variable_names.h"

#include <algorithm>
#include <utility>

#include "compiler/codegen/names/declared_names.h"
#include "compiler/codegen/names/type_names.h"
#include "compiler/codegen/text/failure_reports.h"
#include "compiler/codegen/text/layout_writers.h"
#include "compiler/kit/companion.h"
#include "compiler/kit/frame.h"
#include "compiler/kit/node_codes.h"
#include "compiler/kit/tree_shapes.h"
#include "grammar_lib/channels/char_trace.h"
#include "grammar_lib/compile/compile_services.h"
#include "grammar_lib/channels/debug_channel.h"
#include "grammar_lib/channels/output_channel.h"
#include "grammar_lib/channels/output_writers.h"
#include "grammar_lib/sets/set_ops.h"
#include "grammar_lib/tables/string_text.h"
#include "grammar_lib/compile/trace_controls.h"
#include "grammar_lib/trees/tree_access.h"
#include "runtime/objects/int32.h"
#include "runtime/objects/static_data.h"

namespace mox::codegen {
namespace {

constinit StaticString kLocal("vr");
constinit StaticString kAttribute("at");
constinit StaticString kTokenValue("sv");
constinit StaticString kTokenAttr("sa");
constinit StaticString kTemporary("tv");
constinit StaticString kGlobal("gl");
constinit StaticString kHolderSuffix("_");
constinit StaticString kValueSuffix("_.x");
constinit StaticString kFinalEnd("_;");
constinit StaticString kZero("=0");
constinit StaticString kFalse("=false");

constexpr int32_t kPrefixColumns = 2;
constexpr int32_t kTemporaryColumns = 5;  // whatever the number's length
constexpr int32_t kFinalHolder = -3;
constexpr int32_t kLongTokenForm = 7;     // above it a token form's value is "sa"
constexpr int32_t kShiftControl = 6;      // the modifier keys of the temporaries' trace
constexpr int32_t kKeyTraceLevel = 2;

// The name's suffix by refkind, and the columns it counts.
int32_t WriteSuffix(int32_t refkind) {
  if (refkind == 0) return 0;
  WriteS(refkind < 0 ? kHolderSuffix.ref() : kValueSuffix.ref());
  return refkind < 0 ? 1 : 3;
}

int32_t NameLength(int32_t name) {
  LocalInt length;
  fnlengthref(name, &length);
  return length.value;
}

// A prefix, then a token code or number when one is given, then a name.
void WriteName(Ref<Str> prefix, int32_t name, int32_t number = -1) {
  WriteS(std::move(prefix));
  if (number >= 0) WriteI(number);
  fnspell(name);
}

// The variable's state while ntshovar writes it.
struct Writing {
  const ShovarFlags& f;
  trees* var;
  int32_t name;
  int32_t& declared;
  int32_t key = ShovarKey(var, f.refkind, f.tokattrs);
  Ref<trees> type = VariableType(var);
  int32_t type_code = 0;

  // True when the variable is new (its key added and the blank before it
  // written); false when it was declared already. A variable without a key
  // ends the compile.
  bool IsNew() {
    if (key == kNoKey) ntOopsFail(kOopsShoVar, Ref<trees>::Retain(var));
    if (!fnnotinset(key, declared)) return false;
    LocalInt with;
    fnaddset(key, declared, &with);
    declared = with.value;
    ntMaybeSpace();
    return true;
  }
  // The type word of a declaration; a type without one ends the compile.
  void Type(bool private_field, bool newline, int32_t refkind) {
    LocalInt code;
    if (!ntshowtype(private_field, newline, refkind, &code, type.Share())) {
      ntOopsFail(kOopsTypeNum, Ref<trees>::Retain(var));
    }
    type_code = code.value;
  }
  int32_t TypeWidth() {
    LocalInt w;
    ntTypeNameSize(type.Share(), f.refkind, &w);
    return w.value;
  }
  void Init(int32_t code) { ntvarinit(type.Share(), f.refkind, f.listed, f.stmt, f.decl, code); }
  // The second declaration of a temporary or a token attribute: its final holder.
  void FinalHolder(bool private_field, Ref<Str> prefix, int32_t number) {
    Type(private_field, false, kFinalHolder);
    WriteName(std::move(prefix), name, number);
    WriteS(kFinalEnd.ref());
  }
};

// vr: [type] name, the initialiser of its type.
void Local(Writing& w) {
  const ShovarFlags& f = w.f;
  if (!w.IsNew()) return;
  int32_t width = 0;
  if (f.decl) {
    width = w.TypeWidth();
    w.Type(false, f.refkind > kFinalHolder && !f.listed && f.stmt, std::min(f.refkind, 0));
  }
  WriteName(kLocal.ref(), w.name);
  int32_t suffix = WriteSuffix(f.refkind);
  ntLineAddLen(kPrefixColumns + NameLength(w.name) + suffix + width, nullptr);
  w.Init(w.type_code);
}

// at of a scanner rule's token in its token form: [private sa<k>x; private] sv<k>x [private final holder]
void TokenForm(Writing& w, int32_t token) {
  const ShovarFlags& f = w.f;
  if (!w.IsNew()) return;
  if (f.decl) {
    w.Type(true, f.stmt, 0);
    WriteName(kTokenAttr.ref(), w.name, token);
    w.Init(0);
    w.Type(true, f.stmt, 0);
  }
  WriteName(f.refkind > kLongTokenForm ? kTokenAttr.ref() : kTokenValue.ref(), w.name, token);
  WriteSuffix(f.refkind);
  w.Init(0);
  if (f.decl && f.refkind == 0) w.FinalHolder(true, kTokenValue.ref(), token);
}

// at in plain form: [type] name, the initialiser of its type.
void PlainAttribute(Writing& w) {
  const ShovarFlags& f = w.f;
  if (!(f.nonlocal || f.listed) || !w.IsNew()) return;
  int32_t width = 0;
  if (f.decl) {
    width = w.TypeWidth();
    w.Type(false, f.stmt, f.refkind);
  }
  WriteName(kAttribute.ref(), w.name);
  int32_t suffix = WriteSuffix(f.refkind);
  ntLineAddLen(kPrefixColumns + NameLength(w.name) + suffix + width, nullptr);
  w.Init(w.type_code);
}

// sa: [private type] sv<k>x [private final holder]
void TokenAttribute(Writing& w) {
  const ShovarFlags& f = w.f;
  int32_t token = TreeIntOf(ChildOf(w.var, 1).get());
  if (!w.IsNew()) return;
  if (f.decl) w.Type(true, f.stmt, 0);
  WriteName(kTokenValue.ref(), w.name, token);
  WriteSuffix(f.refkind);
  w.Init(0);
  if (f.decl) w.FinalHolder(true, kTokenValue.ref(), token);
}

// With Shift and Control held: "tv", the key and the set to the debug log,
// then the trace off.
void TraceTemporaryKey(int32_t key, int32_t declared) {
  LocalInt keys;
  if (!fnmodkeys(&keys) || keys.value != kShiftControl) return;
  Debugging = kKeyTraceLevel;
  sWriteLn();
  fntrasci('t');
  fntrasci('v');
  sWriteI(key);
  fntsetdmp(declared);
  Debugging = 0;
  NoisyScan = 0;
}

// tv: [type] tv<t> [final holder]. A parameter (listed) is declared without
// its holder, which no parameter list can hold; a final holder's declaration
// is the holder alone.
void Temporary(Writing& w) {
  const ShovarFlags& f = w.f;
  int32_t number = w.name;
  TraceTemporaryKey(w.key, w.declared);
  if (!w.IsNew()) return;
  if (f.decl && f.refkind <= kFinalHolder) {
    w.FinalHolder(false, kTemporary.ref(), number);
    return;
  }
  if (f.decl) w.Type(false, f.stmt, 0);
  WriteS(kTemporary.ref());
  WriteI(number);
  WriteSuffix(f.refkind);
  ntLineAddLen(kTemporaryColumns, nullptr);
  w.Init(0);
  if (f.decl && !f.listed) w.FinalHolder(false, kTemporary.ref(), number);
}

// gl: [type] name; the column stays.
void Global(Writing& w) {
  const ShovarFlags& f = w.f;
  if (!f.nonlocal || !w.IsNew()) return;
  if (f.decl) w.Type(false, f.stmt, 0);
  WriteName(kGlobal.ref(), w.name);
  WriteSuffix(f.refkind);
  w.Init(0);
}

// The token code of an attribute's token form, or -1 when it has none.
int32_t TokenOfAttribute(const trees* at, bool tokattrs) {
  Ref<trees> token = ChildOf(at, kAttrToken);
  return tokattrs && IsCode(token.get(), code::kTk) ? TreeIntOf(token.get()) : -1;
}

// The rows of ntvarshow.
struct VarShowMode {
  int32_t mode;
  bool listed;
  bool stmt;
  bool decl;
};
constexpr VarShowMode kVarShowModes[] = {
    {-2, true, true, false}, {2, false, true, true}, {3, true, true, true}, {5, false, false, false}};

}  // namespace

int32_t ShovarKey(const trees* var, int32_t refkind, bool tokattrs) {
  int32_t id = TreeIntOf(var);
  if (IsCode(var, code::kVr)) return DeclaredKey(refkind < 0 ? NameForm::kHolder : NameForm::kPlain, id);
  if (IsCode(var, code::kAt)) {
    int32_t token = TokenOfAttribute(var, tokattrs);
    return token != -1 ? DeclaredKey(NameForm::kTokenForm, id, token) : DeclaredKey(NameForm::kPlain, id);
  }
  if (IsCode(var, code::kSa)) return DeclaredKey(NameForm::kTokenForm, id, TreeIntOf(ChildOf(var, 1).get()));
  if (IsCode(var, code::kTv)) return DeclaredKey(NameForm::kTemporary, id);
  if (IsCode(var, code::kGl)) return DeclaredKey(NameForm::kPlain, id);
  return kNoKey;
}

// shovar(flags, set declared ^set declared) on vr | at token form | at | sa | tv | gl -> name forms; else OopsFail 8
bool ntshovar(ShovarFlags flags, int32_t declared, __int__* declared_out, Ref<trees> thetree) {
  NtFrame nt("ntshovar", shovar_err, AsTree(thetree.get()), AsInt(flags.refkind), AsBool(flags.listed),
             AsBool(flags.tokattrs), AsBool(flags.stmt), AsBool(flags.decl), AsBool(flags.nonlocal), AsSet(declared));
  trees* t = thetree.get();
  int32_t result = declared;
  Writing w{flags, t, TreeIntOf(t), result};
  int32_t token = TokenOfAttribute(t, flags.tokattrs);
  // The kind chooses the alternative; the writers fail only without an image, silently.
  nt.ok = nt.Alt([&] { return IsCode(t, code::kVr) && Then([&] { Local(w); }); },
                 [&] { return IsCode(t, code::kAt) && token != -1 && Then([&] { TokenForm(w, token); }); },
                 [&] { return IsCode(t, code::kAt) && Then([&] { PlainAttribute(w); }); },
                 [&] { return IsCode(t, code::kSa) && Then([&] { TokenAttribute(w); }); },
                 [&] { return IsCode(t, code::kTv) && Then([&] { Temporary(w); }); },
                 [&] { return IsCode(t, code::kGl) && Then([&] { Global(w); }); },
                 [&]() -> bool { ntOopsFail(kOopsShoVar, thetree.Share()); });
  return nt.Exit(OutSet(declared_out, result));
}

// varinit(tree type, int refkind, bool listed, bool stmt, bool decl, int code) -> ["=0" | "=false"] [";" | ","]
bool ntvarinit(Ref<trees> type, int32_t refkind, bool listed, bool stmt, bool decl, int32_t type_code) {
  NtFrame nt("ntvarinit", varinit_err, AsTree(type.get()), AsInt(refkind), AsBool(listed), AsBool(stmt),
             AsBool(decl), AsInt(type_code));
  if (decl && stmt && !listed && refkind == 0) {
    if (type_code == kTypeBool) {
      WriteS(kFalse.ref());
    } else if (type_code == kTypeInt || type_code == kTypeSet || type_code >= kTypeStr) {
      WriteS(kZero.ref());
    }
  }
  nt.ok = !stmt || (listed ? ntLineFold(0, true, -1, 0, 0) : ntOutSemi());
  return nt.Exit();
}

// varshow(tree var, int mode, set declared ^set declared) -> shovar in the mode's row | nothing
bool ntvarshow(Ref<trees> var, int32_t mode, int32_t declared, __int__* declared_out) {
  NtFrame nt("ntvarshow", varshow_err, AsTree(var.get()), AsInt(mode), AsSet(declared));
  LocalInt result;
  result.value = declared;
  for (const VarShowMode& row : kVarShowModes) {
    if (row.mode != mode) continue;
    ShovarFlags flags{.listed = row.listed, .tokattrs = true, .stmt = row.stmt, .decl = row.decl};
    nt.ok = ntshovar(flags, declared, &result, std::move(var));
    break;
  }
  return nt.Exit(OutSet(declared_out, result.value));
}

// VarNameLen(^int length) on vr | tv | at | ca | other -> name + 2 | digits-based | name + 2 | child 1 | 5
bool ntVarNameLen(__int__* length, Ref<trees> thetree) {
  NtFrame nt("ntVarNameLen", VarNameLen_err, AsTree(thetree.get()));
  const trees* t = thetree.get();
  int32_t n = 5;
  if (IsCode(t, code::kVr) || IsCode(t, code::kAt)) {
    n = kPrefixColumns + NameLength(TreeIntOf(t));
  } else if (IsCode(t, code::kTv)) {
    int32_t number = TreeIntOf(t);
    n = number > 999 ? 6 : number > 99 ? 5 : number > 9 ? 4 : 3;
  } else if (IsCode(t, code::kCa)) {
    LocalInt inner;
    nt.ok = ntVarNameLen(&inner, ChildOf(t, 1));
    n = inner.value;
  }
  return nt.Exit(OutInt(length, n));
}

bool shovar_err(int32_t k) { return NoMessages(k); }
bool varinit_err(int32_t k) { return NoMessages(k); }
bool varshow_err(int32_t k) { return NoMessages(k); }
bool VarNameLen_err(int32_t k) { return NoMessages(k); }

}  // namespace mox::codegen
