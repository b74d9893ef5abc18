// The MoxStack: the int stack on which generated nonterminals save their
// error number and token count around every group ("push(errnx);
// push(Taken);" ... "Taken=Taken+pop(); errnx=pop();"). It holds 155000
// entries; entry i is at index i and `top` is the index of the next free
// one. Near its end every push and pop is traced, so the log shows a
// runaway; overflow and underflow end the compile.
#pragma once

#include <cstdint>


namespace mox {

// A new, empty stack (the old one dropped); false when memory fails.
bool MakeMoxStack();

// Stores v at the top and advances it. Aborts with " MoxStack overflow
// error" when all 155000 entries are in use; does nothing without a stack.
void push(int32_t v);

// Moves the top back and returns the entry there. Aborts with " MoxStack
// underflow error" on an empty stack.
int32_t pop();

// The index of the next free entry and the largest top reached.
int32_t MoxStackTop();
int32_t MoxStackHighWater();

// Drops the stack; top and high-water mark 0.
void ResetMoxStack();

}  // namespace mox
