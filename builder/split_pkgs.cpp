/*
 * Runs the split as a fixed chain of stages that hand over their results through shared state.
 * Either of the first two can end it early with its own package count, and a failed placement
 * check turns the result into -1.
 */
#include "builder/split_pkgs.h"

#include "builder/split_stages.h"
#include "builder/split_state.h"
#include "runtime/trace/checkpoints.h"

namespace mox {
namespace {
constexpr int32_t kThisModule = kModBuilder;
}  // namespace

int32_t SplitPkgs(int32_t force) {
  Checkpoints cp("SplitPkgs", MOX_HERE);
  // Each split starts its walk and its progress dialog afresh.
  PathMark = kWalkStartMark;
  SplitProgress = nullptr;
  // Zero keeps the first PacifyMe call from being held back.
  NextPacify = 0;
  if (SplitStageResult located = LocateParts(force); !located.go_on) return located.packages;
  cp.At(MOX_HERE);
  if (SplitStageResult built = BuildRecords(); !built.go_on) return built.packages;
  cp.At(MOX_HERE);
  NumberProcs();
  cp.At(MOX_HERE);
  SweepLeaves();
  cp.At(MOX_HERE);
  int32_t packages = WalkCycles();
  cp.At(MOX_HERE);
  return CheckPlacement() ? packages : -1;
}

}  // namespace mox
