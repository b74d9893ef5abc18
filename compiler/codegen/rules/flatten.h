// The statement writer of code generation: ntflatten turns one statement of
// a rule body, an error clause or a scanner action into Vell/2 statements.
// It tries its cases in the order of one table; a case whose shape does not
// match, or one of whose steps fails, gives way to the later ones (text it
// already wrote stays written). Blocks, tokens and output items go to the
// block glue (block_glue.h).
//
// A case is registered by its line in the table of flatten.cpp: a writer
// with the FlattenCase signature, declared in its own header. Compile
// thread only.
#pragma once

#include <cstdint>

#include "compiler/kit/frame.h"
#include "grammar_lib/trees/trees.h"
#include "runtime/objects/ref.h"

namespace mox::codegen {

// The kinds of the generated blocks (BlockKind), and the outer kind every
// statement is written under: the kind of the block that encloses it.
enum BlockKind : int32_t {
  kBlockList = 0,           // a statement list; as outer kind an error clause or a scanner action
  kBlockAlt = 1,            // alternation
  kBlockPlus = 2,           // plus loop
  kBlockStar = 3,           // star loop
  kBlockDollar = 4,         // loop whose passes a token separates
  kBlockSeq = 5,            // sequence
  kBlockCall = 6,           // a call: no block
  kBlockDo = 7,             // do item; a match over a tree pattern
  kBlockAfterCall = 8,      // the statements after a successful call
  kBlockTop = 9,            // the top level of a rule body
  kBlockCopyOut = 11,       // copy-out only (ntBlokErEx)
  kBlockAltError = -1,      // the error branch of a call in an alternation (ntBlokErEx)
  kBlockAfterPattern = 20,  // added to the outer kind after a tree-pattern test (ntflatpost)
};

// The kinds of items ntflatblok writes besides blocks.
inline constexpr int32_t kItemToken = -1;
inline constexpr int32_t kItemOutput = -2;

// What a case of ntflatten is given: the statement and its context as
// ntflatten holds them (borrowed: Share() what is passed on), the message
// variable of flatten_err and the frame, whose errnx a case sets before a
// step whose failure is a message.
struct FlattenCall {
  const Ref<trees>& table;
  int32_t outer;
  int32_t indent;
  const Ref<trees>& stmt;
  int32_t& number;
  NtFrameCore& frame;
};

// A case: true when the statement has its shape and every step succeeded.
using FlattenCase = bool (*)(const FlattenCall& call);

// flatten(table, int outer, int indent) on a statement: true when one of
// the cases completes.
bool ntflatten(Ref<trees> table, int32_t outer, int32_t indent, Ref<trees> thetree);

// Message 1: "Invalid magic function #" and the number; 0 answers true.
inline constexpr int32_t kInvalidMagicFn = 1;
bool flatten_err(int32_t number, int32_t k);

}  // namespace mox::codegen
