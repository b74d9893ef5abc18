#include "builder/packages.h"

#include "builder/split_log.h"
#include "builder/split_progress.h"
#include "builder/split_state.h"
#include "grammar_lib/compile/pre_mortem.h"
#include "runtime/trace/checkpoints.h"
#include "runtime/objects/int32.h"
#include "runtime/text/strings.h"

namespace mox {
namespace {
constexpr int32_t kThisModule = kModBuilder;

// A package closes only when it holds more than this, or for a unit over
// kHugeUnit; a package over kSegmentLimit - PkgBudget is probably too big.
constexpr int32_t kSmallPackage = 55555;
constexpr int32_t kHugeUnit = 700000;
constexpr int32_t kSegmentLimit = 1400000;

}  // namespace

void AddToPkg(int32_t size, const char* label, TablePos p) {
  Checkpoints cp("AddToPkg", MOX_HERE);
  if (size == 0 && p.value > 0) size = GetProcData(p, kTextSize);
  bool opens = PkgBudget < WrapAdd(PkSz, size) && (PkSz > kSmallPackage || size > kHugeUnit);
  if (SplitTracing() || opens) {
    LogLine line("% AddToPk =");
    line.Int(PkgN).Text(" ").Text(IntToStr(0, PkSz)).Text("+").Text(IntToStr(0, size));
    line.Text(opens ? " true" : " false");
    if (p.value > 0) line.Text(ProcNameNo(" _", p.value));
    SplitProcLog(line.Text(label));
  }
  cp.At(MOX_HERE);
  if (opens) {
    PacifyMe(1, nullptr);
    PkSz = 0;
    PkgN = WrapAdd(PkgN, 1);
  }
  PkSz = WrapAdd(PkSz, size);
  TotSz = WrapSub(TotSz, size);
  if (!opens) PacifyMe(PreMoTracing, nullptr);
  if (PkSz > kSegmentLimit - PkgBudget) {
    SplitError(LogLine("*** Segment").Int(PkgN).Text(" probably too big: ").Text(IntToStr(0, PkSz)));
  }
}

}  // namespace mox
