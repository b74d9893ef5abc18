/*
 * Does the bookkeeping behind a nonterminal's frame: entry and exit traces, storing results, and
 * the token counts that tell a harmless failure from a syntax error. Alternations and loops push
 * errnx and then Taken on the shared stack, so each open needs its matching close, which pops them
 * in reverse. Between the two, Taken counts only the group's own tokens.
 */
#include "compiler/kit/frame.h"

#include <algorithm>

#include "grammar_lib/compile/abort_guard.h"
#include "grammar_lib/compile/compile_lifecycle.h"
#include "grammar_lib/tables/mox_stack.h"
#include "grammar_lib/sets/set_ops.h"
#include "grammar_lib/tables/string_text.h"
#include "grammar_lib/trees/tree_dump.h"
#include "runtime/objects/int32.h"
#include "runtime/objects/static_data.h"

namespace mox {
namespace {

void Show(TraceValue::Kind kind, int32_t n, const trees* t) {
  switch (kind) {
    case TraceValue::kInt: ShoInt(n); break;
    case TraceValue::kBool: ShoBool(n != 0); break;
    case TraceValue::kTree: ShoTree(t); break;
    case TraceValue::kSet: ShoSett(n); break;
    case TraceValue::kTable: ShoTable(const_cast<trees*>(t)); break;
    case TraceValue::kStrn: ShoStrn(n); break;
  }
}

// "+name" or "-name" as one text of the debug channel.
void TraceSigned(char sign, std::string_view name) {
  char text[80];
  // Leaves room for the sign: a name longer than 79 characters is cut.
  size_t n = std::min(name.size(), sizeof text - 1);
  text[0] = sign;
  std::copy_n(name.data(), n, text + 1);
  sWriteText(std::string_view(text, n + 1));
}

// The pass ends go through sWriteS: a ")" text past the rule column ends the line.
constinit StaticString kStarEnd(")*");
constinit StaticString kPlusEnd(")+");
constinit StaticString kListEnd(")$");

}  // namespace

void TraceValue::Show() const { mox::Show(kind, n, t); }
void OutValue::Show() const { mox::Show(kind, n, t.get()); }

// Moves a tree out of the value, so the exit trace has to be written before this runs.
void OutValue::Store() {
  if (box == nullptr) return;
  switch (kind) {
    case TraceValue::kBool: PutBox(static_cast<__bool__*>(box), n != 0); break;
    case TraceValue::kTree:
    case TraceValue::kTable: PutBox(static_cast<__tree__*>(box), std::move(t)); break;
    default: PutBox(static_cast<__int__*>(box), n); break;
  }
}

NtFrameCore::NtFrameCore(const NtName& name) : cp_(name.packed, name.where), number_(name.number), name_(name.text) {
  EnterEx(number_);
}

void NtFrameCore::EntryTrace(std::initializer_list<TraceValue> in) const {
  TraceSigned('+', TraceText());
  for (const TraceValue& v : in) v.Show();
  sWriteLn();
}

void NtFrameCore::ExitTrace(const OutValue* out, size_t count) const {
  TraceSigned('-', TraceText());
  if (ok) {
    for (size_t i = 0; i < count; ++i) out[i].Show();
  } else {
    sWriteText("  ----");
  }
  ShoBool(ok);
  sWriteLn();
}

void NtFrameCore::Leave() { EnterEx(-number_); }

void NtFrameCore::OpenAlt() {
  push(errnx);
  errnx = 0;
  push(Taken);
  Taken = 0;
  if (Debugging > 0) sWriteC('\'');
}

void NtFrameCore::AfterFailedAlt() {
  errnx = 0;
  if (Taken != 0) SyntaxError();
  if (Debugging > 0) sWriteC('|');
}

void NtFrameCore::CloseAlt() {
  // The group's tokens join the enclosing count: 2 taken before and 3 inside give 5.
  Taken = WrapAdd(Taken, pop());
  errnx = pop();
}

void NtFrameCore::OpenLoop(LoopKind kind) {
  push(errnx);
  push(Taken);
  // With -1 in place, a first pass that fails without a token still looks like a syntax error in
  // CloseLoop, which makes one pass compulsory. The first token taken turns -1 into 1, so the
  // count stays right.
  if (kind != kStar) Taken = -1;
}

void NtFrameCore::StartPass(LoopKind kind) {
  errnx = 0;
  if (kind == kStar) Taken = 0;
  if (Debugging > 0) sWriteC('(');
}

void NtFrameCore::CountPass() {
  // The saved count is on top of the stack and grows there: from 2, passes of 3 and 1 tokens make
  // it 5, then 6.
  if (Taken > 0) push(WrapAdd(Taken, pop()));
}

void NtFrameCore::EndPass(LoopKind kind) {
  CountPass();
  // A list's separator is already counted in the pass that ends here, so an item missing after it
  // leaves Taken at 0 and the loop ends normally.
  if (kind != kStar) Taken = 0;
  if (Debugging > 0) sWriteS(kind == kStar ? kStarEnd.ref() : kind == kPlus ? kPlusEnd.ref() : kListEnd.ref());
}

void NtFrameCore::CloseLoop(bool pass_failed) {
  // Must come before the pops, which overwrite the failed pass's count.
  if (pass_failed && Taken != 0) SyntaxError();
  Taken = pop();
  errnx = pop();
}

}  // namespace mox
