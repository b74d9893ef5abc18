/*
 * Turns the finished DFSM table into the source text of the generated scanner. ntbuildscan2 runs
 * three phases in a fixed order through one Tables object: the halt fix changes the moves, the
 * class tables are written, then the state table is filled, reduced and written, with the GoToken
 * text after it. The tables are built in the same image cells, from kFirst on, so each has to be
 * written out before the next is filled. A phase that returns false stops the chain, under the
 * error number set just before it.
 */
#include "compiler/scanner_gen/scan_tables.h"

#include <array>
#include <utility>
#include <vector>

#include "compiler/codegen/text/progress.h"
#include "compiler/kit/companion.h"
#include "compiler/kit/frame.h"
#include "compiler/kit/node_codes.h"
#include "compiler/kit/tree_shapes.h"
#include "compiler/scanner_gen/class_table.h"
#include "compiler/scanner_gen/halt_fix.h"
#include "compiler/scanner_gen/self_check.h"
#include "compiler/scanner_gen/set_positions.h"
#include "compiler/scanner_gen/set_values.h"
#include "compiler/scanner_gen/state_reduction.h"
#include "compiler/scanner_gen/tranlist/scan_info.h"
#include "compiler/scanner_gen/transition_displays.h"
#include "grammar_lib/compile/abort_guard.h"
#include "grammar_lib/channels/char_trace.h"
#include "grammar_lib/tables/image_array.h"
#include "grammar_lib/channels/output_channel.h"
#include "grammar_lib/channels/output_writers.h"
#include "grammar_lib/sets/set_ops.h"
#include "grammar_lib/tables/string_text.h"
#include "grammar_lib/trees/tree_access.h"
#include "grammar_lib/tables/trans_tables.h"
#include "runtime/objects/static_data.h"
#include "runtime/text/word_helpers.h"

namespace mox::scanner_gen {
namespace {

constinit StaticString kTooManyStates(" Too many scanner states (at most 4095)");
constinit StaticString kEquivHead("private final char[] EquivTbls = {");
constinit StaticString kClassHead("private final int[] charClass = {");
constinit StaticString kStateHead("private final int[] StateTable = {");
constinit StaticString kTableEnd("};");
constinit StaticString kComma(",");
constinit StaticString kCommaBlank(", ");
constinit StaticString kBlank(" ");
constinit StaticString kTwoBlanks("  ");
constinit StaticString kChr("CHR(");
constinit StaticString kClose(")");
constinit StaticString kCellsFrom("/*");
constinit StaticString kEquals("=");
constinit StaticString kCellsEnd("*/");
constinit StaticString kCode("*_+");
constinit StaticString kShapeFrom("\t// (s");
constinit StaticString kShapeClasses(",c");
constinit StaticString kSlash("/");
constinit StaticString kPrototypes("private void Getoken();  private boolean InitzScanner();");
constinit StaticString kGoToken("class GoToken extends _Getoken_ {");
constinit StaticString kInitScan(" boolean InitScan() {return InitzScanner();}");
constinit StaticString kReInit(" void ReInit() {CurrentState = 0; ScanNextCh = '");
constinit StaticString kReInitEnd("0';}");
constinit StaticString kGoGetIt(" void GoGetIt() {Getoken();}};");
constinit StaticString kSerr("private boolean do_serr() {boolean ok=true;");
constinit StaticString kSerrNone(" if (errnx==0) return true;");
constinit StaticString kSerrBegin(" BeginErrorLine();");
constinit StaticString kSerrAbort(" Abortit(SyntaxErrLine);");
constinit StaticString kSerrEnd(" return true;}~do_serr");

constexpr int32_t kHaltProgress = 10002;
constexpr int32_t kTablesProgress = 10003;
constexpr int32_t kSeeDfsm = 4;
constexpr int32_t kChars = 256;
constexpr int32_t kFirst = 8;
// A state cell holds action code * 4096 + next row: code 3 and row 17 give 12305, which division
// and remainder take apart again.
constexpr int32_t kRowBits = 4096;
constexpr int32_t kNoMove = -1;

// A cell that can't be read counts as one without a move.
int32_t Cell(int32_t i) {
  LocalInt box;
  return fngetat(i, &box) ? box.value : kNoMove;
}

template <class Text>
void Out(Text& s) {
  WriteS(s.ref());
}
template <class Text>
void Line(Text& s) {
  WriteS(s.ref());
  WriteLx();
}

// The row of a DFSM state: its position in the state set, 0 for the start
// state and any number not there.
int32_t RowOf(int32_t state, int32_t state_set) {
  LocalInt position;
  ntSetEltInx(state, state_set, &position);
  return MaxInt(position.value, 0);
}

// The padding goes before CHR(, so that numbers of one to three digits line up: 7 gets two blanks,
// 65 one, 120 none. A line takes eight entries, with a further blank in its middle.
void WriteEquivTables(int32_t count) {
  for (int32_t t = 0; t < count; ++t) {
    int32_t v = Cell(kFirst + t);
    if (t > 0) Out(kComma);
    if (t % 8 == 0) {
      WriteLx();
      Out(kTwoBlanks);
    } else if (t % 4 == 0) {
      Out(kBlank);
    }
    if (v < 100) Out(kBlank);
    if (v < 10) Out(kBlank);
    Out(kChr);
    WriteI(v);
    Out(kClose);
  }
}

// The class of each character into the image.
void FillClasses(int32_t partition) {
  // This overwrites the equivalence tables in the image, so they must have been written out by
  // now.
  std::array<int32_t, kCharCodes> classes = ClassTable(partition);
  for (int32_t x = 0; x < kChars; ++x) fnputat(kFirst + x, classes[static_cast<size_t>(x)]);
}

// Leaves the array open: StateTable writes the closing bracket.
void WriteClasses() {
  for (int32_t x = 0; x < kChars; ++x) {
    int32_t v = Cell(kFirst + x);
    if (x > 0) Out(kCommaBlank);
    if (x % 16 == 0) {
      WriteLx();
      Out(kTwoBlanks);
    } else if (x % 8 == 0) {
      Out(kBlank);
    }
    if (v < 10) Out(kBlank);
    WriteI(v);
  }
}

// Every non-zero action set of the DFSM's moves.
int32_t ActionSetsOfMoves() {
  // Index -1 starts at the newest entry and below leads to the next older one, until the read
  // fails. Equal action sets fall together here, and a set's position in the result later gives
  // its code.
  int32_t sets = 0;
  LocalInt index, from, to, cls, action, below;
  for (int32_t e = -1; fngetadetran(e, &index, &from, &to, &cls, &action, &below); e = below.value) {
    if (action.value != 0) sets = Added(action.value, sets);
  }
  return sets;
}

// The state table of n rows from the DFSM table; older entries win a cell.
void FillStates(int32_t n, int32_t w, int32_t state_set, int32_t sets) {
  // The fill with -1 keeps an empty cell apart from 0, which is a real move: to row 0 with no
  // action.
  for (int32_t c = kFirst; c < kFirst + n * w; ++c) fnputat(c, kNoMove);
  LocalInt index, from, to, cls, action, below, position;
  // The walk goes from new to old and simply overwrites, which is how the older entry wins.
  for (int32_t e = -1; fngetadetran(e, &index, &from, &to, &cls, &action, &below); e = below.value) {
    int32_t code = 0;
    if (action.value != 0) {
      ntSetEltInx(action.value, sets, &position);
      // Codes start at 1, since 0 means that the move has no action.
      code = position.value + 1;
    }
    int32_t r = RowOf(from.value, state_set);
    // Rows lie one after the other, w cells each: with w = 32, row 2 and class 5 land in cell 8 +
    // 69 = 77.
    fnputat(kFirst + r * w + cls.value, code * kRowBits + RowOf(to.value, state_set));
  }
}

void WriteStates(int32_t n, int32_t w, int32_t k) {
  WriteLx();
  Out(kStateHead);
  TracesOff();
  // The shape note gives rows, classes and row width, as in (s12,c21/32). The classes run from 0
  // to k; the columns after k only fill up the row.
  Out(kShapeFrom);
  WriteI(n);
  Out(kShapeClasses);
  WriteI(k + 1);
  Out(kSlash);
  WriteI(w);
  Out(kClose);
  for (int32_t x = 0; x < n * w; ++x) {
    // An empty cell is written as 0, the same as a move to row 0 without an action.
    int32_t v = MaxInt(Cell(kFirst + x), 0);
    int32_t a = v / kRowBits;
    int32_t s = v % kRowBits;
    int32_t col = x % w;
    if (x > 0) Out(kComma);
    // A line starts every 8 cells, but the second half of a 16-cell group gets its own only if it
    // begins before column k + 4. With k = 20 and w = 32, column 24 stays on the line begun at
    // column 16, as it holds nothing but filler.
    if (x % 8 == 0 && (x % 16 == 0 || col < k + 4)) {
      WriteLx();
      if (x < 1000) Out(kBlank);
      Out(kCellsFrom);
      WriteI(x);
      Out(kEquals);
      WriteI(x / w);
      Out(kComma);
      WriteI(col);
      Out(kCellsEnd);
      if (col < 10 || col > k) Out(kBlank);
    }
    if (x % 8 == 0 || (a < 100 && s < 100)) Out(kBlank);
    // The cell is written as a sum still split into code and row, so 12305 comes out as 3*_+17.
    if (a > 0) {
      WriteI(a);
      Out(kCode);
    }
    WriteI(s);
  }
  Out(kTableEnd);
  WriteLx();
}

void WriteGoToken() {
  WriteLx();
  Line(kPrototypes);
  Line(kGoToken);
  Line(kInitScan);
  // The text is split around the backslash, which is written by its code; together the three
  // pieces give '\0' in the generated line.
  Out(kReInit);
  fnascii('\\');
  Out(kReInitEnd);
  WriteLx();
  Out(kGoGetIt);
  WriteLx();
  WriteLx();
  Line(kSerr);
  Line(kSerrNone);
  Out(kSerrBegin);
  Out(kSerrAbort);
  WriteLx();
  Out(kSerrEnd);
  WriteLx();
  WriteLx();
}

// Sets a phase's sign on a line of its own: ^ for the halt fix, @ for the class tables, % for the
// state table.
void Mark(int32_t sign) {
  sWriteLn();
  fntrasci(sign);
  sWriteLn();
}

// What the phases share.
struct Tables {
  // n is the number of DFSM states, w the cells in a row, k the highest class; a state's position
  // in state_set is its row. ntbuildscan2 fills the struct by position, so the order of the fields
  // matters.
  int32_t mode, n, w, k, state_set, partition;
  Ref<trees> actions;
  // Stays 0, the empty set, until StateTable collects it; ntbuildscan2 hands it out at the end.
  int32_t sets = 0;
  // A copy of the classes for the self check, because the state table overwrites their image
  // cells.
  std::vector<int32_t> char_class;

  // Has to come before StateTable, which reads action sets and moves from the table that FixHalts
  // rewrites.
  bool HaltFix(int32_t h) {
    Mark('^');
    return FixHalts(h) && codegen::ntProgress(kTablesProgress, 0);
  }

  bool ClassTables(Ref<trees> table) {
    Mark('@');
    LocalTree record;
    LocalInt equiv, max_token, chars;
    if (!ntgetscaninfo(std::move(table), &record, &equiv, &max_token, &chars)) return false;
    // One table of 256 cells for each number from 0 to equiv.
    int32_t count = (equiv.value + 1) * kChars;
    // The image must hold the larger of the two uses, plus the 8 cells before kFirst and 4 to
    // spare: equiv 1, n 40 and w 32 give max(1280, 512) + 12 = 1292.
    if (!fnnewimage(MaxInt(n * w, count) + 12)) return false;
    fnputat(1, -1);
    if (!IsCode(record.get(), code::kNo)) return false;
    WriteLx();
    Out(kEquivHead);
    // Each character first stands for itself, so ntdoequivclasses need only change the cells of
    // characters named in a class.
    for (int32_t t = 0; t < count; ++t) fnputat(kFirst + t, t % kChars);
    if (!ntdoequivclasses(0, ChildOf(record.get(), 1))) return false;
    WriteEquivTables(count);
    Out(kTableEnd);
    WriteLx();
    WriteLx();
    Out(kClassHead);
    FillClasses(partition);
    for (int32_t x = 0; x < kChars; ++x) char_class.push_back(Cell(kFirst + x));
    WriteClasses();
    return true;
  }

  bool StateTable() {
    Mark('%');
    sets = ActionSetsOfMoves();
    ntSeeDeTrans(kSeeDfsm);
    ntSeeSetSets('D', state_set);
    // A next row of 4096 or more would spill into the code bits.
    if (n > kMaxScannerStates) Abortit(kTooManyStates.ref());
    FillStates(n, w, state_set, sets);
    // Closes the charClass array that ClassTables left open.
    Out(kTableEnd);
    WriteLx();
    // Width and row count travel in one number: w = 32 and n = 300 give 131372. The limit on n
    // above keeps the two apart. The action list is moved away here, so the second display gets
    // null.
    if (!ntShowTrans(mode, w * kRowBits + n, std::move(actions), state_set, sets, partition)) return false;
    LocalInt reduced;
#ifdef MOXC_SELF_CHECK
    // The reduction keeps what every string of deliverable classes scans
    // to; the comment rows' class-0 moves then change only class 0.
    bool check = SelfCheckOn;
    // The rows are copied because the steps between the checks work on the image itself.
    ScanRows filled, merged;
    std::vector<int32_t> classes;
    if (check) {
      filled = CopyRows(n, w);
      classes = DeliverableClasses(char_class);
    }
    ntReduceStates(n, w, &reduced);
    if (check) {
      merged = CopyRows(reduced.value, w);
      CheckSameScanner(filled, true, merged, classes);
      filled = {};
    }
    ntIllegals2Comments(reduced.value, w);
    if (check) {
      // Class 0 is left out of the second comparison, as its moves are meant to differ by then.
      std::erase(classes, 0);
      CheckSameScanner(merged, false, CopyRows(reduced.value, w), classes);
    }
#else
    // From here on the row count is reduced.value; n no longer describes the image.
    ntReduceStates(n, w, &reduced);
    ntIllegals2Comments(reduced.value, w);
#endif
    WriteStates(reduced.value, w, k);
    if (!ntShowTrans(mode, w * kRowBits + reduced.value, nullptr, state_set, sets, partition)) return false;
    WriteGoToken();
    return true;
  }
};

}  // namespace

// buildscan2(mode, table, actions, traced, partition, n, w, k, state set, h) -> S, |S|:
//   progress [error 1] halt fix, progress [error 2] equivalence and class
//   tables [error 3] action-set codes, state table, reduction, GoToken
bool ntbuildscan2(int32_t mode, Ref<trees> table, Ref<trees> actions, int32_t action_sets, int32_t partition,
                  int32_t n, int32_t w, int32_t k, int32_t state_set, int32_t halt_class, __int__* sets,
                  __int__* set_count) {
  NtFrame nt("ntbuildscan2", buildscan2_err, AsInt(mode), AsTree(table.get()), AsTree(actions.get()),
             AsSet(action_sets), AsSet(partition), AsInt(n), AsInt(w), AsInt(k), AsSet(state_set),
             AsInt(halt_class));
  TracesOff();
  Tables t{mode, n, w, k, state_set, partition, std::move(actions), 0, {}};
  // Err(k) comes before its phase in the chain, so a failure is reported under that phase's
  // number.
  nt.ok = codegen::ntProgress(kHaltProgress, 0) && nt.Err(1) && t.HaltFix(halt_class) && nt.Err(2) &&
          t.ClassTables(std::move(table)) && nt.Err(3) && t.StateTable();
  return nt.Exit(OutSet(sets, t.sets), OutInt(set_count, SizeOf(t.sets)));
}

bool buildscan2_err(int32_t k) {
  static constexpr ErrMessage kMessages[] = {{1, "Failed transmogrifying halt/block"},
                                             {2, "Failed generating scanner tables"},
                                             {3, "Failed outputting DFSM"}};
  return ErrorCompanion(k, kMessages);
}

// doequivclasses(offset, node): eq(older, line) | ne[e](strings) | ca[text](older) | null
bool ntdoequivclasses(int32_t offset, Ref<trees> node) {
  NtFrame nt("ntdoequivclasses", doequivclasses_err, AsInt(offset), AsTree(node.get()));
  const trees* t = node.get();
  if (t == nullptr) {
    nt.ok = true;
  } else if (IsCode(t, code::kEq)) {
    // The older lines go first, so a newer line wins where both name the same character.
    nt.ok = ntdoequivclasses(offset, ChildOf(t, 1)) && ntdoequivclasses(offset, ChildOf(t, 2));
  } else if (IsCode(t, code::kNe)) {
    // Table numbers start at 1: ne[1] fills from offset 0, ne[3] from 512. The offset passed in is
    // replaced.
    nt.ok = ntdoequivclasses((TreeIntOf(t) - 1) * kChars, ChildOf(t, 1));
  } else if (IsCode(t, code::kCa)) {
    int32_t text = TreeIntOf(t);
    LocalInt first, length, x;
    nt.ok = ntdoequivclasses(offset, ChildOf(t, 1)) && fncharat(0, text, &first) && fnlengthref(text, &length);
    // Every character of the text maps to its first one. For the text aA at offset 256, cells 361
    // and 329 both get 97.
    for (int32_t i = 0; nt.ok && i < length.value && fncharat(i, text, &x); ++i) {
      fnputat(kFirst + offset + x.value, first.value);
    }
  } else {
    // Any other node fails, which ends ClassTables and so the build with error 2.
    nt.ok = false;
  }
  return nt.Exit();
}

bool doequivclasses_err(int32_t k) { return NoMessages(k); }

}  // namespace mox::scanner_gen
