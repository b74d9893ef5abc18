// The tree store: makes nodes and the shared, permanent leaves (one per kind
// and value, found through 1024 hash buckets; the value 0 is always the null
// tree), numbers every node from one counter, and builds the nodes of
// generated code. Every maker consumes the tree references it is given and
// returns a new reference. Compile thread only; no lock.
#pragma once

#include <cstdint>

#include "grammar_lib/trees/trees.h"

namespace mox {

// The shared leaf of kind 1-4 for v; null for v = 0 or another kind. The first
// call makes the 196 predefined int leaves before anything else (serials
// 1..196); a negative kind only makes sure they exist.
Ref<trees> nuTrInt(int32_t v, int32_t kind);

// A new symbol-table entry (kind 6) of the level: w1 = key, slot 0 = value,
// slot 1 = next. Level 0x80000000 gives null.
Ref<trees> nuTable(int32_t key, int32_t level, Ref<trees> next, Ref<trees> value);

// Kind <= 0: null. Kinds 1-4: nuTrInt(code, kind). Kind 6: nuTable(code, w1,
// c1, attribute) (c2..c8 are dropped). Any other kind: a new node of mark
// (5, code), w1, the attribute in slot 0 and children 1..8.
Ref<trees> nuTrees(int32_t kind, int32_t code, Ref<trees> attribute, Ref<trees> c1, Ref<trees> c2,
                   Ref<trees> c3, Ref<trees> c4, Ref<trees> c5, Ref<trees> c6, Ref<trees> c7,
                   Ref<trees> c8, int32_t w1);

// The node maker of generated code: polls, makes a kind-5 node with the arity
// in w1, and aborts the compile with the memory failure when it cannot.
Ref<trees> build(int32_t code, Ref<trees> attribute, Ref<trees> c1, Ref<trees> c2, Ref<trees> c3,
                 Ref<trees> c4, Ref<trees> c5, Ref<trees> c6, Ref<trees> c7, Ref<trees> c8,
                 int32_t arity);

Ref<trees> fnmakeinttree(int32_t v);
Ref<trees> fnmakebooltree(bool b);
Ref<trees> fnmakestrtree(int32_t id);
Ref<trees> fnmakesettree(int32_t set_id);

// The predefined leaf of index 1..196 (null outside), borrowed; made first
// when they do not exist yet.
trees* PredefinedLeaf(int32_t index);

// The bucket a leaf of kind and value lands in.
int32_t LeafBucket(int32_t v, int32_t kind);

// Nodes made so far (the last serial given) and calls of the leaf maker.
int32_t NodeCounter();
int32_t LeafMakerCalls();

// The store's trace level, copied from Debugging by build and by insertions
// into symbol tables.
extern int32_t TreeTraceLevel;

// Where node objects come from: the class factory unless a test installs its
// own (to count the nodes, or to make an allocation fail). Null restores it.
using NodeAllocator = trees* (*)();
void SetNodeAllocator(NodeAllocator allocator);

// The start hook of the library reset: the store keeps its leaves, buckets
// and counter from one compile to the next, so there is nothing to do.
void TreesInit();
// The store check: there is nothing to check, so it answers 0.
int32_t TreesTest();
// Records n as the check setting when n != 0, then runs TreesTest and
// answers its result.
int32_t TreesChek(int32_t n);
// The check setting: the last non-zero TreesChek argument, 0 before any.
int32_t TreesCheckSetting();
// The memory-failure exit: delivers the memory failure (when the object for
// it exists), marks the run failed and quits the compile process.
[[noreturn]] void TreesQuit();

}  // namespace mox
