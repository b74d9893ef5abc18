// The I/O ring: the last 1024 characters read from the grammar or written to
// the output channel, for the abort report. Every character put in also
// tells the poll that I/O is going on (PollCount back to 0).
#pragma once

#include <cstdint>
#include <string>

#include "runtime/objects/ref.h"
#include "runtime/text/strings.h"

namespace mox {

constexpr int32_t kIoRingSize = 1024;

// Characters put so far (the slot of the next is IoCount & 1023).
extern int32_t IoCount;

void IoRingPut(char c);

// Every character of s (consumed) into the ring.
void LogS4replay(Ref<Str> s);

// The characters of indexes max(IoCount - 1023, 0) .. IoCount - 1, zero
// characters left out: the last 1023 characters put.
std::string IoRingText();

// An empty ring, IoCount 0.
void ResetIoRing();

}  // namespace mox
