// Reading a transition table from its last entry to its first, each read at
// trace level 2 so that the library's reader writes its own line for it,
// and both trace switches at 0 between reads.
#pragma once

#include <cstdint>

#include "compiler/kit/frame.h"
#include "grammar_lib/trees/boxes.h"
#include "grammar_lib/channels/debug_channel.h"

namespace mox::scanner_gen {

// fngetatran or fngetadetran.
using TransReader = bool (*)(int32_t, __int__*, __int__*, __int__*, __int__*, __int__*, __int__*);

// One live entry as the readers give it: from, to, label (a class set or a
// class), action.
struct TransEntry {
  int32_t from;
  int32_t to;
  int32_t label;
  int32_t action;
};

inline constexpr int32_t kReadTraceLevel = 2;

// visit(entry) for every live entry, newest first; false as soon as a
// visit is false, true when the table is read to its first entry.
template <class Visit>
bool EachEntryTraced(TransReader read, Visit&& visit) {
  LocalInt index, from, to, label, action, below;
  int32_t e = -1;
  while (true) {
    Debugging = kReadTraceLevel;
    bool more = read(e, &index, &from, &to, &label, &action, &below);
    Debugging = 0;
    NoisyScan = 0;
    if (!more) return true;
    if (!visit(TransEntry{from.value, to.value, label.value, action.value})) return false;
    e = below.value;
  }
}

}  // namespace mox::scanner_gen
