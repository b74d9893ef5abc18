// The runaway guard of nonterminal entries and exits (EnterEx).
#include <algorithm>
#include <array>

#include "grammar_lib/compile/abort_guard.h"
#include "grammar_lib/channels/debug_channel.h"
#include "runtime/trace/failure_report.h"
#include "runtime/objects/int32.h"
#include "runtime/objects/static_data.h"

namespace mox {
namespace {

// Keeps a stack of the nonterminals entered and not yet left, so that runaway recursion or an
// unbalanced exit ends the compile through Abortit. EnterEx takes the nonterminal's number on
// entry and the same number negated on exit, and each call also polls and acts on a deferred
// abort.
constexpr int32_t kTraceFromDepth = 9991;
constexpr int32_t kWatchCode = FourCC("EnEx");

constinit StaticString kRunaway("Runaway Recursion");

std::array<int32_t, kNtStackEntries> nt_stack{};

[[noreturn]] void Runaway(const char* what, int32_t n) {
  sWriteLn();
  sWriteText(what);
  sWriteI(n);
  sWriteLn();
  Abortit(kRunaway.ref());
}

}  // namespace

int32_t NtDepth = 0;
int32_t NtMaxDepth = 0;
int32_t EnExWatch = 0;

void EnterEx(int32_t n) {
  CalledOften();
  if (DeferAbort != 0) Abortit(nullptr);
  if (n < 0) {
    if (NtDepth <= 0) Runaway("Underflow leaving ", WrapNeg(n));
    --NtDepth;
    // The depth is lowered first, so it indexes the entry being left. Entering 57 stored 57,
    // leaving passes -57, and the sum must be 0.
    if (WrapAdd(nt_stack[static_cast<size_t>(NtDepth)], n) != 0) Runaway("Mismatch leaving ", WrapNeg(n));
  } else {
    if (NtDepth >= kRunawayDepth) Runaway("RunawayRecur calling ", n);
    nt_stack[static_cast<size_t>(NtDepth)] = n;
    ++NtDepth;
    NtMaxDepth = std::max(NtMaxDepth, NtDepth);
    // Reaching depth 9992 with tracing off turns it on, so the last calls before a runaway abort
    // are traced.
    if (NtDepth > kTraceFromDepth && Debugging == 0) Debugging = 2;
  }
  // A watch value that does not fit in 16 bits fires even with Debugging at 0: 0x10005 makes d 1
  // and its low half matches n = 5.
  int32_t d = Debugging + (EnExWatch != static_cast<int16_t>(EnExWatch) ? 1 : 0);
  if (d > 0 && (n & 0xFFFF) == (EnExWatch & 0xFFFF)) ThrowErr(kWatchCode);
}

// Exits do not clear their entry, so an index at or above NtDepth can return a number left from an
// earlier call.
int32_t NtStackEntry(int32_t j) {
  return j >= 0 && j < kNtStackEntries ? nt_stack[static_cast<size_t>(j)] : 0;
}

void ResetNtStack() {
  nt_stack.fill(0);
  NtDepth = 0;
  NtMaxDepth = 0;
  EnExWatch = 0;
}

}  // namespace mox
