// Tree dumps on the debug channel.
#include "grammar_lib/trees/tree_dump.h"

#include <algorithm>
#include <climits>
#include <string>

#include "grammar_lib/channels/debug_channel.h"
#include "grammar_lib/trees/dump_slots.h"
#include "grammar_lib/trees/dump_trim.h"
#include "grammar_lib/trees/node_names.h"
#include "grammar_lib/sets/set_ops.h"
#include "grammar_lib/tables/string_table.h"
#include "grammar_lib/tables/string_text.h"

namespace mox {
namespace {

// Depths from here on show first children and older entries briefly.
constexpr int32_t kBriefDepth = 7777;
// Widths from here on keep the node on the current line.
constexpr int32_t kSameLine = 60;
// Widths up to here count as indented for older table entries.
constexpr int32_t kTableWidth = 888;

Ref<trees> last_shown;

void Dump(const trees* t, int32_t d, int32_t w);

void NewIndentedLine(int32_t w) {
  sWriteLn();
  for (int32_t k = 0; k < w; ++k) {
    sWriteC('.');
    if (w < 32 && k < 20) sWriteC(' ');
  }
}

void DumpTreeNode(const trees* t, int32_t d, int32_t w, bool compared) {
  SpellNodeName(0, NodeCode(t));
  if (compared) sWriteC('`');
  sWriteC(' ');
  int32_t arity = std::clamp(t->value, 0, kNodeSlots - 1);
  int32_t trimmed = TrimmedChild(NodeCode(t), t->serial);
  for (int32_t i = 1; i <= arity; ++i) {
    if (i > 1) sWriteC(' ');
    int32_t depth = d;
    int32_t width = w + 1;
    if (d >= kBriefDepth) {
      depth = i == 1 ? 0 : 1001;
      if (i == 1) width = 99;
    } else if (d != 0 && i == trimmed) {
      depth = 1;
    }
    Dump(t->slots[i], depth, width);
  }
  sWriteC('>');
  if (!IsNullRef(t->slots[0])) {
    sWriteC('%');
    Dump(t->slots[0], 1, 99);
  }
}

// A symbol-table entry: the older entries first, then this one's level, key
// and value on a line of their own.
void DumpEntry(const trees* t, int32_t d, int32_t w, bool compared) {
  if ((w >= 1 && w <= kTableWidth && Debugging < 5) || d >= kBriefDepth) {
    Dump(t->slots[1], 0, 99);
  } else {
    Dump(t->slots[1], w <= 0 && Debugging >= 2 ? std::max(d, 9) : d, 999);
  }
  sWriteLn();
  if (compared) sWriteC('`');
  if (LevelsShown != 0) ShoInt(NodeCode(t));
  sWriteC(':');
  int32_t key = t->value;
  bool has_text = myLength(key) > 0;
  if (has_text) sWriteS(Quoted(key));
  if (Debugging >= 3 || !has_text) ShoInt(key);
  sWriteC(' ');
  if (Debugging > 2) {
    int32_t width = w + 1 > kTableWidth ? 1 : w + 1;
    Dump(t->slots[0], Debugging > 4 ? d : std::min(d, 9), width);
  } else {
    Dump(t->slots[0], 1, 99);
  }
}

void DumpPacked(const trees* t, int32_t d, int32_t w, bool compared) {
  sWriteC('@');
  if (compared) sWriteC('`');
  ShoInt(t->value);
  for (int32_t i = 1; i <= 5; ++i) {
    sWriteC('/');
    Dump(t->slots[i], d, w + 1);
  }
}

void DumpBadKind(int32_t byte) {
  sWriteI(byte);
  sWriteText("HUH?>");
  sWriteLn();
  sWriteText(std::string(49, '='));
  sWriteLn();
}

// The content after "<" of a node not yet being dumped; true when the kind
// wrote its own ending.
bool DumpContent(const trees* t, int32_t byte, int32_t d, int32_t w) {
  int32_t kind = byte & ~kCompareMark;
  bool compared = (byte & kCompareMark) != 0;
  switch (kind) {
    case kKindNone:
      sWriteC('?');
      return false;
    case kKindInt:
      sWriteI(t->value);
      return false;
    case kKindBool:
      sWriteC(t->value > 0 ? 'T' : 'F');
      return false;
    case kKindName:
      sWriteI(t->value);
      if (myLength(t->value) > 0) {
        sWriteC('=');
        sWriteS(Quoted(t->value));
      }
      return false;
    case kKindSet:
      if (w > 0) {
        myShoSet(t->value, 7);
      } else {
        ShoSett(t->value);
      }
      return false;
    case kKindTree:
      DumpTreeNode(t, d, w, compared);
      return true;
    case kKindTable:
      DumpEntry(t, d, w, compared);
      return true;
    case kKindPacked:
      DumpPacked(t, d, w, compared);
      return false;
    default:
      DumpBadKind(kind);
      return true;
  }
}

// The dump proper (w >= 0). The dump mark in the kind byte tells a node that
// is already being dumped higher up (a cycle). Setting it changes only the
// transient mark bits, which the dump puts back, so the node is unchanged
// when the dump is over.
void Dump(const trees* ct, int32_t d, int32_t w) {
  if (!IsNullRef(ct) && ShowSlotLabels(ct)) return;
  if (w < kSameLine) NewIndentedLine(w);
  if (IsNullRef(ct)) {
    sWriteText("<>");
    return;
  }
  auto* t = const_cast<trees*>(ct);
  sWriteI(TreeNumber(t->serial));
  sWriteC('<');
  int32_t byte = KindByte(t);
  if ((byte & kDumpMark) != 0) {
    sWriteText("..#>");
    return;
  }
  SetKindByte(t, byte | kDumpMark);
  if (d > INT_MIN) --d;
  bool own_end = false;
  if (d < 0) {
    sWriteText("..");
  } else {
    own_end = DumpContent(t, byte, d, w);
  }
  if (!own_end) sWriteC('>');
  SetKindByte(t, byte);
}

}  // namespace

int32_t LevelsShown = 0;

void ShoTreDeep(const trees* t, int32_t depth, int32_t width) {
  if (Debugging < 0) return;
  // A negative width is a mark of the caller's that the dump carries along
  // without showing it: the dump looks the same as with -width - 1.
  Dump(t, depth, width < 0 ? ~width : width);
}

void ShoTree(const trees* t) {
  sWriteC(' ');
  if (Debugging >= 5) {
    ShoTreDeep(t, 999, 0);
  } else if (Debugging < 2) {
    ShoTreDeep(t, 2, 99);
  } else {
    ShoTreDeep(t, 9, 0);
  }
  sWriteC(',');
}

void ShoTable(trees* table) {
  sWriteC(' ');
  if (table == last_shown.get()) {
    ShoTreDeep(table, 1, 99);
  } else if (Debugging > 4) {
    ShoTreDeep(table, 999, 0);
  } else if (Debugging > 1) {
    ShoTreDeep(table, 3, 0);
  }
  sWriteC(';');
  last_shown = Ref<trees>::Retain(table);
}

void ResetDumpState() {
  last_shown.Reset();
  LevelsShown = 0;
  ClearDumpSlots();
  ClearTrimList();
}

}  // namespace mox
