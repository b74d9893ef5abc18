#include "compiler/scanner_gen/empty_moves.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "compiler/codegen/text/progress.h"
#include "compiler/kit/companion.h"
#include "compiler/kit/frame.h"
#include "compiler/scanner_gen/set_values.h"
#include "compiler/scanner_gen/tranlist/action_catalogue.h"
#include "grammar_lib/compile/abort_guard.h"
#include "grammar_lib/channels/char_trace.h"
#include "grammar_lib/channels/output_channel.h"
#include "grammar_lib/channels/output_writers.h"
#include "grammar_lib/tables/trans_tables.h"
#include "runtime/objects/int32.h"
#include "runtime/objects/static_data.h"

namespace mox::scanner_gen {
namespace {

constinit StaticString kCycleAction("an empty cycle has action ");

constexpr int32_t kCycleProgress = 10000;
constexpr int32_t kProgressEvery = 64;
constexpr int32_t kPassStep = 1000;
constexpr int32_t kMoveLogBase = 1000000;
constexpr int32_t kMoveLogFrom = 1000;
constexpr int32_t kPassMargin = 2;

// One entry as the reader gives it, with its number and the one below it.
struct Read {
  int32_t index = 0;
  int32_t from = 0;
  int32_t to = 0;
  int32_t set = 0;
  int32_t action = 0;
  int32_t below = 0;
};

// visit(entry) for every live entry at or below first, newest first; the
// table may change under the walk, which goes on below the entry visited.
template <class Visit>
void EachEntry(int32_t first, Visit&& visit) {
  LocalInt index, from, to, set, action, below;
  for (int32_t e = first; fngetatran(e, &index, &from, &to, &set, &action, &below); e = below.value) {
    visit(Read{index.value, from.value, to.value, set.value, action.value, below.value});
  }
}

void Delete(int32_t index) { fnfixatran(index, -1, -1, 0, -1); }

// The states expanded in the current search, and the most expansions of one
// state in any search since the count was reset.
struct CycleSearch {
  std::unordered_map<int32_t, int32_t> expanded;
  int32_t most = 0;
};
thread_local CycleSearch search;

bool Expanded(int32_t state) { return search.expanded.contains(state); }

void Expand(int32_t state) {
  int32_t times = ++search.expanded[state];
  search.most = std::max(search.most, times);
}

// An empty self-loop deleted; one with an action ends the compile.
void DeleteSelfLoop(const Read& r) {
  Delete(r.index);
  if (r.action != 0) findcycle_err(r.action, 1);
}

// The closed cycle: every state of the path becomes start, and the empty
// self-loops of the whole table go. A cycle through the start state 0
// becomes state 0 instead, so that the machine keeps its start state.
void MergeInto(int32_t start, int32_t path) {
  if (fninset(0, path)) {
    path = Added(start, path);
    start = 0;
  }
  EachEntry(-1, [&](const Read& r) {
    int32_t from = fninset(r.from, path) ? start : r.from;
    int32_t to = fninset(r.to, path) ? start : r.to;
    if (from == to && r.set == 0) {
      DeleteSelfLoop(r);
    } else if (from != r.from || to != r.to) {
      fnfixatran(r.index, from, to, r.set, r.action);
    }
  });
}

// The tree of a catalogued action, null for none; the mark when found.
Ref<trees> ActionTree(int32_t n, const Ref<trees>& list, char mark) {
  if (n <= 0) return nullptr;
  LocalTree entry;
  if (!ntFindNumAct(n, &entry, list.Share())) return nullptr;
  fntrasci(mark);
  return entry.Take();
}

// The empty move p -> q replaced by the moves leaving q, from p, their
// actions joined after the move's own: the first found overwrites the
// move, the others are appended. None found: the move is dropped.
void Replace(const Read& move, const Ref<trees>& list) {
  if (move.action > 0) {
    ntActLog(WrapAdd(kMoveLogBase, WrapAdd(WrapMul(move.from, kMoveLogFrom), move.to)), 0, move.action, list.Share(),
             nullptr);
  }
  bool first = true;
  EachEntry(-1, [&](const Read& r) {
    if (r.from == move.to) {
      fntrasci('/');
      Ref<trees> a = ActionTree(move.action, list, '3');
      Ref<trees> b = ActionTree(r.action, list, '4');
      LocalTree joined;
      LocalInt j;
      ntCatAct(true, list.Share(), std::move(a), std::move(b), &joined, &j);
      if (WrapAdd(WrapAdd(move.action, r.action), j.value) > 0) {
        fntrasci('=');
        sWriteI(j.value);
        fntrasci(' ');
      }
      if (first) {
        fnfixatran(move.index, move.from, r.to, r.set, j.value);
        fntrasci('f');
        first = false;
      } else {
        fnnothertran(move.from, r.to, r.set, j.value);
        fntrasci('t');
      }
    }
    CalledOften();
  });
  if (first) Delete(move.index);
}

}  // namespace

void BeginCycleSearch() { search.expanded.clear(); }
int32_t CycleSearchMostExpansions() { return search.most; }
void ResetCycleSearchCount() {
  search.expanded.clear();
  search.most = 0;
}

// findcycle(first, start, state, visited): V := visited + state; each empty move
//   state -> start: merge V into start | state -> t not in V, not expanded: findcycle(-1, start, t, V)
bool ntfindcycle(int32_t first, int32_t start, int32_t state, int32_t visited) {
  NtFrame nt("ntfindcycle", [](int32_t k) { return findcycle_err(0, k); }, AsInt(first), AsInt(start),
             AsInt(state), AsSet(visited));
  int32_t path = Added(state, visited);
  Expand(state);
  EachEntry(first, [&](const Read& r) {
    if (r.set != 0 || r.from != state) return;
    if (r.to == start) {
      MergeInto(start, path);
    } else if (!fninset(r.to, path) && !Expanded(r.to)) {
      ntfindcycle(-1, start, r.to, path);
    }
  });
  return nt.Exit();
}

bool findcycle_err(int32_t action, int32_t k) {
  if (k != 1) return NoMessages(k);
  StartErrorMessage();
  WriteS(kCycleAction.ref());
  WriteI(action);
  EndErrorMessage();
}

bool RemoveEmptyCycles() {
  EachEntry(-1, [](const Read& r) {
    if (r.set == 0 && r.from == r.to) {
      DeleteSelfLoop(r);
    } else if (r.set == 0) {
      BeginCycleSearch();
      ntfindcycle(r.below, r.from, r.to, 0);
    }
    CalledOften();
  });
  return true;
}

bool RemoveEmptyMoves(Ref<trees> list) {
  sWriteLn();
  fntrasci('~');
  sWriteLn();
  int32_t passes = 0;
  int32_t counter = 0;
  for (bool met = true; met; counter = WrapAdd(counter, kPassStep)) {
    if (++passes > WrapAdd(NdfsmCount(), kPassMargin)) return false;
    met = false;
    EachEntry(-1, [&](const Read& r) {
      if (r.below % kProgressEvery == 0) codegen::ntProgress(kCycleProgress, WrapAdd(r.below / kProgressEvery, counter));
      if (r.set == 0) {
        met = true;
        Replace(r, list);
      }
      CalledOften();
    });
  }
  return true;
}

}  // namespace mox::scanner_gen
