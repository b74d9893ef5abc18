// The run-time half of the generated scanner: the scanner's actions grouped
// by action-set code (as cases inside Getoken's loop, or as ActSet
// functions of sixteen codes each once there are 50 sets or more), the
// scanner loop Getoken and InitzScanner with the reserved words. Written
// with the raw writers; only the actions go through ntflatten. Compile
// thread only.
#pragma once

#include <cstdint>

#include "grammar_lib/trees/trees.h"
#include "runtime/objects/ref.h"

namespace mox::scanner_gen {

// The modes of BuildGtokn besides N itself (0 to 8999) and -N (Getoken's
// head): Getoken's tail with InitzScanner, every case, and the cases of
// group k at kGroupCases + k.
inline constexpr int32_t kGetokenTail = 9009;
inline constexpr int32_t kAllCases = 9999;
inline constexpr int32_t kGroupCases = 10000;
// From this many action sets on, the cases go into ActSet functions.
inline constexpr int32_t kFunctionForm = 50;
// The internal failure of a missing or malformed scanner information, an
// action that cannot be written, or no action set at all.
inline constexpr int32_t kOopsBuildGtokn = 18;

// BuildGtokn(int mode, table T, tree list, int sets S, int width, int
// selector): what the mode selects, S the set of action sets (code q is
// the element at position q - 1), width the state table's row width and
// selector the grammar header's debug line (the case it equals has its
// flattening traced, selector q + 200000 dumps case q's catalogue entries).
// The text of the scanner information, of every action, and N >= 1 must be
// sound: otherwise OopsFail 18 ends the compile.
bool ntBuildGtokn(int32_t mode, Ref<trees> table, Ref<trees> list, int32_t sets, int32_t width, int32_t selector);
// No messages.
bool BuildGtokn_err(int32_t k);

}  // namespace mox::scanner_gen
