// Importing a package in the text form: every record made as a node first,
// then the links to leaves and table entries put in, then the stand-ins
// cleaned away.
#include "grammar_lib/packages/package_import.h"

#include <vector>

#include "grammar_lib/channels/channel_open.h"
#include "grammar_lib/channels/debug_channel.h"
#include "grammar_lib/channels/input_text.h"
#include "grammar_lib/channels/io_channels.h"
#include "grammar_lib/compile/abort_guard.h"
#include "grammar_lib/compile/library_file.h"
#include "grammar_lib/compile/status_hook.h"
#include "grammar_lib/packages/library_packages.h"
#include "grammar_lib/sets/set_store.h"
#include "grammar_lib/tables/string_table.h"
#include "grammar_lib/tables/string_text.h"
#include "grammar_lib/trees/tree_dump.h"
#include "grammar_lib/trees/tree_store.h"
#include "runtime/format/form_int.h"
#include "runtime/format/log_line.h"
#include "runtime/text/strings.h"

namespace mox {
namespace {

// Highest record count the head may announce; a larger one aborts before the node array is
// allocated.
constexpr int32_t kMaxRecords = 399999;
constexpr int32_t kFirstStringId = 30;

bool IsDigit(int32_t c) { return c >= '0' && c <= '9'; }
bool AtEnd(int32_t c) { return c == kEndChar || c == 0; }

// The character that ends the word stays unread, so the caller still sees a line feed and can stop
// at it.
void SkipWord(int32_t channel) {
  for (int32_t c = PeekInChar(channel); !AtEnd(c) && c > ' ' && c <= 127; c = PeekInChar(channel)) {
    ReadInChar(channel);
  }
}

// A node read as a leaf or a table entry: a stand-in whose slot 8 holds the
// real object.
bool IsStandIn(const trees* t) {
  int32_t kind = KindOf(t);
  return (kind >= kKindInt && kind <= kKindSet) || kind == kKindTable;
}

// Drops the reference a slot holds.
void Drop(trees*& slot) {
  // Adopt takes over the slot's reference without adding one. It is released on return, when the
  // slot is already null.
  Ref<trees> gone = Ref<trees>::Adopt(slot);
  slot = nullptr;
}

// Puts node r of the array into the slot (0 or out of range: empty).
void SetSlot(trees* t, int32_t slot, const std::vector<Ref<trees>>& nodes, int32_t r) {
  // Share and Leak give the slot a reference of its own; the array keeps its own as well.
  Drop(t->slots[slot]);
  t->slots[slot] = r >= 1 && static_cast<size_t>(r) < nodes.size() ? nodes[static_cast<size_t>(r)].Share().Leak()
                                                                    : nullptr;
}

// The slot's stand-in replaced by the real object it holds.
void Link(trees*& slot) {
  if (slot == nullptr || !IsStandIn(slot)) return;
  Ref<trees> stand_in = Ref<trees>::Adopt(slot);
  slot = Ref<trees>::Retain(stand_in->slots[8]).Leak();
}

// The records after the head: the nodes' fields, the root's number; false
// when a reader error was left pending (the import ends at once).
bool ReadRecords(std::vector<Ref<trees>>& nodes, int32_t count, int32_t* root) {
  // Declared outside the loop so that an abort at the poll can report the kind of the record
  // before.
  int32_t kind = 0;
  for (int32_t i = 1; i <= count; ++i) {
    if (i % 16 == 0) {
      CalledOften();
      if (DeferAbort != 0) {
        Str* pending = PendingAbortMessage();
        AbortInt(pending ? Ref<Str>::Retain(pending) : nullptr, i, kind);
        return false;
      }
    }
    // Shows the blocks of 1024 still to come: with 5000 records, record 1024 shows 3.
    if (i % 1024 == 0 && StatusWindowShown()) StatusLine(CatNum(MakeStr("Read Libry ", 0, 0), (count - i) / 1024, nullptr));
    int32_t r = Skip2Int(kLibraryChannel, 1);
    // A negative number is the end line. Input that stops early reads as 0 instead and aborts
    // below as inconsistent.
    if (r < 0) break;
    if (r > count) {
      AbortInt(MakeStr("Oversize node in Library file", 0, 0), i, r);
      return false;
    }
    trees* node = r == 0 ? nullptr : nodes[static_cast<size_t>(r)].get();
    if (node == nullptr) {
      AbortInt(MakeStr("Inconsistent Library file", 0, 0), i, r);
      return false;
    }
    // The export walks from the root down, so the first record read is the root.
    if (*root == 0) *root = r;
    kind = Skip2Int(kLibraryChannel, 0);
    // Masking the sign bit turns -1 into 0x7FFFFFFF, so small negative kinds fail this test too.
    if ((kind & 0x7FFFFFFF) > kKindPacked) {
      AbortInt(MakeStr("Bad node in Library file", 0, 0), i, kind);
      return false;
    }
    kind &= 7;
    for (trees*& slot : node->slots) Drop(slot);  // a record read twice: its last reading holds
    if (kind == kKindSet) {
      int32_t set = 0;
      for (;;) {
        int32_t c = PeekInChar(kLibraryChannel);
        // Blanks are taken here so that the line end is noticed after the last element; Skip2Int
        // would return 0 there and 0 would join the set.
        while (c == ' ') {
          ReadInChar(kLibraryChannel);
          c = PeekInChar(kLibraryChannel);
        }
        if (EndLn(kLibraryChannel) != 0) break;
        set = myaddset(Skip2Int(kLibraryChannel, 0), set);
      }
      node->mark = MakeMark(kKindSet, 0);
      node->value = set;
      node->slots[8] = nuTrInt(set, kKindSet).Leak();
    } else if (kind <= kKindName) {
      int32_t v = Skip2Int(kLibraryChannel, 0);
      if (kind == kKindName) {
        // The text decides: its id in the present string table replaces the number from the file,
        // which stays only when no text was found.
        int32_t id = ImportString(kLibraryChannel, -1);
        if (id > 0) v = id;
      }
      if (kind == kKindNone) kind = kKindInt;
      node->mark = MakeMark(kind, 0);
      node->value = v;
      node->slots[8] = nuTrInt(v, kind).Leak();
    } else if (kind == kKindTable) {
      int32_t key = Skip2Int(kLibraryChannel, 0);
      int32_t id = ImportString(kLibraryChannel, 1);
      // A key written with '?' yields id 0 and keeps its number from the file.
      if (id >= kFirstStringId) key = id;
      int32_t level = Skip2Int(kLibraryChannel, 0);
      SetSlot(node, 0, nodes, Skip2Int(kLibraryChannel, 0));
      SetSlot(node, 1, nodes, Skip2Int(kLibraryChannel, 0));
      node->slots[8] = nuTable(key, level, Ref<trees>::Retain(node->slots[1]), Ref<trees>::Retain(node->slots[0])).Leak();
      node->mark = MakeMark(kKindTable, level);
      node->value = key;
    } else {
      int32_t code = Skip2Int(kLibraryChannel, 0);
      int32_t w1 = Skip2Int(kLibraryChannel, 0);
      // A packed node always lists all its slots; otherwise the value is the last slot's index, so
      // 2 means three numbers follow.
      int32_t last = kind == kKindPacked ? kNodeSlots - 1 : w1;
      if (last < 0 || last >= kNodeSlots) {
        AbortInt(MakeStr("Bad node in Library file", 0, 0), i, w1);
        return false;
      }
      node->mark = MakeMark(kind, code);
      node->value = w1;
      // These numbers may name records not read yet, which works because every node was created
      // beforehand.
      for (int32_t k = 0; k <= last; ++k) SetSlot(node, k, nodes, Skip2Int(kLibraryChannel, 0));
    }
  }
  return true;
}

}  // namespace

int32_t Skip2Int(int32_t channel, int32_t cross) {
  for (;;) {
    int32_t c = PeekInChar(channel);
    if (AtEnd(c)) return 0;
    if (c == '\n') {
      if (Debugging > 0) sWriteC('/');
      // The line feed stays unread, so further fields asked of a short record also come back as 0.
      if (cross == 0) return 0;
      ReadInChar(channel);
    } else if (c <= ' ' || c > 127) {
      ReadInChar(channel);
    } else if (c == '-' || c == '.' || c == '/' || IsDigit(c)) {
      if (c != '-') ReadInChar(channel);  // a number start is always taken ('-' by ReadInt)
      if (c == '.' && !IsDigit(PeekInChar(channel))) {
        SkipWord(channel);  // a '.' before no digit is a word
        continue;
      }
      int32_t value = 0;
      if (c == '-') {
        value = ReadInt(channel);
      } else {
        // Unsigned arithmetic makes an overlong number wrap instead of overflowing. A leading '.'
        // or '/' adds nothing: ".5" gives 5.
        uint32_t digits = IsDigit(c) ? static_cast<uint32_t>(c - '0') : 0u;
        while (IsDigit(PeekInChar(channel))) digits = digits * 10u + static_cast<uint32_t>(ReadInChar(channel) - '0');
        value = static_cast<int32_t>(digits);
      }
      if (Debugging > 0) {
        sWriteText(" #");
        sWriteI(value);
      }
      return value;
    } else if (c >= '!' && c <= ',') {
      if (Debugging > 0) sWriteC('!');
      while (EndLn(channel) == 0) ReadInChar(channel);
    } else {
      SkipWord(channel);
    }
  }
}

int32_t ImportString(int32_t channel, int32_t mode) {
  if (!fninitbl()) return 0;
  for (;;) {
    if (EndLn(channel) != 0) return 0;
    if (PeekInChar(channel) != ' ') break;
    ReadInChar(channel);
  }
  bool any = false;
  while (EndLn(channel) == 0) {
    int32_t c = PeekInChar(channel);
    // Mode 1 leaves the blank unread, so the numbers after a table key can still be read from the
    // same line.
    if (c < ' ' || c > 127 || (mode == 1 && c == ' ')) break;
    ReadInChar(channel);
    if (mode == 1 && c == '?') return 0;
    bool word = IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
    // The change to mode 0 lasts: "ab-c" is looked up in category 0 although it starts as a word.
    if (mode == -1 && !word) mode = 0;
    if (!fnaddtbl(c)) return 0;
    any = true;
  }
  if (!any) return 0;
  __int__ id{kStackRecord};
  if (!fnstrindex(0, mode != 0 ? 1 : 0, &id)) return 0;
  if (Debugging > 0) SpellIt(id.value, 0);
  return id.value;
}

int32_t fngetlibpkg(int32_t name, int32_t number, __tree__* box) {
  if (BinaryLibrary != 0) {
    // The binary library is not built: only a replacement reads it.
    if (AltImpExp && (AltImpExp->Capabilities() & kAltBinImport) != 0) return AltImpExp->BinImport(name, number, box);
    LogLine("-getlibpkg ").Int(number).Text(" no binary library").Write();
    return 0;
  }
  // The replacement's answer is final, with no fallback to the reader below, unlike fnexportree.
  if (AltImpExp && (AltImpExp->Capabilities() & kAltTextImport) != 0) return AltImpExp->TextImport(name, box);
  if (box == nullptr) return 0;
  if (myFileOpen(kLibraryChannel, MakeStr("Library file..", 0, 0)) != kLibraryChannel) return 0;
  if (Debugging > 0) sWriteText("+importree: ");
  int32_t count = Skip2Int(kLibraryChannel, 1);
  if (count > kMaxRecords) {
    myFileClose(kLibraryChannel);
    return AbortInt(MakeStr("Invalid Library file", 0, 0), -1, count);
  }
  std::vector<Ref<trees>> nodes;
  bool made = count >= 1;
  if (made) {
    // Index 0 stays null, so record numbers index the array directly and 0 can mean an empty slot.
    nodes.resize(static_cast<size_t>(count) + 3);
    int32_t level = Debugging;
    Debugging = 0;
    for (int32_t i = 1; i <= count && made; ++i) {
      nodes[static_cast<size_t>(i)] =
          nuTrees(kKindTree, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0);
      made = static_cast<bool>(nodes[static_cast<size_t>(i)]);
    }
    Debugging = level;
  }
  if (!made) {
    myFileClose(kLibraryChannel);
    return 0;
  }
  int32_t root = 0;
  bool read = ReadRecords(nodes, count, &root);
  myFileClose(kLibraryChannel);
  if (!read) return 0;
  // Links: every slot that holds a stand-in gets the real leaf or entry.
  for (int32_t n = count; n >= 1; --n) {
    trees* node = nodes[static_cast<size_t>(n)].get();
    int32_t kind = KindOf(node);
    if (kind < kKindTree) continue;
    int32_t last = kind == kKindTable ? 1 : kNodeSlots - 1;
    for (int32_t k = last; k >= 0; --k) Link(node->slots[k]);
    if (kind == kKindTable && node->slots[8] != nullptr) {
      // The real entry took its own references to slots 0 and 1 when it was made, before any
      // linking, so they are replaced separately.
      Link(node->slots[8]->slots[0]);
      Link(node->slots[8]->slots[1]);
    }
  }
  Ref<trees> result = root == 0 ? nullptr : nodes[static_cast<size_t>(root)].Share();
  // Has to happen before the cleanup below, which drops slot 8.
  if (result && IsStandIn(result.get())) result = Ref<trees>::Retain(result->slots[8]);
  // The stand-ins become empty nodes and let their real objects go.
  for (int32_t n = count; n >= 1; --n) {
    trees* node = nodes[static_cast<size_t>(n)].get();
    if (!IsStandIn(node)) continue;
    for (trees*& slot : node->slots) Drop(slot);
    node->mark = MakeMark(kKindTree, 0);
    node->value = 1;
  }
  nodes.clear();
  LevelsShown = 1;
  if (Debugging > 0) {
    sWriteText("*importree: ");
    sWriteI(count);
    if (result) {
      ShoTreDeep(result.get(), 999, 0);
    } else {
      sWriteText("<>");
    }
  }
  LogLine("-getlibpkg ").Int(count).Write();
  // When the end line comes before any record, the box receives null and the import still answers
  // 1.
  PutBox(box, std::move(result));
  return 1;
}

int32_t fnimportree(int32_t n, __tree__* box) {
  (void)box;
  // Numbers up to the bound are turned down without a log line.
  if (n <= 20000000) return 0;
  // The binary library keeps no package directory yet: there is nothing to import.
  LogLine("-importree ").Int(n).Text(" false").Write();
  return 0;
}

int32_t fncleanlibstart() { return 0; }

}  // namespace mox
