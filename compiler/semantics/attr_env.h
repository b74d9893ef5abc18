// The attribute environment that every rule nonterminal takes and hands
// back: one packed tree of six members, in pack order the symbol table T,
// the names defined on every path A, the names updated in the innermost
// group term U, the token codes in use C, the definition list L and the last
// state allocated in the scanner's nondeterministic machine D.
//
// An environment is a value: the operations here open their inputs and pack
// a new environment, never changing one they are given. Five of them combine
// environments where a rule forks and joins:
//
//   splitalt(E0, E1)     T1, A0,       U0,       C1, L1, D1  start of a further alternative
//   joinalt(E0, E1)      T1, A0 ∩ A1,  U0 ∩ U1,  C1, L1, D1  after it
//   initer(E)            T,  A,        {},       C,  L,  D   start of a group term's body
//   exiter(kind, E0, E1) T1, A by kind, U0,      C1, L1, D1  after the term
//   datamerge(E0, E1)    T0, A0,       U0,       C1, L1, D1  end of a rule
//
// A by kind: A1 for kinds 0 (no suffix), 2 ("+") and 4 ("$"); A0 ∪ U1 for 1
// ("?") and 3 ("*").
#pragma once

#include <cstdint>

#include "grammar_lib/trees/boxes.h"
#include "grammar_lib/trees/trees.h"
#include "runtime/objects/ref.h"

namespace mox {

// The six members of an environment, reached only through Unpack and Pack.
struct AttrEnv {
  Ref<trees> table;     // T
  int32_t defined = 0;  // A (set id)
  int32_t updated = 0;  // U (set id)
  int32_t codes = 0;    // C (set id)
  Ref<trees> list;      // L
  int32_t states = 0;   // D

  // Opens the packed environment (consumed); false, leaving the members,
  // when it is not one.
  bool Unpack(Ref<trees> packed);
  // box := a new packed environment of the members (shared); true.
  bool Pack(__tree__* box) const;
};

bool ntsplitalt(Ref<trees> start, Ref<trees> so_far, __tree__* env_out);
bool ntjoinalt(Ref<trees> so_far, Ref<trees> alternative, __tree__* env_out);
bool ntiniter(Ref<trees> env, __tree__* env_out);
// 1 "updated identifiers not in iterator": kind 0 and the body updated a
// name; 2 "oops, iterator redefs": a name first defined in the body was also
// updated there. Tested in that order.
bool ntexiter(int32_t kind, Ref<trees> before, Ref<trees> body, __tree__* env_out);
bool ntdatamerge(Ref<trees> rule_start, Ref<trees> rule_end, __tree__* env_out);

// catlist(tail) -> result, on the list no[d](rest, item) ...: the list with
// the tail joined after its last cell, every cell made anew; empty: the tail.
bool ntcatlist(Ref<trees> tail, __tree__* result, Ref<trees> thetree);
// matchlist(a, b): equal trees, or no cells of equal decorations whose rests
// match; the items are not compared.
bool ntmatchlist(Ref<trees> a, Ref<trees> b);

bool splitalt_err(int32_t k);
bool joinalt_err(int32_t k);
bool initer_err(int32_t k);
bool exiter_err(int32_t k);
bool datamerge_err(int32_t k);
bool catlist_err(int32_t k);
bool matchlist_err(int32_t k);

}  // namespace mox
