// Node numbers of a package export: every node reachable from the root gets
// a number in its serial word (bit 31 numbered, bit 30 written), its serial
// kept in ExpoData until unmark gives it back.
#pragma once

#include <cstdint>

#include "grammar_lib/trees/trees.h"
#include "runtime/objects/object.h"
#include "runtime/objects/ref.h"

namespace mox {

inline constexpr int32_t kNumbered = static_cast<int32_t>(0x80000000u);
inline constexpr int32_t kWritten = 0x40000000;
inline constexpr int32_t kNumberMask = 0x3FFFFFFF;
inline constexpr int32_t kHiddenLevel = 0x800000;
// The numbers of the predefined int leaves, the same in every run.
inline constexpr int32_t kLastPredefined = 196;

// The serials of the numbered nodes by number (0x80000 words at first, grown
// by as many when needed); null outside an export.
extern Ref<IntArray> ExpoData;

// A new ExpoData; false when memory runs out.
bool MakeExpoData();

// Numbers the unnumbered nodes of t after last; the highest number given
// (0 when an abort became pending).
int32_t marker(trees* t, int32_t last, int32_t depth);

// Gives every numbered node of t its serial back.
void unmark(trees* t);

// The last slot a walk visits: 1 for a symbol-table entry, the arity for a
// node, every slot for packed attributes; -1 for a leaf or an arity beyond
// the slots.
int32_t LastSlot(const trees* t);

// A symbol-table entry whose level has the hidden bit: never written.
bool IsHiddenEntry(const trees* t);

// The node a slot stands for in a package: t, or for a hidden entry the
// first entry after it that is not hidden (null when none).
trees* Visible(trees* t);

}  // namespace mox
