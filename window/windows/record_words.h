// The words of a window or widget record as the state dumps show them: the
// three header words, then the data words in order, references as the low
// 32 bits of their addresses.
#pragma once

#include <cstdint>
#include <vector>

#include "runtime/processes/event.h"
#include "runtime/platform/window_records.h"

namespace mox {

// The header and the data words of the record: a window's 26, a widget's
// 17 and the words its class adds for bars and texts.
std::vector<int32_t> RecordWords(const Widgit* record);

// An event's data words from `what` on: what, value, data1, data2, sender,
// next, state.
std::vector<int32_t> EventWords(const Event* event);

inline int32_t AddressWord(const void* p) { return static_cast<int32_t>(reinterpret_cast<uintptr_t>(p)); }

}  // namespace mox
