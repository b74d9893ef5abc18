// The tree node: the one record every data structure of a compile is built from.
#include "grammar_lib/trees/trees.h"

#include "grammar_lib/trees/table_entry_hook.h"

#include <utility>
#include <vector>

namespace mox {

const ClassBlock kTreesClassBlock{&kRootClassBlock};

int32_t TreeDataOffset = 0;

namespace {

ClassRegistration<trees> RegTrees;

// What a release does to a node whose count reaches 0. The run time never
// frees a class object, but a release at count 0 looks the object's kind up
// in the class registry: the record below answers for the nodes. It drops the
// node's attribute and children and empties their slots, so a dropped tree
// brings every count inside it back to 0; the nodes stay allocated, as every
// class object does. Leaves are permanent and never get here. The slots are
// dropped from a work list rather than by recursion, so a chain of a million
// nodes needs no deep stack.
thread_local std::vector<trees*> pending;
thread_local bool draining = false;

void DropNodeContents(ObjectHeader* obj) {
  if (IsNullRef(obj) || obj->Kind() != kTreesCode) return;
  auto* node = static_cast<trees*>(static_cast<BaseObject*>(obj));
  if (KindOf(node) < kKindTree) return;
  if (KindOf(node) == kKindTable) TableEntryChanging(node);
  pending.push_back(node);
  if (draining) return;
  draining = true;
  while (!pending.empty()) {
    trees* next = pending.back();
    pending.pop_back();
    for (trees*& slot : next->slots) ReleaseObj(std::exchange(slot, nullptr), kNoLocation);
  }
  draining = false;
}

struct TreesAtZero : ClassReg {
  TreesAtZero() : ClassReg(&DropNodeContents) { class_code = kTreesCode; }
};
TreesAtZero RegTreesAtZero;

}  // namespace

trees::trees() { BecomeClass(14, kTreesCode, &kTreesClassBlock); }

trees::~trees() {
  if (KindOf(this) < kKindTree) return;  // a leaf's slot 0 is a bucket link
  if (KindOf(this) == kKindTable) TableEntryChanging(this);
  for (trees*& slot : slots) ReleaseObj(std::exchange(slot, nullptr), kNoLocation);
}

void SetKindByte(trees* t, int32_t byte) {
  if (IsNullRef(t)) return;
  auto word = static_cast<uint32_t>(t->mark);
  auto b = static_cast<uint32_t>(byte) & 0xFF;
  if constexpr (std::endian::native == std::endian::little) {
    t->mark = static_cast<int32_t>((word & ~0xFFu) | b);
  } else {
    t->mark = static_cast<int32_t>((word & 0xFFFFFFu) | b << 24);
  }
}

namespace {
TableEntryHook table_entry_hook = nullptr;
}  // namespace

void SetTableEntryHook(TableEntryHook hook) { table_entry_hook = hook; }

void TableEntryChanging(const trees* entry) {
  if (table_entry_hook != nullptr) table_entry_hook(entry);
}

int32_t TreeNumber(int32_t serial) { return (serial & 0x7FF) + 1000; }

}  // namespace mox
