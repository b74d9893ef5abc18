#include "compiler/codegen/text/layout_writers.h"

#include <algorithm>

#include "compiler/codegen/text/text_out.h"
#include "compiler/kit/companion.h"
#include "compiler/kit/frame.h"
#include "grammar_lib/channels/char_trace.h"
#include "grammar_lib/channels/debug_channel.h"
#include "grammar_lib/tables/image_array.h"
#include "grammar_lib/channels/output_channel.h"
#include "grammar_lib/channels/output_writers.h"
#include "runtime/objects/int32.h"
#include "runtime/objects/static_data.h"

namespace mox::codegen {
namespace {

constinit StaticString kBlank(" ");
constinit StaticString kComma(",");
constinit StaticString kSemicolon(";");

// The trace muted while the writers put blanks out: Debugging 0 and
// NoisyScan off. Restore gives Debugging its saved level back (NoisyScan
// stays off), also on the way out of a writer whose cell step failed, so a
// missing image never leaves the trace off; a level raised meanwhile (an
// image error or the pre-mortem trace point turns the trace on) stands.
class MutedTrace {
 public:
  MutedTrace() : saved_(Debugging) { Mute(); }
  ~MutedTrace() { Restore(); }
  MutedTrace(const MutedTrace&) = delete;
  MutedTrace& operator=(const MutedTrace&) = delete;

  void Mute() {
    Debugging = 0;
    NoisyScan = 0;
    muted_ = true;
  }
  void Restore() {
    if (muted_) Debugging = std::max(Debugging, saved_);
    muted_ = false;
  }
  // Whether the trace was on when it was muted.
  bool Traced() const { return saved_ > 0; }

 private:
  int32_t saved_;
  bool muted_ = false;
};

// The comma as the output's echo shows it, for a comma written muted.
void TraceComma() {
  sWriteC('`');
  sWriteC(',');
  sWriteC('`');
}

// cell 2 := cell 2 + n, and *column := the new column.
bool AddColumn(int32_t n, int32_t* column = nullptr) {
  LocalInt now;
  if (!fngetat(kLayoutColumn, &now)) return false;
  int32_t moved = WrapAdd(now.value, n);
  if (column != nullptr) *column = moved;
  return fnputat(kLayoutColumn, moved);
}

// The line end, the blank every line begins with and the indent's blanks.
bool BeginLine(int32_t indent, const MutedTrace& mute) {
  WriteLx();
  WriteS(kBlank.ref());
  if (!fnputat(kLayoutNoBlank, 1)) return false;
  if (mute.Traced()) sWriteLn();
  WriteBlanks(indent);
  return true;
}

// Without source-line markers lines never fold: the comma (not counted),
// then a blank when one is needed.
bool SeparateUnfolded(bool comma) {
  if (comma) {
    WriteS(kComma.ref());
    if (!fnputat(kLayoutNoBlank, 0)) return false;
  }
  return ntMaybeSpace();
}

// The comma, the column moved on by the item less what its writers count,
// then a line break when the item passes the limit, else a blank.
bool FoldOrSeparate(int32_t length, bool comma, int32_t indent, int32_t delta, int32_t counted) {
  MutedTrace mute;
  LocalInt column;
  if (!fngetat(kLayoutColumn, &column)) return false;
  if (mute.Traced()) {
    fntrasci(' ');
    fntrasci('=');
    sWriteI(column.value);
  }
  int32_t limit = kFoldColumn;
  int32_t item = length;
  if (length < 0) {
    limit = WrapAdd(kFoldColumn, length);
    item = 1;
  }
  LocalInt ind;
  ind.value = indent;
  if (indent < 0 && !fngetat(kLayoutIndent, &ind)) return false;
  int32_t col = column.value;
  if (comma) {
    WriteS(kComma.ref());
    col = WrapAdd(col, 1);
    if (mute.Traced()) TraceComma();
  }
  int32_t reached = WrapAdd(col, item);
  if (!fnputat(kLayoutColumn, WrapSub(reached, counted))) return false;
  mute.Restore();
  bool separated = reached > limit
                       ? ntNewLine(WrapAdd(ind.value, delta), item) && fnputat(kLayoutIndent, ind.value)
                       : ntMaybeSpace();
  if (!separated) return false;
  mute.Mute();
  return length <= counted || fnputat(kLayoutNoBlank, 0);
}

}  // namespace

// TestOK(int flag) -> ok-test flag := flag
bool ntTestOK(int32_t flag) {
  NtFrame nt("ntTestOK", TestOK_err, AsInt(flag));
  nt.ok = fnputat(kLayoutOkTest, flag);
  return nt.Exit();
}

// OutSemi -> ";"
bool ntOutSemi() {
  NtFrame nt("ntOutSemi", OutSemi_err);
  WriteS(kSemicolon.ref());
  nt.ok = fnputat(kLayoutNoBlank, 0) && AddColumn(1);
  return nt.Exit();
}

// NewLine(int indent, int column) -> [line end " " indent-blanks] unless a line was just begun
bool ntNewLine(int32_t indent, int32_t column) {
  NtFrame nt("ntNewLine", NewLine_err, AsInt(indent), AsInt(column));
  MutedTrace mute;
  LocalInt old;
  nt.ok = fnputat(kLayoutIndent, indent) && fngetat(kLayoutColumn, &old) && fnputat(kLayoutColumn, column) &&
          ((indent >= 0 && old.value == 0) || BeginLine(indent, mute)) &&
          (column <= 0 || fnputat(kLayoutNoBlank, 0));
  mute.Restore();
  return nt.Exit();
}

// MaybeSpace -> [" "] when the item before needs one
bool ntMaybeSpace() {
  NtFrame nt("ntMaybeSpace", MaybeSpace_err);
  MutedTrace mute;
  LocalInt done;
  nt.ok = fngetat(kLayoutNoBlank, &done) &&
          (done.value != 0 ||
           (Then([] { WriteS(kBlank.ref()); }) && fnputat(kLayoutNoBlank, 1) && AddColumn(1)));
  mute.Restore();
  return nt.Exit();
}

// LineFold(int length, bool comma, int indent, int delta, int counted) -> [","] (" " | line break)
bool ntLineFold(int32_t length, bool comma, int32_t indent, int32_t delta, int32_t counted) {
  NtFrame nt("ntLineFold", LineFold_err, AsInt(length), AsBool(comma), AsInt(indent), AsInt(delta),
             AsInt(counted));
  LocalInt marked;
  nt.ok = fngetat(kLayoutLastLine, &marked) &&
          (marked.value < 0 ? SeparateUnfolded(comma) : FoldOrSeparate(length, comma, indent, delta, counted));
  return nt.Exit();
}

// LineAddLen(int n ^int column) -> column := the column n further
bool ntLineAddLen(int32_t n, __int__* column) {
  NtFrame nt("ntLineAddLen", LineAddLen_err, AsInt(n));
  int32_t moved = 0;
  nt.ok = AddColumn(n, &moved);
  return nt.Exit(OutInt(column, moved));
}

bool TestOK_err(int32_t k) { return NoMessages(k); }
bool OutSemi_err(int32_t k) { return NoMessages(k); }
bool NewLine_err(int32_t k) { return NoMessages(k); }
bool MaybeSpace_err(int32_t k) { return NoMessages(k); }
bool LineFold_err(int32_t k) { return NoMessages(k); }
bool LineAddLen_err(int32_t k) { return NoMessages(k); }

}  // namespace mox::codegen
