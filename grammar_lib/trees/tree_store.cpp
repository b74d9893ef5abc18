// The tree store: makes nodes and the shared.
#include "grammar_lib/trees/tree_store.h"

#include <array>
#include <bit>
#include <cstdint>
#include <utility>

#include "grammar_lib/compile/abort_guard.h"
#include "grammar_lib/trees/capacities.h"
#include "grammar_lib/channels/debug_channel.h"
#include "grammar_lib/compile/library_classes.h"
#include "grammar_lib/trees/tree_dump.h"
#include "host/system/threads.h"
#include "runtime/objects/int32.h"
#include "runtime/processes/process_hooks.h"
#include "runtime/trace/run_status.h"

namespace mox {
namespace {

// The round values of the predefined leaves 177..196, in bucket order.
constexpr std::array<int32_t, 20> kRoundValues = {
    -64,     -128,    255,      256,       -256,       512,        1023,
    1024,    -1024,   4095,     4096,      -4096,      65535,      65536,
    -65536,  0x100000, 0x1000000, 0x10000000, 0x7FFFFFFF, INT32_MIN,
};

// Heads of the chains of shared leaves. Leaves are permanent, so they are not unlinked again.
std::array<trees*, kLeafBuckets> buckets{};
std::array<trees*, kPredefinedLeaves + 1> predefined{};  // index 1..196
bool predefined_made = false;
int32_t node_counter = 0;
int32_t leaf_calls = 0;
int32_t check_setting = 0;

trees* FactoryNode() { return NewClassObj<trees>(); }
NodeAllocator allocator = &FactoryNode;

// The value of predefined leaf i (1..196).
int32_t PredefinedValue(int32_t i) {
  // The three ranges mirror LeafBucket: i = 145 gives -1, 176 gives -32, 177 gives -64 and 196
  // gives INT32_MIN. Both functions and kRoundValues must change together.
  if (i <= 144) return i;
  if (i <= 176) return 144 - i;
  return kRoundValues[static_cast<size_t>(i - 177)];
}

// A power of two, the negative of one, or one less than one.
bool MayBeRound(int32_t v) {
  // A cheap filter ahead of the scan of kRoundValues: 1023 passes because 1024 is a single bit,
  // -64 because 64 is. Passing is no promise, as 2048 passes too but is not in the table.
  auto u = static_cast<uint32_t>(v);
  auto neg = static_cast<uint32_t>(WrapNeg(v));
  return std::has_single_bit(u) || std::has_single_bit(neg) || std::has_single_bit(u + 1);
}

int32_t NextSerial() {
  node_counter = WrapAdd(node_counter, 1);
  return node_counter;
}

// Makes the predefined leaves on the first call of a maker; false only when
// they could not be made.
bool EnsurePredefined() { return predefined_made || nuTrInt(5, kKindInt); }

void TraceLeaf(const char* what, const trees* leaf, int32_t v) {
  sWriteText(what);
  sWriteI(TreeNumber(leaf->serial));
  sWriteText(" = ");
  sWriteI(v);
}

}  // namespace

int32_t TreeTraceLevel = 0;

int32_t LeafBucket(int32_t v, int32_t kind) {
  if (v >= 1 && v <= 144) return v;
  if (v >= -32 && v <= -1) return 144 - v;
  // Names skip the round values, so string id 256 is hashed while int 256 goes to bucket 180.
  if (kind != kKindName && MayBeRound(v)) {
    for (size_t k = 0; k < kRoundValues.size(); ++k) {
      if (kRoundValues[k] == v) return 177 + static_cast<int32_t>(k);
    }
  }
  // The mask needs a power of two as the bucket count, and it makes the index non-negative for
  // negative v as well. For 2048 the sum before masking is 2048 + 0 + 4 = 2052.
  return WrapAdd(WrapAdd(v, v >> 22), v >> 9) & (kLeafBuckets - 1);
}

// Keeps one shared leaf for each pair of kind and value: it searches the chain of the bucket and
// makes a leaf only when none matches, so equal leaves are the same node.
Ref<trees> nuTrInt(int32_t v, int32_t kind) {
  leaf_calls = WrapAdd(leaf_calls, 1);
  // Null stands for 0 in the leaf kinds. A kind of 0 or less passes on, so that PredefinedLeaf can
  // trigger the setup below with value 0.
  if (kind > 0 && v == 0) return nullptr;
  int32_t bucket = LeafBucket(v, kind);
  if (!predefined_made) {
    // Set before the loop because the loop calls this function again; set afterwards, the
    // recursion would not end.
    predefined_made = true;
    for (int32_t i = 1; i <= kPredefinedLeaves; ++i) {
      predefined[static_cast<size_t>(i)] = nuTrInt(PredefinedValue(i), kKindInt).Leak();
    }
  }
  // Comes after the setup, so a call with an unusable kind still makes the predefined leaves.
  if (kind < kKindInt || kind > kKindSet) return nullptr;
  int32_t mark = MakeMark(kind, 0);
  for (trees* leaf = buckets[static_cast<size_t>(bucket)]; leaf != nullptr; leaf = leaf->slots[0]) {
    // The mark carries the kind, which keeps int 5 and name 5 apart although both sit in bucket 5.
    if (leaf->mark == mark && leaf->value == v) {
      if (TreeTraceLevel > 0 && (TreeTraceLevel > 6 || leaf_calls < 33)) TraceLeaf("= nuTrIn #", leaf, v);
      return Ref<trees>::Retain(leaf);
    }
  }
  // The serial is taken before the allocation, so a failed allocation leaves a gap in the
  // numbering.
  int32_t serial = NextSerial();
  if (TreeTraceLevel > 0 && (TreeTraceLevel > 5 || leaf_calls < 33)) {
    sWriteText("* nuTrIn #");
    sWriteI(TreeNumber(serial));
    sWriteText(" = ");
    sWriteI(v);
    sWriteText(" / ");
    sWriteI(mark);
  }
  trees* leaf = allocator();
  if (leaf == nullptr) return nullptr;
  InitObjHeader(leaf, -14, -kTreesCode);  // permanent: never counted, never dropped
  leaf->mark = mark;
  leaf->value = v;
  leaf->serial = serial;
  // In a leaf slot 0 is the chain link, not an attribute. Code that walks slots must therefore
  // test the kind first, or it would wander into unrelated leaves.
  leaf->slots[0] = buckets[static_cast<size_t>(bucket)];
  buckets[static_cast<size_t>(bucket)] = leaf;
  return Ref<trees>::Adopt(leaf);
}

Ref<trees> nuTable(int32_t key, int32_t level, Ref<trees> next, Ref<trees> value) {
  // EnsurePredefined has to run before NextSerial, so that the predefined leaves get their serials
  // ahead of this entry. On refusal the Ref parameters drop next and value.
  if (level == INT32_MIN || !EnsurePredefined()) return nullptr;
  int32_t serial = NextSerial();
  if (TreeTraceLevel > 5) {
    sWriteText("* nuTabl #");
    sWriteI(TreeNumber(serial));
  }
  trees* node = allocator();
  if (node == nullptr) return nullptr;
  node->mark = MakeMark(kKindTable, level);
  node->value = key;
  node->serial = serial;
  // Leak hands the references over to the node. Until this point an early return still releases
  // them.
  node->slots[0] = value.Leak();
  node->slots[1] = next.Leak();
  return Ref<trees>::Adopt(node);
}

Ref<trees> nuTrees(int32_t kind, int32_t code, Ref<trees> attribute, Ref<trees> c1, Ref<trees> c2,
                   Ref<trees> c3, Ref<trees> c4, Ref<trees> c5, Ref<trees> c6, Ref<trees> c7,
                   Ref<trees> c8, int32_t w1) {
  if (kind <= 0) return nullptr;
  // The arguments change meaning with the kind: for a leaf, code is the value; for a table entry,
  // code is the key, w1 the level, c1 the next entry and attribute the value. The remaining trees
  // are dropped.
  if (kind <= kKindSet) return nuTrInt(code, kind);
  if (kind == kKindTable) return nuTable(code, w1, std::move(c1), std::move(attribute));
  if (!EnsurePredefined()) return nullptr;
  int32_t serial = NextSerial();
  if (TreeTraceLevel > 5) {
    sWriteText("* nuTree #");
    sWriteI(TreeNumber(serial));
  }
  trees* node = allocator();
  if (node == nullptr) return nullptr;
  // A kind above the table kind is also marked as a tree node, so fnpackattributes has to set its
  // own kind after building.
  node->mark = MakeMark(kKindTree, code);
  node->value = w1;
  node->serial = serial;
  node->slots[0] = attribute.Leak();
  // Pointers to the parameters let one loop move them out; slot 0 holds the attribute, so
  // children[i] goes to slot i + 1.
  Ref<trees>* children[] = {&c1, &c2, &c3, &c4, &c5, &c6, &c7, &c8};
  for (size_t i = 0; i < 8; ++i) node->slots[i + 1] = children[i]->Leak();
  return Ref<trees>::Adopt(node);
}

Ref<trees> build(int32_t code, Ref<trees> attribute, Ref<trees> c1, Ref<trees> c2, Ref<trees> c3,
                 Ref<trees> c4, Ref<trees> c5, Ref<trees> c6, Ref<trees> c7, Ref<trees> c8,
                 int32_t arity) {
  // The makers trace by this copy, so direct calls of nuTrInt or nuTable keep using the level of
  // the latest build.
  TreeTraceLevel = Debugging;
  CalledOften();
  Ref<trees> node = nuTrees(kKindTree, code, std::move(attribute), std::move(c1), std::move(c2),
                            std::move(c3), std::move(c4), std::move(c5), std::move(c6), std::move(c7),
                            std::move(c8), arity);
  if (!node) {
    MemoryFailed();
    if (DeferAbort != 0) Abortit(nullptr);
  }
  if (Debugging > 0) {
    sWriteText("*Build:  ");
    ShoTreDeep(node.get(), 3, 99);
    sWriteLn();
  }
  return node;
}

Ref<trees> fnmakeinttree(int32_t v) { return nuTrInt(v, kKindInt); }

Ref<trees> fnmakebooltree(bool b) { return nuTrInt(b ? 1 : 0, kKindInt); }

Ref<trees> fnmakestrtree(int32_t id) { return nuTrInt(id, kKindName); }

// nuTrInt turns only 0 into null; the test here does the same for negative ids.
Ref<trees> fnmakesettree(int32_t set_id) { return set_id > 0 ? nuTrInt(set_id, kKindSet) : nullptr; }

trees* PredefinedLeaf(int32_t index) {
  if (index < 1 || index > kPredefinedLeaves) return nullptr;
  // Value 0 with kind -1 gets past the zero test, makes the leaves and then returns null, so no
  // further leaf is created.
  if (!predefined_made) nuTrInt(0, -1);
  return predefined[static_cast<size_t>(index)];
}

int32_t NodeCounter() { return node_counter; }

int32_t LeafMakerCalls() { return leaf_calls; }

// Null brings back the default. nuTable and nuTrees adopt the node as it comes, so fn must deliver
// it with its object header set; nuTable writes only slots 0 and 1.
void SetNodeAllocator(NodeAllocator fn) { allocator = fn != nullptr ? fn : &FactoryNode; }

void TreesInit() {}

int32_t TreesTest() { return 0; }

int32_t TreesChek(int32_t n) {
  // A zero leaves the stored setting as it was.
  if (n != 0) check_setting = n;
  return TreesTest();
}

int32_t TreesCheckSetting() { return check_setting; }

void TreesQuit() {
  if (MemFailObject != nullptr) MemFailObject->Deliver();
  SetRunFailed();
  QuitMyProcess();
  // Comes last, since nothing after it would run on this thread.
  host::EndCurrentThread();
}

}  // namespace mox
