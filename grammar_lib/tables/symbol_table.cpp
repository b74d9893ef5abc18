// Symbol tables: a table is a chain of symbol-table entries.
#include "grammar_lib/tables/symbol_table.h"

#include <utility>

#include "grammar_lib/compile/abort_guard.h"
#include "grammar_lib/channels/debug_channel.h"
#include "grammar_lib/tables/string_table.h"
#include "grammar_lib/tables/string_text.h"
#include "grammar_lib/trees/tree_access.h"
#include "grammar_lib/trees/tree_dump.h"
#include "grammar_lib/trees/tree_store.h"
#include "runtime/objects/int32.h"
#include "runtime/objects/static_data.h"

namespace mox {
namespace {

constinit StaticString kCorrupted(" Symbol table corrupted");

Ref<trees> failed_table;

bool IsEntry(const trees* e) { return !IsNullRef(e) && KindByte(e) == kKindTable; }

// The key's quoted text after a blank, when the key has text.
void TraceKeyText(int32_t key) {
  if (myLength(key) <= 0) return;
  sWriteC(' ');
  sWriteS(Quoted(key));
}

void TraceValue(const trees* value) {
  if (Debugging >= 3) {
    ShoTreDeep(value, 9, 0);
  } else {
    ShoTreDeep(value, 1, 99);
  }
}

}  // namespace

bool fnlxinto(int32_t key, Ref<trees> table, Ref<trees> value, int32_t level, __tree__* box) {
  TreeTraceLevel = Debugging;
  if (IsNullRef(box)) return false;
  PutBox(box, nullptr);
  bool duplicate = false;
  if (key == 0) {
    level = WrapAdd(level, 1);
  } else {
    int32_t code = level & 0xFFFFFF;  // the level as entries carry it
    for (const trees* e = table.get(); IsEntry(e) && NodeCode(e) == code; e = e->slots[1]) {
      if (e->value == key) {
        duplicate = true;
        break;
      }
    }
  }
  if (Debugging > 0) {
    sWriteText("*into:");
    ShoInt(key);
    if (myLength(key) > 0) {
      sWriteText(" '");
      sWriteS(StringText(key));
      sWriteC('\'');
    }
    sWriteC(',');
    sWriteI(level);
    if (duplicate) sWriteText(",=F");
    sWriteText(", ");
    TraceValue(value.get());
    sWriteLn();
  }
  if (duplicate) return false;
  Ref<trees> entry = nuTable(key, level, std::move(table), std::move(value));
  if (!entry) {
    MemoryFailed();
    return false;
  }
  if (Debugging > 2) ShoTable(entry.get());
  PutBox(box, std::move(entry));
  return true;
}

bool fnlxintoat(int32_t key, Ref<trees> table, Ref<trees> value, __tree__* box) {
  int32_t level = TreeIntOf(table.get());
  return fnlxinto(key, std::move(table), std::move(value), level, box);
}

bool fnlxintoat2(int32_t key, Ref<trees> table, Ref<trees> value, __tree__* box) {
  return fnlxintoat(key, std::move(table), std::move(value), box);
}

bool fnlxintonew(int32_t key, Ref<trees> table, Ref<trees> value, __tree__* box) {
  int32_t level = WrapAdd(TreeIntOf(table.get()), 1);
  return fnlxinto(key, std::move(table), std::move(value), level, box);
}

bool fnlxintolevel(int32_t key, Ref<trees> table, Ref<trees> value, int32_t level, __tree__* box) {
  return fnlxinto(key, std::move(table), std::move(value), level, box);
}

bool fnfrmlex(int32_t key, Ref<trees> table, __tree__* value_box, __int__* level_box) {
  if (IsNullRef(value_box) || IsNullRef(level_box)) return false;
  PutBox(value_box, nullptr);
  PutBox(level_box, 0);
  int32_t level = Debugging;
  if (level > 1) {
    sWriteText("*From:");
    sWriteI(key);
    TraceKeyText(key);
    sWriteC(',');
    if (level > 2) ShoTable(table.get());
  }
  const trees* found = nullptr;
  for (const trees* e = table.get(); !IsNullRef(e); e = e->slots[1]) {
    bool entry = IsEntry(e);
    if (!entry || level > 4) {  // a node of another kind is always shown
      sWriteLn();
      if (!entry) sWriteI(KindByte(e));
      sWriteText(" ##");
      sWriteI(NodeCode(e));
      sWriteC(',');
      sWriteI(e->value);
      TraceKeyText(e->value);
    }
    if (!entry) Abortit(kCorrupted.ref());
    if (e->value == key) {
      found = e;
      break;
    }
  }
  failed_table.Reset();
  if (found != nullptr) {
    PutBox(value_box, Ref<trees>::Retain(found->slots[0]));
    PutBox(level_box, NodeCode(found));
  }
  if (level > 1) {
    sWriteText(" =");
    if (found != nullptr) {
      sWriteI(NodeCode(found));
      sWriteText(", ");
      TraceValue(found->slots[0]);
    } else {
      sWriteC('F');
      if (key < 999 || level > 2) failed_table = std::move(table);
    }
    sWriteLn();
  }
  return found != nullptr;
}

bool fnfrmlexval(int32_t key, Ref<trees> table, __tree__* value_box) {
  __int__ level{kStackRecord};
  return fnfrmlex(key, std::move(table), value_box, &level);
}

bool fnfrmlexval2(int32_t key, Ref<trees> table, __tree__* value_box) {
  return fnfrmlexval(key, std::move(table), value_box);
}

bool fnnothere(int32_t key, Ref<trees> table) {
  if (Debugging > 1) sWriteText("*nothere:");
  int32_t own = TreeIntOf(table.get());
  __tree__ value{kStackRecord};
  __int__ level{kStackRecord};
  if (!fnfrmlex(key, std::move(table), &value, &level)) return true;
  return level.value != own;
}

bool fnixfrom(int32_t n, Ref<trees> table, __tree__* value_box, __int__* level_box, __int__* key_box) {
  if (Debugging >= 2) {
    sWriteText("*ixFrom:");
    sWriteI(n);
    sWriteC(',');
    if (Debugging >= 3) ShoTable(table.get());
  }
  const trees* e = n >= 0 ? table.get() : nullptr;
  for (int32_t i = 0; i < n && IsEntry(e); ++i) e = e->slots[1];
  bool ok = IsEntry(e) && !IsNullRef(value_box) && !IsNullRef(level_box) && !IsNullRef(key_box);
  if (ok) {
    PutBox(value_box, Ref<trees>::Retain(e->slots[0]));
    PutBox(level_box, NodeCode(e));
    PutBox(key_box, e->value);
  }
  if (Debugging > 1) {
    sWriteText(" =");
    if (ok) {
      sWriteI(NodeCode(e));
      sWriteC(':');
      sWriteI(e->value);
      TraceKeyText(e->value);
      sWriteC(' ');
      TraceValue(e->slots[0]);
    } else {
      sWriteC('F');
    }
    sWriteLn();
  }
  return ok;
}

bool fnopen(Ref<trees> table, __tree__* box) {
  bool ok = fnlxintoat(0, std::move(table), nullptr, box);
  LevelsShown = 1;
  if (Debugging > 0) {
    sWriteText("*open+");
    sWriteI(IsNullRef(box) ? 0 : TreeIntOf(box->value));
    sWriteC('*');
  }
  return ok;
}

trees* LastFailedTable() { return failed_table.get(); }

void ResetSymbolTableState() { failed_table.Reset(); }

}  // namespace mox
