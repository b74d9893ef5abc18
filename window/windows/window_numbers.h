// Window numbers: the four-character ids of windows opened without one, from
// one counter stepped with IncCh4, and the 32-bit mask of the numbers in
// use. An id maps to bit ((third character & 7) * 10 + (fourth character &
// 15)) mod 32, so ids alias ('0001' and '0033' share bit 1).
#pragma once

#include <cstdint>

#include "runtime/platform/window_records.h"

namespace mox {

// 1 << (((id >> 8 & 7) * 10 + (id & 15)) & 31).
int32_t WinNumBit(int32_t id);

// The next id after the last one given, skipping ids whose bit is in use
// (no test while every bit is in use); with claim set its bit is marked.
// The first id is "0001".
int32_t NextWinNum(int32_t claim);

// Clears the bit of the window's id, unless another window of the window
// list has an id with the same bit: an aliased window keeps its number
// marked. Nothing for null.
void FreeWinNum(const WindInfo* window);

// The in-use mask and the last id given (for diagnostics and tests).
uint32_t WinNumMask();
int32_t LastWinNum();

}  // namespace mox
