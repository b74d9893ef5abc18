// The check of a node read back from a library file.
#include "grammar_lib/trees/tree_valid.h"

#include <cstdint>

#include "grammar_lib/trees/tree_store.h"
#include "runtime/objects/int32.h"
#include "runtime/trace/failure_report.h"

namespace mox {
namespace {

// The first reason p is malformed, or 0.
int32_t Malformed(const trees* p) {
  if ((reinterpret_cast<uintptr_t>(p) & 3) != 0) return 11;
  int32_t kind = KindByte(p) & ~(kCompareMark | kDumpMark);
  if (kind == 0) return 1;
  if (kind > 7) return 2;
  if (!TreeSerialTestOff && (p->serial & 0x7FFFFFFF) > NodeCounter()) return 9;
  if (kind < kKindTree && NodeCode(p) != 0) return 3;
  if (kind == kKindTree && (NodeCode(p) & ~0xFF) != 0) return 14;
  if (kind == kKindTree && (p->value < 0 || p->value > 8)) return 15;
  return 0;
}

}  // namespace

bool TreeSerialTestOff = false;

Ref<trees> validtree(Ref<trees> p) {
  if (p && Malformed(p.get()) != 0) ThrowErr(FourCC("TrNG"));
  return p;
}

}  // namespace mox
