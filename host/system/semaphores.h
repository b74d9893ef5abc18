// Counting semaphores with a maximum, kept in a name table private to this
// running copy of the program: a second copy never shares or blocks on them.
#pragma once

#include <cstdint>
#include <string>

namespace host {

using SemHandle = int32_t;  // 0 = no semaphore

constexpr int32_t kWaitForever = -1;

// Creates the semaphore, or opens the existing one of the same name (its
// counts are then left as they are). An empty name always makes a new one.
// Returns 0 for a negative initial count or an initial count above the maximum.
SemHandle CreateSemaphore(const std::string& name, int32_t initial, int32_t maximum);

// Gives the semaphore's slot back: its handle (and every copy of it) names no
// semaphore from then on, and its name is free. For a semaphore nobody waits
// on any more; a release or wait through the old handle fails.
void CloseSemaphore(SemHandle sem);

// The semaphore of that name, or 0.
SemHandle OpenSemaphore(const std::string& name);

// Adds count to the semaphore. Refuses (false, count unchanged) when the result
// would pass the maximum or count is not positive. *previous gets the old count.
bool ReleaseSemaphore(SemHandle sem, int32_t count = 1, int32_t* previous = nullptr);

enum class WaitResult { kSignaled, kTimedOut, kFailed };

// Takes one count, waiting up to timeout_ms milliseconds (kWaitForever: no limit).
WaitResult WaitSemaphore(SemHandle sem, int32_t timeout_ms = kWaitForever);

// The current count, or -1 for an unknown handle (for diagnostics and tests).
int32_t SemaphoreCount(SemHandle sem);

// The name the semaphore was created with.
std::string SemaphoreName(SemHandle sem);

}  // namespace host
