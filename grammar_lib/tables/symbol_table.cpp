// Symbol tables: a table is a chain of symbol-table entries.
#include "grammar_lib/tables/symbol_table.h"

#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

#include "grammar_lib/compile/abort_guard.h"
#include "grammar_lib/channels/debug_channel.h"
#include "grammar_lib/tables/string_table.h"
#include "grammar_lib/tables/string_text.h"
#include "grammar_lib/trees/tree_access.h"
#include "grammar_lib/trees/tree_dump.h"
#include "grammar_lib/trees/table_entry_hook.h"
#include "grammar_lib/trees/tree_store.h"
#include "runtime/objects/int32.h"
#include "runtime/objects/static_data.h"

namespace mox {
namespace {

constinit StaticString kCorrupted(" Symbol table corrupted");

Ref<trees> failed_table;

bool IsEntry(const trees* e) { return !IsNullRef(e) && KindByte(e) == kKindTable; }

// An index beside one chain: its entries from the oldest (depth 0) up to the
// newest table looked up, each entry's depth, per key the depths of its
// entries (ascending), and per depth where its run of entries of one level
// starts. A lookup in a table on the chain (the newest or an older one) reads
// the index; a table that is not on it walks down to where it joins the
// chain, and the index is cut there and grown by the walked entries. The
// chain stays the truth: an entry that is dropped or relinked cuts the index
// below it (the hook of table_entry_hook.h), and a chain that ends in a node
// of another kind is left to the walk, which reports it.
class ChainIndex {
 public:
  // The depth of the table's newest entry, or -1 when the index cannot answer for it.
  int32_t Locate(const trees* table) {
    if (!IsEntry(table)) return -1;
    if (auto it = depth_.find(table); it != depth_.end()) return it->second;
    walked_.clear();
    const trees* e = table;
    for (; IsEntry(e) && !depth_.contains(e); e = e->slots[1]) walked_.push_back(e);
    if (IsEntry(e)) {
      CutTo(depth_.at(e) + 1);
    } else {
      CutTo(0);
      end_ = e;
    }
    for (auto it = walked_.rbegin(); it != walked_.rend(); ++it) Push(*it);
    return depth_.at(table);
  }

  // The depth of the newest entry with the key at or below depth d, or -1.
  int32_t Newest(int32_t key, int32_t d) const {
    auto it = keys_.find(key);
    if (it == keys_.end()) return -1;
    const std::vector<int32_t>& depths = it->second;
    auto at = std::upper_bound(depths.begin(), depths.end(), d);
    return at == depths.begin() ? -1 : *(at - 1);
  }

  // True when the chain below the oldest entry is empty (no node of another kind).
  bool EndsClean() const { return IsNullRef(end_); }

  // The depth where the run of entries of one level that holds depth d starts.
  int32_t RunStart(int32_t d) const { return run_start_[static_cast<size_t>(d)]; }

  const trees* At(int32_t d) const { return entries_[static_cast<size_t>(d)]; }

  // Forgets the entry and every newer one.
  void Forget(const trees* entry) {
    if (auto it = depth_.find(entry); it != depth_.end()) CutTo(it->second);
  }

  void Clear() { CutTo(0); }

 private:
  void Push(const trees* e) {
    auto d = static_cast<int32_t>(entries_.size());
    bool same_run = d > 0 && NodeCode(entries_.back()) == NodeCode(e);
    run_start_.push_back(same_run ? run_start_.back() : d);
    entries_.push_back(e);
    entry_keys_.push_back(e->value);
    depth_.emplace(e, d);
    keys_[e->value].push_back(d);
  }

  // Keeps depths 0..n-1.
  void CutTo(size_t n) {
    while (entries_.size() > n) {
      depth_.erase(entries_.back());
      auto it = keys_.find(entry_keys_.back());
      it->second.pop_back();
      if (it->second.empty()) keys_.erase(it);
      entries_.pop_back();
      entry_keys_.pop_back();
      run_start_.pop_back();
    }
    if (n == 0) end_ = nullptr;
  }

  std::vector<const trees*> entries_;
  std::vector<int32_t> entry_keys_;  // the key each entry had when it was indexed
  std::vector<int32_t> run_start_;
  std::unordered_map<const trees*, int32_t> depth_;
  std::unordered_map<int32_t, std::vector<int32_t>> keys_;
  const trees* end_ = nullptr;
  std::vector<const trees*> walked_;
};

ChainIndex& Index() {
  static ChainIndex* index = [] {
    SetTableEntryHook([](const trees* entry) { Index().Forget(entry); });
    return new ChainIndex;
  }();
  return *index;
}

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

// The walk of a lookup, entry by entry: every entry shown from trace level 5
// on, a node of another kind always, and the compile ends there.
const trees* WalkFor(int32_t key, const trees* table, int32_t level) {
  const trees* found = nullptr;
  for (const trees* e = table; !IsNullRef(e); e = e->slots[1]) {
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
  return found;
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
    ChainIndex& index = Index();
    if (int32_t d = index.Locate(table.get()); d >= 0) {
      // The leading run of that level is depths RunStart(d)..d.
      duplicate = NodeCode(index.At(d)) == code && index.Newest(key, d) >= index.RunStart(d);
    } else {
      for (const trees* e = table.get(); IsEntry(e) && NodeCode(e) == code; e = e->slots[1]) {
        if (e->value == key) {
          duplicate = true;
          break;
        }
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
  ChainIndex& index = Index();
  int32_t d = level > 4 ? -1 : index.Locate(table.get());
  int32_t at = d >= 0 ? index.Newest(key, d) : -1;
  if (at >= 0) {
    found = index.At(at);
  } else if (d < 0 || !index.EndsClean()) {  // else the chain is all entries and none has the key
    found = WalkFor(key, table.get(), level);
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

void ResetSymbolTableState() {
  failed_table.Reset();
  Index().Clear();
}

}  // namespace mox
