#include "compiler/scanner_gen/transition_displays.h"

#include <algorithm>
#include <utility>

#include "compiler/kit/companion.h"
#include "compiler/kit/frame.h"
#include "compiler/scanner_gen/set_positions.h"
#include "compiler/scanner_gen/traced_reads.h"
#include "compiler/scanner_gen/tranlist/action_catalogue.h"
#include "grammar_lib/compile/abort_guard.h"
#include "grammar_lib/tables/image_array.h"
#include "grammar_lib/channels/output_channel.h"
#include "grammar_lib/channels/output_writers.h"
#include "grammar_lib/sets/set_ops.h"
#include "grammar_lib/tables/trans_tables.h"
#include "runtime/objects/int32.h"
#include "runtime/objects/static_data.h"

namespace mox::scanner_gen {
namespace {

constexpr int32_t kFirstCell = kLayoutScannerTables;
constexpr int32_t kEmptyCell = -1;
constexpr int32_t kFill = -1;          // ntShoTraNum's value for a fill
constexpr int32_t kUnit = 4096;        // a cell: action * 4096 + target
constexpr int32_t kFieldWidth = 4;
constexpr int32_t kWideRow = 66;       // rows this wide are cut into bands
constexpr int32_t kBandColumns = 18;
constexpr int32_t kLetterSets = 27;    // from this many sets on, numbers instead of letters
constexpr int32_t kBothKeys = 3;
constexpr int32_t kFirstDfsmShape = 3;
constexpr int32_t kPartitionLetter = 'C';
constexpr int32_t kLogCode = 8;
constexpr int32_t kHeadingCounter = 6;  // after "// DFSM" and "// NDFSM" alike
constexpr int32_t kShownCharLow = 32;   // classes whose largest character lies
constexpr int32_t kShownCharHigh = 127; // strictly between are headed by it

constinit StaticString kMark("//");
constinit StaticString kDfsmHeading("// DFSM");
constinit StaticString kNdfsmHeading("// NDFSM");
constinit StaticString kTwoBlanks("  ");
constinit StaticString kThreeBlanks("   ");
constinit StaticString kUnknownSet("   ?");
constinit StaticString kSetListed(": ");

// The display being written.
struct Display {
  int32_t classes = 0;       // K
  int32_t row = 0;           // R, cells per state
  int32_t last_state = 0;    // g
  int32_t first_column = 0;  // l of the first band: 0, or -1 for the empty moves
  int32_t offset = 0;        // o
  int32_t scan_limit = 0;    // h: cells 8 to h + 7 are searched for target sets
  int32_t band = 0;          // W
  int32_t target_sets = 0;   // Y
  int32_t partition = 0;     // P
  bool dfsm = false;

  int32_t Cell(int32_t s, int32_t j) const { return WrapAdd(WrapAdd(kFirstCell, WrapMul(s, row)), offset + j); }
};

bool ReadCell(int32_t cell, int32_t* value) {
  LocalInt box;
  if (!fngetat(cell, &box)) return false;
  *value = box.value;
  return true;
}

// A field through ntShoTraNum; the counter moves on.
bool Field(bool dots, int32_t* counter, int32_t position, int32_t value, int32_t sets = 0) {
  LocalInt moved;
  if (!ntShoTraNum(dots, *counter, position, value, sets, &moved)) return false;
  *counter = moved.value;
  return true;
}

// Blanks (a dot at every fourth column when dots is set) from the counter
// up to the column; the column reached.
int32_t FillTo(bool dots, int32_t counter, int32_t column) {
  for (; counter < column; ++counter) fnascii(dots && counter % kFieldWidth == kFieldWidth - 1 ? '.' : ' ');
  return counter;
}

// A line end and the mark that starts every display line.
void NewDisplayLine() {
  WriteLx();
  WriteS(kMark.ref());
}

// The NDFSM's cells from its transitions: the largest state number first,
// then a new image of -1 cells, then every transition added to its cells.
bool AccumulateNdfsm(Display& d) {
  d.row = WrapAdd(d.classes, 1);
  d.first_column = -1;
  d.offset = 1;
  sWriteLn();
  EachEntryTraced(&fngetatran, [&](const TransEntry& t) {
    d.last_state = std::max({d.last_state, t.from, t.to});
    CalledOften();
    return true;
  });
  int32_t cells = WrapMul(WrapAdd(d.last_state, 1), d.row);
  if (!fnnewimage(WrapAdd(cells, kFirstCell)) || !fnputat(kLayoutLastLine, -1)) return false;
  for (int32_t c = kFirstCell; c < WrapAdd(cells, kFirstCell); ++c) {
    if (!fnputat(c, kEmptyCell)) return false;
  }
  d.scan_limit = cells;
  return EachEntryTraced(&fngetatran, [&](const TransEntry& t) {
    if (t.from < 0) return true;
    int32_t value = WrapAdd(WrapMul(t.action, kUnit), t.to);
    int32_t slot = WrapMul(t.from, d.row);
    if (t.label == 0) return ntShoTranAdd(slot, value);
    CalledOften();
    for (int32_t j = 0; j < d.classes; ++j) {
      if (fninset(j, t.label) && !ntShoTranAdd(WrapAdd(slot, 1 + j), value)) return false;
    }
    return true;
  });
}

// The row width, the rows and the columns of either machine, the band
// width and the set of target sets.
bool Prepare(Display& d, int32_t shape) {
  LocalInt size;
  fnsetsize(d.partition, &size);
  d.classes = size.value;
  ntSeeSetSets(kPartitionLetter, d.partition);
  d.dfsm = shape >= kFirstDfsmShape;
  if (d.dfsm) {
    d.row = shape / kUnit;
    d.last_state = shape % kUnit - 1;
    d.scan_limit = WrapMul(d.last_state, d.classes);
  } else if (!AccumulateNdfsm(d)) {
    return false;
  }
  d.band = d.row < kWideRow ? d.row : d.row / (d.row / kBandColumns + 1) + 1;
  LocalInt sets;
  for (int32_t c = WrapAdd(d.scan_limit, kFirstCell - 1); c >= kFirstCell; --c) {
    int32_t v = 0;
    if (!ReadCell(c, &v)) return false;
    if (v < kEmptyCell) fnaddset(WrapNeg(v), sets.value, &sets);
  }
  d.target_sets = sets.value;
  WriteLx();
  return true;
}

// The columns of the band that starts at l: l up to l + W and K, both excluded.
int32_t BandEnd(const Display& d, int32_t l) { return std::min(WrapAdd(l, d.band), d.classes); }

// The two heading lines of a band: the class numbers, then the classes'
// largest characters (as numbers when not printable).
bool BandHeadings(const Display& d, int32_t l) {
  WriteLx();
  int32_t counter = 0;
  if (l == 0 && d.dfsm) {
    WriteS(kDfsmHeading.ref());
    counter = kHeadingCounter;
  } else if (l < 0) {
    WriteS(kNdfsmHeading.ref());
    counter = kHeadingCounter;
  } else {
    WriteS(kMark.ref());
  }
  for (int32_t j = std::max(l, 0); j < BandEnd(d, l); ++j) {
    if (!Field(false, &counter, j - l + 1, j)) return false;
  }
  NewDisplayLine();
  counter = 0;
  for (int32_t j = std::max(l, 0); j < BandEnd(d, l); ++j) {
    LocalInt block, ch;
    if (!fnsetelem(j, d.partition, &block)) return false;
    if (!fnsetelem(0, block.value < 0 ? WrapNeg(block.value) : block.value, &ch)) return false;
    int32_t position = j - l + 1;
    if (ch.value > kShownCharLow && ch.value < kShownCharHigh) {
      if (!Field(false, &counter, -(kFieldWidth * position + 1), kFill)) return false;
      WriteS(kTwoBlanks.ref());
      fnascii(ch.value);
      counter += 3;
    } else if (!Field(false, &counter, position, ch.value)) {
      return false;
    }
  }
  return true;
}

// The action line and the target line of state s in the band at l.
bool StateLines(const Display& d, int32_t l, int32_t s) {
  NewDisplayLine();
  int32_t counter = 0;
  for (int32_t j = l; j < BandEnd(d, l); ++j) {
    int32_t v = 0;
    if (!ReadCell(d.Cell(s, j), &v)) return false;
    if (v >= kUnit && !Field(false, &counter, j - l + 1, v / kUnit)) return false;
  }
  NewDisplayLine();
  counter = 0;
  if (!Field(false, &counter, 0, s)) return false;
  bool dots = (s & 1) != 0;
  for (int32_t j = l; j < BandEnd(d, l); ++j) {
    int32_t v = 0;
    if (!ReadCell(d.Cell(s, j), &v)) return false;
    if (v == kEmptyCell) continue;
    if (v > 0) v %= kUnit;
    if (!Field(dots, &counter, j - l + 1, v, d.target_sets)) return false;
  }
  int32_t dots_end = std::min(kFieldWidth * d.band + kFieldWidth, kFieldWidth * (d.classes + d.offset) + kFieldWidth);
  return !dots || Field(true, &counter, -dots_end, kFill);
}

// Bands of W columns while the band's first column is below R - 3.
bool Bands(const Display& d) {
  for (int32_t l = d.first_column; l < d.row - 3; l = WrapAdd(l, d.band)) {
    if (!BandHeadings(d, l)) return false;
    for (int32_t s = 0; s <= d.last_state; ++s) {
      if (!StateLines(d, l, s)) return false;
    }
    WriteLx();
  }
  return true;
}

// A line per set of targets: its letter, ": ", then each member as
// "  action/target", or "  target" when it has no action.
bool TargetSetList(const Display& d) {
  LocalInt set, member;
  for (int32_t k = 0; fnsetelem(k, d.target_sets, &set); ++k) {
    NewDisplayLine();
    int32_t counter = 0;
    if (!Field(false, &counter, 0, WrapNeg(set.value), d.target_sets)) return false;
    WriteS(kSetListed.ref());
    for (int32_t m = 0; fnsetelem(m, set.value, &member); ++m) {
      int32_t v = member.value;
      WriteS(kTwoBlanks.ref());
      if (v >= kUnit) {
        WriteI(v / kUnit);
        fnascii('/');
        WriteI(v - v / kUnit * kUnit);
      } else {
        WriteI(v);
      }
    }
  }
  return true;
}

// Actions 1, 2, ... on the debug channel while they are catalogued.
bool LogActions(trees* list) {
  for (int32_t n = 1;; ++n) {
    LocalBool logged;
    if (!ntActLog(kLogCode, 0, n, Ref<trees>::Retain(list), &logged)) return false;
    if (!logged.value) return true;
  }
}

bool WriteDisplay(int32_t shape, trees* list, int32_t partition) {
  int32_t saved = Debugging;
  Debugging = 0;
  NoisyScan = 0;
  Display d;
  d.partition = partition;
  bool ok = Prepare(d, shape) && Bands(d) && TargetSetList(d) && (list == nullptr || LogActions(list));
  if (!ok) return false;
  WriteLx();
  sWriteLn();
  Debugging = saved;
  return true;
}

}  // namespace

// ShowTrans(int mode, int shape, tree L, set a, set b, set P):
//   mode & 3 != 3 and (shape < 3 or shape > 3 and L) | the display of the image, its target sets, the actions of L
bool ntShowTrans(int32_t mode, int32_t shape, Ref<trees> list, int32_t traced_a, int32_t traced_b,
                 int32_t partition) {
  NtFrame nt("ntShowTrans", ShowTrans_err, AsInt(mode), AsInt(shape), AsTree(list.get()), AsSet(traced_a),
             AsSet(traced_b), AsSet(partition));
  bool skipped = (mode & kBothKeys) != kBothKeys &&
                 (shape < kFirstDfsmShape || (shape > kFirstDfsmShape && !IsNullRef(list.get())));
  nt.ok = skipped || WriteDisplay(shape, IsNullRef(list.get()) ? nullptr : list.get(), partition);
  return nt.Exit();
}

bool ShowTrans_err(int32_t k) { return NoMessages(k); }

// ShoTraNum(bool dots, int counter, int p, int v, set Y) -> int counter:
//   v = -1: fill to -p | v < -1: fill to 4p, the letter of -v in Y | fill to 4p, v right-aligned
bool ntShoTraNum(bool dots, int32_t counter, int32_t position, int32_t value, int32_t sets, __int__* new_counter) {
  NtFrame nt("ntShoTraNum", ShoTraNum_err, AsBool(dots), AsInt(counter), AsInt(position), AsInt(value),
             AsSet(sets));
  int32_t result = counter;
  int32_t field = WrapMul(kFieldWidth, position);
  nt.ok = nt.Alt(
      [&] { return value == kFill && Then([&] { result = FillTo(dots, counter, WrapNeg(position)); }); },
      [&] {
        if (value >= kFill) return false;
        LocalInt size, index;
        fnsetsize(sets, &size);
        ntSetEltInx(WrapNeg(value), sets, &index);
        result = WrapAdd(FillTo(dots, counter, field), kFieldWidth);
        if (index.value < 0) {
          WriteS(kUnknownSet.ref());
        } else if (size.value < kLetterSets) {
          WriteS(kThreeBlanks.ref());
          fnascii('A' + index.value);
        } else {
          if (index.value < 99) fnascii(' ');
          if (index.value < 9) fnascii(' ');
          WriteI(WrapNeg(index.value + 1));
        }
        return true;
      },
      [&] {
        int32_t filled = FillTo(dots, counter, field);
        if (filled == field && value < 1000) fnascii(' ');
        if (value < 100) fnascii(' ');
        if (value < 10) fnascii(' ');
        WriteI(value);
        result = WrapAdd(field, kFieldWidth);
        return true;
      });
  return nt.Exit(OutInt(new_counter, result));
}

bool ShoTraNum_err(int32_t k) { return NoMessages(k); }

// ShoTranAdd(int slot, int v): cell 8 + slot = v | -1: v | -t: -(t + v) | e: -{e, v}
bool ntShoTranAdd(int32_t slot, int32_t value) {
  NtFrame nt("ntShoTranAdd", ShoTranAdd_err, AsInt(slot), AsInt(value));
  int32_t at = WrapAdd(kFirstCell, slot);
  int32_t cell = 0;
  nt.ok = ReadCell(at, &cell) && nt.Alt([&] { return cell == value; },
                                        [&] { return cell == kEmptyCell && fnputat(at, value); },
                                        [&] {
                                          LocalInt set;
                                          return cell < kEmptyCell && fnaddset(value, WrapNeg(cell), &set) &&
                                                 fnputat(at, WrapNeg(set.value));
                                        },
                                        [&] {
                                          LocalInt set;
                                          return fnaddset(cell, 0, &set) && fnaddset(value, set.value, &set) &&
                                                 fnputat(at, WrapNeg(set.value));
                                        });
  return nt.Exit();
}

bool ShoTranAdd_err(int32_t k) { return NoMessages(k); }

}  // namespace mox::scanner_gen
