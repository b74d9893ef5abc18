// Converters between trees and the by-reference boxes of generated code.
#include "grammar_lib/trees/tree_boxes.h"

#include <utility>

#include "grammar_lib/channels/debug_channel.h"
#include "grammar_lib/sets/set_ops.h"
#include "grammar_lib/sets/set_store.h"
#include "grammar_lib/trees/tree_access.h"
#include "grammar_lib/trees/tree_dump.h"
#include "grammar_lib/trees/tree_store.h"

namespace mox {

bool fninttree(int32_t v, __tree__* box) {
  if (IsNullRef(box)) return false;
  // nuTrInt gives null for 0, so a zero is stored as null, which fntreeint reads back as 0.
  PutBox(box, nuTrInt(v, kKindInt));
  return true;
}

bool fnbooltree(bool b, __tree__* box) {
  PutBox(box, b ? nuTrInt(1, kKindInt) : nullptr);
  return true;
}

bool fnstrtree(int32_t id, __tree__* box) {
  if (IsNullRef(box)) return false;
  PutBox(box, nuTrInt(id, kKindName));
  return true;
}

bool fnsettree(int32_t id, __tree__* box) {
  if (IsNullRef(box)) return false;
  // Clearing first means that an id of 0 or less leaves null, not the previous tree.
  PutBox(box, nullptr);
  if (id > 0) PutBox(box, nuTrInt(id, kKindSet));
  return true;
}

bool fntreetree(Ref<trees> t, __tree__* box) {
  if (IsNullRef(box)) return false;
  PutBox(box, std::move(t));
  return true;
}

bool fntreebool(Ref<trees> t, __bool__* box) {
  if (IsNullRef(box)) return false;
  // Reads the value field whatever the kind is, so a tree node counts as true when its arity is
  // above 0.
  PutBox(box, t && t->value > 0);
  return static_cast<bool>(t);
}

bool fntreeint(Ref<trees> t, __int__* box) {
  if (IsNullRef(box)) return false;
  PutBox(box, treeint(std::move(t)));
  return true;
}

// The value of a string leaf is its string id, so the int conversion serves here too.
bool fntreestr(Ref<trees> t, __int__* box) { return fntreeint(std::move(t), box); }

bool fnintbox(int32_t v, __int__* box) {
  if (IsNullRef(box)) return false;
  PutBox(box, v);
  return true;
}

bool fnboolbox(bool v, __bool__* box) {
  if (IsNullRef(box)) return false;
  PutBox(box, v);
  return true;
}

bool fntreeset(Ref<trees> t, __int__* box) {
  if (IsNullRef(box)) return false;
  bool traced = Debugging > 4;
  if (traced) {
    sWriteText("*treeset:");
    ShoTreDeep(t.get(), 1, 99);
  }
  // Borrows t, because its kind is still needed below.
  int32_t id = TreeIntOf(t.get());
  // The box is filled even when the answer turns out false. A tree node whose attribute is the set
  // leaf 7 stores 7 but answers false, since only the kind of t itself counts.
  PutBox(box, id);
  int32_t kind = KindOf(t.get());
  // Null stands for the empty set and passes with id 0. An int leaf is accepted as well, but its
  // value must not exceed the number of set cells in use.
  bool ok = !t || ((kind == kKindSet || kind == kKindInt) && id >= 0 && id <= SetCellsInUse());
  if (traced && ok) {
    sWriteC('=');
    ShoSett(id);
  }
  return ok;
}

bool fntreetable(Ref<trees> t, __tree__* box) {
  if (IsNullRef(box)) return false;
  // Cleared before the kind test, so a tree of another kind leaves null in the box and not a stale
  // table.
  PutBox(box, nullptr);
  if (!t) return true;
  if (KindOf(t.get()) != kKindTable) return false;
  PutBox(box, std::move(t));
  return true;
}

}  // namespace mox
