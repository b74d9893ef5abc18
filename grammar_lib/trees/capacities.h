// The fixed sizes of the grammar library's data stores, in one place. The
// stores read them through settings that start at these values, so a test
// can shrink a store and reach its overflow path with a few entries.
#pragma once

#include <cstdint>

namespace mox {

// Tree store: bucket heads of the shared leaves and the predefined int leaves.
constexpr int32_t kLeafBuckets = 1024;
constexpr int32_t kPredefinedLeaves = 196;

// Set store: cells are counted in units of 1024; the default capacity and the
// range SetSetCapacity accepts (in units).
constexpr int32_t kSetCapacityUnit = 1024;
constexpr int32_t kDefaultSetCells = 262144;
constexpr int32_t kMinSetCapacityUnits = 4;
constexpr int32_t kMaxSetCapacityUnits = 8191;

// String table: the character pool (in words, used as bytes) and the index
// (in ints). A text may grow while its next offset is at most
// 4 * pool words - 9 (131079 by default); an id needs room for its three
// index entries and the start word of the next id.
constexpr int32_t kStringPoolWords = 32772;
constexpr int32_t kStringIndexWords = 30720;
constexpr int32_t kStringHashHeads = 1024;
constexpr int32_t kFirstStringId = 30;

// MoxStack: the entries of the int stack of generated code. Once the top
// passes kMoxStackEntries - kMoxStackTraceMargin every push and pop is
// traced; a push that finds the top above kMoxStackEntries -
// kMoxStackDumpMargin raises the trace level so that the whole stack is shown.
constexpr int32_t kMoxStackEntries = 155000;
constexpr int32_t kMoxStackTraceMargin = 111;
constexpr int32_t kMoxStackDumpMargin = 4;

// Transition tables of the scanner generator: 4-word rows, row 0 unused and
// the last row never filled, so 1999 and 7999 entries are usable.
constexpr int32_t kTransWords = 4;
constexpr int32_t kNdfsmRows = 2000;
constexpr int32_t kDfsmRows = 8000;

// Tree dumps: the dump slots, the dump-trim list (its words and the most trim
// entries it takes), the lines within which a slotted tree is shown
// abbreviated, and the position past which a node met again moves to the
// front of the list of nodes met.
constexpr int32_t kDumpSlots = 16;
constexpr int32_t kTrimListWords = 512;
constexpr int32_t kMaxTrimEntries = 64;
constexpr int32_t kDumpSlotLines = 5000;
constexpr int32_t kTrimMetFront = 128;

}  // namespace mox
