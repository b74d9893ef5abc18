// Removing the empty moves of the nondeterministic machine (NDFSM), in two
// phases. First the empty cycles: from every empty move p -> q a search
// follows empty moves from q, and a path that comes back to p merges every
// state on it into p; the empty self-loops that result (and any other that
// is left) are deleted, and one that carries an action ends the compile.
// Then passes down the table replace each empty move p -> q by copies of the
// moves leaving q, from p and with the two actions joined, until a pass
// meets no empty move.
#pragma once

#include <cstdint>

#include "grammar_lib/trees/trees.h"
#include "runtime/objects/ref.h"

namespace mox::scanner_gen {

// The search from state for an empty path back to start, the table walked
// from index first down (-1: from the last entry), visited the states of
// the path so far. Each state is expanded at most once per search from one
// empty move (BeginCycleSearch starts one). Closing a cycle merges the
// path into start (into 0 when the path holds the start state 0) and
// deletes every empty self-loop; one with an action aborts ("an empty
// cycle has action " n). True unless it aborts.
bool ntfindcycle(int32_t first, int32_t start, int32_t state, int32_t visited);
// 1: "an empty cycle has action " and the action number, then the abort.
bool findcycle_err(int32_t action, int32_t k);

// A fresh search: no state expanded yet.
void BeginCycleSearch();
// The most times any one state was expanded within one search, since the
// last call of ResetCycleSearchCount.
int32_t CycleSearchMostExpansions();
void ResetCycleSearchCount();

// The cycle phase over the whole table, last entry first: an empty
// self-loop is deleted (with an action, the abort of ntfindcycle); from
// every other empty move p -> q ntfindcycle searches (next, p, q, {}).
// True.
bool RemoveEmptyCycles();

// The removal passes ("~" on the debug channel first), list being the
// definition list whose catalogue joins the actions. An empty move into a
// state that nothing leaves is dropped. False when the passes outnumber
// the entries of the table plus 2 (the machine does not converge).
bool RemoveEmptyMoves(Ref<trees> list);

}  // namespace mox::scanner_gen
