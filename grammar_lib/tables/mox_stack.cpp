// The MoxStack: the int stack on which generated nonterminals save their error number.
#include "grammar_lib/tables/mox_stack.h"

#include "grammar_lib/compile/abort_guard.h"
#include "grammar_lib/trees/capacities.h"
#include "grammar_lib/compile/checkpoint_text.h"
#include "grammar_lib/channels/debug_channel.h"
#include "grammar_lib/compile/trace_controls.h"
#include "runtime/objects/ref.h"
#include "runtime/objects/static_data.h"

namespace mox {
namespace {

// Keeps one int array, the index of its next free entry and the largest such index reached. push
// stores at that index and then advances it; pop steps back first and reads there, so values
// return in reverse order. Both first act on an abort left pending elsewhere. MakeMoxStack must
// run first, since push stores nothing without an array.
constinit StaticString kOverflow(" MoxStack overflow error");
constinit StaticString kUnderflow(" MoxStack underflow error");

constexpr int32_t kTraceFrom = kMoxStackEntries - kMoxStackTraceMargin;
constexpr int32_t kDumpFrom = kMoxStackEntries - kMoxStackDumpMargin;

Ref<IntArray> stack;
int32_t top = 0;
int32_t high_water = 0;

bool Inside(int32_t i) { return stack && i >= 0 && i < stack->Size(); }

// mark, the index, "=", the value, "/", the current checkpoint entry, ". ".
void TraceStep(char mark, int32_t index, int32_t value) {
  sWriteC(mark);
  sWriteI(index);
  sWriteC('=');
  sWriteI(value);
  sWriteC('/');
  sWriteS(CurrentCheckpointText());
  sWriteText(". ");
}

void DumpStack() {
  ShoInt(top);
  sWriteC('#');
  // push dumps before it advances top, so index top holds the value just stored and is included.
  for (int32_t i = 0; i <= top && Inside(i); ++i) ShoInt(stack->Data()[i]);
  sWriteC('.');
  sWriteLn();
}

}  // namespace

bool MakeMoxStack() {
  stack = Ref<IntArray>::Adopt(static_cast<IntArray*>(NewObj(kMoxStackEntries, kKindWords, 0)));
  top = 0;
  high_water = 0;
  return static_cast<bool>(stack);
}

void push(int32_t v) {
  if (DeferAbort != 0) Abortit(nullptr);
  if (!stack) return;
  if (Inside(top)) stack->Data()[top] = v;
  if (top > kTraceFrom) {
    UseDefaultTrace();
    TraceStep('!', top, v);
    // Takes effect at once: the test below then dumps the stack on this same push.
    if (top > kDumpFrom) Debugging = 8;
  }
  if (Debugging > 7) DumpStack();
  // At top == kMoxStackEntries, Inside was already false, so nothing was written past the array.
  if (top >= kMoxStackEntries) Abortit(kOverflow.ref());
  ++top;
  if (top > high_water) high_water = top;
}

int32_t pop() {
  if (DeferAbort != 0) Abortit(nullptr);
  // Also reached when there is no array, because top then stays 0.
  if (top <= 0) Abortit(kUnderflow.ref());
  --top;
  int32_t value = Inside(top) ? stack->Data()[top] : 0;
  if (top > kTraceFrom || Debugging > 7) TraceStep('^', top, value);
  return value;
}

int32_t MoxStackTop() { return top; }

int32_t MoxStackHighWater() { return high_water; }

void ResetMoxStack() {
  stack.Reset();
  top = 0;
  high_water = 0;
}

}  // namespace mox
