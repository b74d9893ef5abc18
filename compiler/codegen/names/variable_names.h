// The names and declarations of the variables of generated code. Every
// variable a generated function names goes through ntshovar: a use, a
// holder or the value inside it, and the declaration of a local, an
// attribute, a temporary, a token attribute or a global. Name forms, by
// refkind (0 plain, below 0 the holder "_", above 0 the value in it "_.x"):
//
//   vr[x]          vrx      vrx_      vrx_.x
//   at[x]          atx      atx_      atx_.x
//   at[x] of tk[k] sv<k>x   sv<k>x_   sv<k>x_.x   (sa<k>x_.x above 7)
//   sa[x](k)       sv<k>x   sv<k>x_   sv<k>x_.x
//   tv[t]          tv<t>    tv<t>_    tv<t>_.x
//   gl[x]          glx      glx_      glx_.x
//
// A declaration writes the type before the name (ntshowtype) and ends with
// ntvarinit. Declarations are written once per pass (DeclaredNames,
// declared_names.h). None of the companions has a message. Compile thread
// only.
#pragma once

#include <cstdint>

#include "grammar_lib/trees/boxes.h"
#include "grammar_lib/trees/trees.h"
#include "runtime/objects/ref.h"

namespace mox::codegen {

// What ntshovar writes of a variable.
struct ShovarFlags {
  int32_t refkind = 0;
  bool listed = false;    // in a comma-separated list: no initialiser, a comma after it
  bool tokattrs = false;  // an attribute of a scanner rule's token in its token form
  bool stmt = false;      // a statement: the line end before a declaration, the separator after
  bool decl = false;      // the type before the name
  bool nonlocal = false;  // attributes and globals are written
};

// shovar(flags, set declared ^set declared) on a variable node: the
// variable's name (and declaration) when its key is not in declared; the
// set with the key added. Any other node ends the compile: OopsFail 8; a
// declaration whose type has no type word ends it with OopsFail 11.
bool ntshovar(ShovarFlags flags, int32_t declared, __int__* declared_out, Ref<trees> thetree);
// The key (DeclaredKey) under which ntshovar with this refkind and
// tokattrs keeps the variable node in its set; kNoKey for a node that is no
// variable or has no key.
int32_t ShovarKey(const trees* var, int32_t refkind, bool tokattrs);
// varinit(tree type, int refkind, bool listed, bool stmt, bool decl, int
// code): the initialiser of a plain declaration ("=0", "=false"), then the
// separator of a statement (";", or the comma of a list).
bool ntvarinit(Ref<trees> type, int32_t refkind, bool listed, bool stmt, bool decl, int32_t type_code);
// varshow(tree var, int mode, set declared ^set declared): the variable in
// mode -2 (listed use), 2 (declaration), 3 (listed declaration) or 5 (use);
// any other mode writes nothing.
bool ntvarshow(Ref<trees> var, int32_t mode, int32_t declared, __int__* declared_out);
// VarNameLen(^int length) on a variable node: the columns of its prefix and
// name.
bool ntVarNameLen(__int__* length, Ref<trees> thetree);

bool shovar_err(int32_t k);
bool varinit_err(int32_t k);
bool varshow_err(int32_t k);
bool VarNameLen_err(int32_t k);

}  // namespace mox::codegen
