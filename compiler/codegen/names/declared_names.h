// DeclaredNames: the set (an id of the set store) of the keys of the
// variables already declared in one pass over the variables of a function.
// Each pass starts from the empty set (0) and threads the set handed back by
// every declaration into the next; a variable whose key is in the set is
// not declared again.
//
// One key function serves every caller, so that two different variables
// never share a key while one name keeps one key for its plain local,
// attribute and global forms. Every key lies below 2^24 (the set store
// orders and shares sets by the low 24 bits of their elements):
//
//   plain form of a name        20 * name            below 614400
//   holder of a local           20 * name + 20       below 614400
//   token form (name, token)    614400 + name / 3 * 1024 + token
//   temporary n                 11100160 + n
//
// Names are string ids (multiples of 3 below the string index, 30720
// words), so a plain key and a holder key never meet (20 * name + 20 is no
// multiple of 60). Token codes are scanner-rule numbers, from 2 up; a rule
// that matches any text takes two of the scanner's 1999 moves, so they stay
// below 1024. A name, token or number outside these ranges has no key (the
// caller ends the compile rather than let two variables share one).
#pragma once

#include <cstdint>

namespace mox::codegen {

enum class NameForm : int32_t {
  kPlain,      // vr with refkind 0 or above, at in plain form, gl: id = the name
  kHolder,     // vr with refkind below 0: id = the name
  kTokenForm,  // at in token form and sa: id = the name, token = the token code
  kTemporary,  // tv: id = the temporary's number
};

inline constexpr int32_t kNoKey = -1;

// The key of a variable, or kNoKey when it lies outside the ranges above.
int32_t DeclaredKey(NameForm form, int32_t id, int32_t token = 0);

}  // namespace mox::codegen
