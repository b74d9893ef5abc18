// The set store: every set of small ints of a compile, kept once each as a
// list of cells in one int array, so that equal sets have equal ids. A set
// id is 0 (the empty set) or a cell number: the set of cell k is its element
// united with the set its tail names. Along a set the 24-bit keys of the
// elements never increase. Cell k occupies words 4k..4k+3: element, tail,
// next cell of the same hash chain, and the head of hash chain k (the chains
// of the cells whose (element, tail) pair hashes to k). Sets are never freed
// during a compile. Compile thread only; no lock.
#pragma once

#include <cstdint>

#include "runtime/objects/object.h"

namespace mox {

// Traces the steps of insertions (off by default).
extern bool SetTraceFlag;

// Empties the store (no cell in use, every chain empty); true.
bool InitSets();

// Capacity := k * 1024 cells, when the store array does not exist yet and
// 4 <= k <= 8191.
bool SetSetCapacity(int32_t k);

// The id of {e} united with set (an id not in use counts as the empty set).
// Ends the compile with "***Set Oflo***" when the store is full.
int32_t myaddset(int32_t e, int32_t set);

// True when e is an element of set (whole-value equality).
bool InSet(int32_t e, int32_t set);

// Cells in use (valid ids are 0..this), the capacity in cells.
int32_t SetCellsInUse();
int32_t SetCapacity();

// The 24-bit key by which the elements of a set are ordered (descending).
int32_t SetKey(int32_t e);

// True when id names a set: 0, or a cell in use.
bool ValidSet(int32_t id);
// The first element and the tail of a non-empty valid set.
int32_t SetHead(int32_t id);
int32_t SetTail(int32_t id);

// The store array (borrowed; null before the first insertion).
IntArray* SetStoreArray();

// Drops the store array (the next insertion makes a new one); the capacity stays.
void ResetSetStore();

}  // namespace mox
