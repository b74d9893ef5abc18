// Threads of the platform stand-in: created suspended, run after a resume,
// identified by small positive ints so they fit where a record keeps a word.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace host {

using ThreadHandle = int32_t;  // 0 = no thread

// Thrown to end the current thread. It must pass every catch-all handler of the
// program: such a handler catches ThreadEnd first and rethrows it. The thread's
// entry catches it and the thread ends quietly.
struct ThreadEnd final {};

constexpr std::size_t kDefaultStackBytes = 8u << 20;

// Creates a thread that waits until ResumeThread before it calls start.
// Returns 0 when the system refuses the thread.
ThreadHandle CreateSuspendedThread(std::function<void()> start,
                                   std::size_t stack_bytes = kDefaultStackBytes);

// Lets a suspended thread run; false when the handle names no suspended thread.
bool ResumeThread(ThreadHandle thread);

// Waits until the thread has ended; false for an unknown handle or a self-wait.
// An ended thread leaves nothing behind in the table but the fact that its
// handle was given out (a join of it answers true at once).
bool JoinThread(ThreadHandle thread);

// True on a thread made by CreateSuspendedThread; false on the program's main
// thread and on threads made otherwise.
bool IsCreatedThread();

// A small positive id of the calling thread, stable for its life.
int32_t CurrentThreadId();

// The thread id of a created thread (0 for an unknown handle or a thread that
// has ended).
int32_t ThreadIdOf(ThreadHandle thread);

// Ends the calling thread by throwing ThreadEnd.
[[noreturn]] void EndCurrentThread();

}  // namespace host
