// Leaves and twigs: sweep after sweep, every unplaced procedure whose
// callees are all placed goes into the current package.
#include "builder/packages.h"
#include "builder/path_walk.h"
#include "builder/proc_table.h"
#include "builder/split_log.h"
#include "builder/split_stages.h"
#include "builder/split_state.h"
#include "grammar_lib/compile/abort_guard.h"
#include "grammar_lib/compile/pre_mortem.h"
#include "runtime/trace/checkpoints.h"
#include "runtime/objects/int32.h"

namespace mox {
namespace {
// Places procedures callees first, keeping the rule that positions below SoFar hold placed
// procedures. SweepLeaves repeats Sweep until a pass places nothing, because a placement can free
// a caller that stands earlier in the table. Whatever remains then still has an unplaced callee.
constexpr int32_t kThisModule = kModBuilder;

// One sweep; true when it placed anything.
bool Sweep(int32_t sweep, const char* label) {
  bool placed = false;
  for (int32_t i = 1; i <= nProcs; ++i) {
    // Sweep 2 at position 5 gives the checkpoint value 0x42020005.
    PreMoCheckPoint(WrapAdd(WrapAdd(0x42000000, ShiftLeft(sweep, 16)), i));
    CalledOften();
    TablePos p{i};
    if (GetProcData(p, kPkgMark) >= 1 || NextPathOut(p) != 0) continue;
    SetProcPkg(1, p, PkgN);
    AddToPkg(0, label, p);
    if (SoFar < i) MoveProc(2, p, TablePos{SoFar});
    // Advancing at once lets a caller later in the table join in this same sweep, since
    // NextPathOut takes positions below SoFar as placed.
    SoFar += 1;
    placed = true;
  }
  return placed;
}

}  // namespace

void SweepLeaves() {
  Checkpoints cp("SweepLeaves", MOX_HERE);
  const char* label = " -- leaves";
  for (int32_t sweep = 0;; ++sweep) {
    cp.At(MOX_HERE);
    bool placed = Sweep(sweep, label);
    if (SplitTracing()) SplitLog(LogLine("SoFar = ").Int(SoFar).Text(placed ? " false" : " true"));
    if (!placed) break;
    // After the first sweep the list is logged only while PreMoTracing is on.
    if ((sweep == 0 || PreMoTracing != 0) && SplitTracing()) {
      LogProcList(LogLine("After leaves, SoFar = ").Int(SoFar).Take(), 77);
    }
    label = " -- twigs";
  }
  if (SplitTracing()) {
    LogProcList(LogLine("After twigs, SoFar = ").Int(SoFar).Text(" PkgN = ").Int(PkgN).Take(), 77);
  }
}

}  // namespace mox
