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

}  // namespace mox
