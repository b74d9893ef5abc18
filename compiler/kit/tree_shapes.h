// The shapes of the front end's trees, which code generation and the scanner
// generator read: the symbol table's small keys, the child positions of the
// shapes several folders take apart, a builder over build and the readers of
// a node's slots, so that no caller spells a tree path by hand. The node
// codes are in node_codes.h (code::kTy ...), the node test is IsCode; nodes
// rebuilt in place go through replacetree. Trees are written
// code[decoration](child 1, -, ...), with - for an empty child; the int leaf
// of 0 is the empty tree.
#pragma once

#include <cstdint>
#include <utility>

#include "compiler/kit/node_codes.h"
#include "grammar_lib/trees/tree_store.h"
#include "grammar_lib/trees/trees.h"
#include "runtime/objects/ref.h"

namespace mox {

// MoxTypeCode: the types of attributes, also the symbol-table keys under
// which the goal enters their ty[k] entries.
enum MoxTypeCode : int32_t {
  kTypeInt = 1,
  kTypeBool = 2,
  kTypeTree = 3,
  kTypeSet = 4,
  kTypeTable = 5,
  kTypeStr = 6,
};

// SpecialKeys beyond the types: the current-rule node nt (rebuilt as
// nt[rule name]), the ScanInfo record, and the temporary counter tv
// (rebuilt as tv[last temporary]).
constexpr int32_t kKeyCurrentRule = 8;
constexpr int32_t kKeyScanInfo = 9;
constexpr int32_t kKeyTempCounter = 10;

// Rule definition nt[R](no[kind](inherited, synthesized), body).
constexpr int32_t kRuleHead = 1;
constexpr int32_t kRuleBody = 2;
constexpr int32_t kHeadInherited = 1;
constexpr int32_t kHeadSynthesized = 2;
constexpr int32_t kRuleKindParser = 0;
constexpr int32_t kRuleKindTransformer = 1;

// Attribute chain at[name](previous chain, tk[n] or -, type).
constexpr int32_t kAttrPrevious = 1;
constexpr int32_t kAttrToken = 2;

// Call node nt[callee](arguments, receivers, tree operand or -, sl[line]),
// and the built-in call fn[F](arguments, receivers, fn[number] or -, line).
constexpr int32_t kCallArguments = 1;
constexpr int32_t kCallReceivers = 2;
constexpr int32_t kCallOperand = 3;
constexpr int32_t kCallLine = 4;

// Argument chain ar(previous chain, argument, ty[t]), the earliest argument
// innermost.
constexpr int32_t kArgPrevious = 1;
constexpr int32_t kArgValue = 2;
constexpr int32_t kArgType = 3;
// ca(variable, pattern) of a receiver that compares or matches; the test
// inside its pattern mt(test, ..).
constexpr int32_t kReceiverVariable = 1;
constexpr int32_t kReceiverPattern = 2;
constexpr int32_t kPatternTest = 1;

// The child that holds the type of a value entry: 3 of at, 1 of vr and gl,
// 2 of sa; 0 for any other code.
constexpr int32_t TypeChildOf(int32_t node_code) {
  switch (node_code) {
    case code::kAt: return 3;
    case code::kVr:
    case code::kGl: return 1;
    case code::kSa: return 2;
    default: return 0;
  }
}

// code[decoration](children...) with the arity the number of children given
// (at most eight); every reference is consumed.
template <class... Kids>
Ref<trees> BuildNode(int32_t node_code, Ref<trees> decoration, Kids&&... kids) {
  static_assert(sizeof...(Kids) <= 8, "a node has at most eight children");
  Ref<trees> c[8];
  int32_t n = 0;
  ((c[n++] = Ref<trees>(std::forward<Kids>(kids))), ...);
  return build(node_code, std::move(decoration), std::move(c[0]), std::move(c[1]), std::move(c[2]), std::move(c[3]),
               std::move(c[4]), std::move(c[5]), std::move(c[6]), std::move(c[7]), n);
}

// Child k (1..8) of t, or its decoration (k = 0): null when t is not a tree
// node or the slot is empty. Borrows t.
Ref<trees> ChildOf(const trees* t, int32_t k);
inline Ref<trees> DecorationOf(const trees* t) { return ChildOf(t, 0); }

}  // namespace mox
