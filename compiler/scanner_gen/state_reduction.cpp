/*
 * Shrinks the state table in place by folding rows into lower ones. ntReduceStates looks for a
 * mergeable pair and calls ntMoveState, which redirects the moves, closes the gap and gives back
 * the new row count; the search then starts over. ntIllegals2Comments only fills cells on class 0
 * and leaves the row count alone.
 */
#include "compiler/scanner_gen/state_reduction.h"

#include "compiler/kit/companion.h"
#include "compiler/kit/frame.h"
#include "grammar_lib/compile/abort_guard.h"
#include "grammar_lib/channels/char_trace.h"
#include "grammar_lib/channels/debug_channel.h"
#include "grammar_lib/tables/image_array.h"

namespace mox::scanner_gen {
namespace {

constexpr int32_t kNoMove = -1;
constexpr int32_t kRowMask = 4095;
constexpr int32_t kCommentClasses = 5;

int32_t Cell(int32_t i) {
  LocalInt box;
  return fngetat(i, &box) ? box.value : kNoMove;
}

int32_t At(int32_t w, int32_t r, int32_t y) { return 8 + r * w + y; }

// Row j equal to row i, or row j without any move.
bool Mergeable(int32_t w, int32_t i, int32_t j) {
  bool equal = true;
  bool empty = true;
  for (int32_t y = 0; y < w; ++y) {
    int32_t v = Cell(At(w, j, y));
    equal = equal && v == Cell(At(w, i, y));
    empty = empty && v == kNoMove;
  }
  return equal || empty;
}

}  // namespace

bool ntReduceStates(int32_t n, int32_t w, __int__* new_n) {
  NtFrame nt("ntReduceStates", ReduceStates_err, AsInt(n), AsInt(w));
  sWriteLn();
  int32_t count = n;
  for (bool changed = true; changed;) {
    // A merge renumbers rows and can make others equal, such as two that differed only in moving
    // to j or to i, so the search restarts at i = 0. That order also sends every empty row above
    // row 0 into row 0.
    changed = false;
    for (int32_t i = 0; !changed && i < count - 1; ++i) {
      CalledOften();
      for (int32_t j = i + 1; !changed && j < count; ++j) {
        if (!Mergeable(w, i, j)) continue;
        LocalInt fewer;
        ntMoveState(count, w, j, i, &fewer);
        count = fewer.value;
        changed = true;
      }
    }
  }
  return nt.Exit(OutInt(new_n, count));
}

bool ntMoveState(int32_t n, int32_t w, int32_t j, int32_t i, __int__* new_n) {
  NtFrame nt("ntMoveState", MoveState_err, AsInt(n), AsInt(w), AsInt(j), AsInt(i));
  fntrasci(' ');
  fntrasci('S');
  sWriteI(i);
  fntrasci('/');
  sWriteI(j);
  fntrasci('.');
  for (int32_t c = 8; c < At(w, n, 0); ++c) {
    int32_t v = Cell(c);
    int32_t s = v & kRowMask;
    // With j = 5 and i = 2, cell 12293 (code 3, row 5) becomes 12290, and 12295 (row 7) becomes
    // 12294. An empty cell, -1, masks to 4095, so j must stay below 4095, and the v > 0 test keeps
    // the cell at -1.
    if (s == j) {
      fnputat(c, v - s + i);
    } else if (s > j && v > 0) {
      fnputat(c, v - 1);
    }
  }
  // Ascending order reads each cell before it is overwritten. The old last row stays in the image
  // beyond the new count.
  for (int32_t c = At(w, j + 1, 0); c < At(w, n, 0); ++c) fnputat(c - w, Cell(c));
  return nt.Exit(OutInt(new_n, n - 1));
}

bool ntIllegals2Comments(int32_t n, int32_t w) {
  NtFrame nt("ntIllegals2Comments", Illegals2Comments_err, AsInt(n), AsInt(w));
  sWriteLn();
  for (int32_t s = 0; s < n; ++s) {
    int32_t v = Cell(At(w, s, 1));
    if (Cell(At(w, s, 0)) >= 0 || v <= 0 || Cell(At(w, s, 2)) != v || Cell(At(w, s, 3)) != v) continue;
    int32_t found = 0;
    // Five matches from class 4 on need w of at least 9, so narrower tables stay unchanged.
    for (int32_t y = 4; y < w && found < kCommentClasses; ++y) found += Cell(At(w, s, y)) == v ? 1 : 0;
    if (found < kCommentClasses) continue;
    fnputat(At(w, s, 0), v);
    fntrasci('Z');
    fntrasci('Z');
    sWriteI(s);
    fntrasci(' ');
  }
  return nt.Exit();
}

bool ReduceStates_err(int32_t k) { return NoMessages(k); }
bool MoveState_err(int32_t k) { return NoMessages(k); }
bool Illegals2Comments_err(int32_t k) { return NoMessages(k); }

}  // namespace mox::scanner_gen
