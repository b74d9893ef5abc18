// Packed attributes.
#include "grammar_lib/trees/packed_attrs.h"

#include <utility>

#include "grammar_lib/channels/debug_channel.h"
#include "grammar_lib/trees/tree_boxes.h"
#include "grammar_lib/trees/tree_dump.h"
#include "grammar_lib/trees/tree_store.h"

namespace mox {
namespace {

Ref<trees> Slot(const trees* t, int32_t i) { return Ref<trees>::Retain(t->slots[i]); }

}  // namespace

bool fnpackattributes(Ref<trees> table, int32_t defined, int32_t updated, int32_t codes, Ref<trees> list,
                      int32_t count, __tree__* box) {
  if (IsNullRef(box)) return false;
  // Set ids of 0 or less become null children, so an empty set costs no leaf.
  Ref<trees> node = build(0, nullptr, std::move(table), fnmakesettree(defined), fnmakesettree(updated),
                          fnmakesettree(codes), std::move(list), nullptr, nullptr, nullptr, 5);
  // build makes only tree nodes, so the kind is changed afterwards, and the arity 5 gives way to
  // the count.
  SetKindByte(node.get(), kKindPacked);
  node->value = count;
  if (Debugging > 2) {
    sWriteText("*packa:");
    ShoTable(node.get());
    sWriteLn();
  }
  PutBox(box, std::move(node));
  return true;
}

bool fnunpackatts(Ref<trees> p, __tree__* table, __int__* defined, __int__* updated, __int__* codes,
                  __tree__* list, __int__* count) {
  if (Debugging > 2) {
    int32_t level = Debugging;
    // At levels 3 to 5 the table is dumped as at level 2, which keeps it short; the caller's level
    // is put back right after.
    if (level < 6) Debugging = 2;
    sWriteText("*unpka:");
    ShoTable(p.get());
    Debugging = level;
    sWriteLn();
  }
  // Tested before the first PutBox, so a refusal leaves the boxes as they were.
  if (IsNullRef(list) || IsNullRef(count) || KindOf(p.get()) != kKindPacked) return false;
  PutBox(count, p->value);
  PutBox(list, Slot(p.get(), 5));
  bool ok = fntreetable(Slot(p.get(), 1), table);
  // The call stands before "&& ok" so that it still runs, and fills its box, after an earlier
  // conversion has failed.
  ok = fntreeset(Slot(p.get(), 2), defined) && ok;
  ok = fntreeset(Slot(p.get(), 3), updated) && ok;
  ok = fntreeset(Slot(p.get(), 4), codes) && ok;
  return ok;
}

}  // namespace mox
