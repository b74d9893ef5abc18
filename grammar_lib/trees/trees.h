// The tree node: the one record every data structure of a compile is built
// from (rule trees, types, symbol-table entries, packed attributes, and the
// shared leaves that carry ints, string ids and set ids).
#pragma once

#include <bit>
#include <cstdint>

#include "runtime/objects/class_registry.h"
#include "runtime/objects/object.h"
#include "runtime/objects/ref.h"

namespace mox {

constexpr int32_t kTreesCode = 58;
extern const ClassBlock kTreesClassBlock;

// The kind in bits 0-2 of a node's kind byte.
enum NodeKind : int32_t {
  kKindNone = 0,   // "nono": not a valid node; null reads as kind 0
  kKindInt = 1,    // "intt": int leaf (true is the leaf of 1, false is null)
  kKindBool = 2,   // "bool": bool leaf (read, never made by the makers)
  kKindName = 3,   // "snam": string leaf (a string-table id)
  kKindSet = 4,    // "seti": set leaf (a set-store id)
  kKindTree = 5,   // "wood": node code, attribute and up to eight children
  kKindTable = 6,  // "symt": symbol-table entry; its node code is its level
  kKindPacked = 7, // "pkat": packed attributes
};

// Marks in the kind byte, set only while a comparison or a dump visits the node.
constexpr int32_t kCompareMark = 0x10;
constexpr int32_t kDumpMark = 0x20;

// The distance in bytes from a node's handle to its mark word in the node
// layout of generated programs (the object header and the class link come
// first): 0 until the compile driver sets kTreeDataOffset for the run. The
// library reset keeps it, as it keeps the driver's other settings.
constexpr int32_t kTreeDataOffset = 20;
extern int32_t TreeDataOffset;

constexpr int32_t kNodeSlots = 9;  // slot 0 (attribute, value or bucket link) and children 1..8

// Class code 58, 14 data words: the two words of every class object, then the
// node words w0..w11. Slot 0 of a leaf links the next leaf of its hash bucket
// and holds no reference; every other slot owns the reference it holds.
class trees : public BaseObject {
 public:
  trees();
  ~trees() override;

  int32_t mark = 0;    // w0: the kind byte and the 24-bit node code
  int32_t value = 0;   // w1: leaf value, arity (kind 5), key (kind 6), int (kind 7)
  int32_t serial = 0;  // w2: from the node counter (bits 31 and 30 belong to package export)
  trees* slots[kNodeSlots] = {};  // w3..w11
};

// The w0 word of kind and code: the kind byte is the first byte in memory.
constexpr int32_t MakeMark(int32_t kind, int32_t code) {
  if constexpr (std::endian::native == std::endian::little) {
    return static_cast<int32_t>(static_cast<uint32_t>(code) << 8 | (static_cast<uint32_t>(kind) & 0xFF));
  } else {
    return static_cast<int32_t>((static_cast<uint32_t>(kind) & 0xFF) << 24 |
                                (static_cast<uint32_t>(code) & 0xFFFFFF));
  }
}

// The store's own accessors; they borrow the node. 0 for null.
inline int32_t KindByte(const trees* t) {
  if (IsNullRef(t)) return 0;
  auto word = static_cast<uint32_t>(t->mark);
  if constexpr (std::endian::native == std::endian::little) {
    return static_cast<int32_t>(word & 0xFF);
  } else {
    return static_cast<int32_t>(word >> 24);
  }
}
inline int32_t NodeCode(const trees* t) {
  if (IsNullRef(t)) return 0;
  auto word = static_cast<uint32_t>(t->mark);
  if constexpr (std::endian::native == std::endian::little) {
    return static_cast<int32_t>(word >> 8);
  } else {
    return static_cast<int32_t>(word & 0xFFFFFF);
  }
}
inline int32_t KindOf(const trees* t) { return KindByte(t) & 7; }
void SetKindByte(trees* t, int32_t byte);  // nothing for null

// The short node number traces show: (serial & 0x7FF) + 1000.
int32_t TreeNumber(int32_t serial);

}  // namespace mox
