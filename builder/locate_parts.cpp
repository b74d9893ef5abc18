// Locating the parts of the generated program: the main part, the
// prototype region, the call-tree listing and the size of the table.
#include <utility>

#include "builder/proc_table.h"
#include "builder/split_log.h"
#include "builder/split_stages.h"
#include "builder/split_state.h"
#include "grammar_lib/compile/magic_import.h"
#include "grammar_lib/channels/output_markers.h"
#include "runtime/trace/checkpoints.h"
#include "runtime/objects/int32.h"
#include "runtime/text/str_access.h"
#include "runtime/text/str_concat.h"
#include "runtime/text/text_chunks.h"
#include "runtime/text/text_splice.h"
#include "runtime/text/word_helpers.h"

namespace mox {
namespace {
// Finds marker texts in SplitSource and turns their offsets into the shared state of the split:
// MainStart and TotSz first, then the prototype text, the call tree and its procedure count, and
// last the table sized from those counts. LocateParts returns false with 0 when there is nothing
// to split and false with -1 when a needed part or the table is lacking.
constexpr int32_t kThisModule = kModBuilder;

// A prototype region shorter than this is taken as missing.
constexpr int32_t kShortestProtoRegion = 9;
// Without force, fewer call-tree lines than this are logged as an error.
constexpr int32_t kShortestCallTree = 9;

Ref<Str> Marker(const char* text) { return MakeStr(text, 0, 0); }

int32_t Find(const char* marker) { return OffsetOf(Marker(marker), SplitSource.Share()); }

// The line feed at or before m (offsets m down to 1), else 0; -1 for m < 0.
int32_t LineFeedBefore(int32_t m) {
  if (m < 0) return -1;
  const char* chars = SplitSource->Chars();
  for (int32_t i = m; i >= 1; --i) {
    if (chars[i] == '\n') return i;
  }
  return 0;
}

void ChooseScannerName() {
  ScannerPkgName = ScannerNameFor(BackEndCodeValue);
  // The name is set for every back end, but the placeholder in the source is replaced only for
  // values 1 to 4.
  if (BackEndCodeValue >= 1 && BackEndCodeValue <= 4) {
    SplitSource = ReplacAll(ScannerPkgName.Share(), Marker(markers::kScannerPlaceholder), std::move(SplitSource));
  }
}

void TakePrototypeRegion() {
  int32_t g = WrapSub(Find(markers::kPrototypeEnd), MainStart);
  // A missing end marker, or one before MainStart, makes g negative, so an eighth of the main part
  // is taken instead: a TotSz of 80000 gives 10000 characters.
  if (g < kShortestProtoRegion) g = TotSz >> 3;
  Ref<Str> region = SubStr(MainStart, g, SplitSource.Share());
  int32_t h = OffsetOf(Marker(markers::kPrototypeOpen), region.Share());
  // Drops what precedes the opening marker; when the marker is absent or already at the start, the
  // region stays whole.
  if (h >= 1) {
    int32_t rest = StrLength(region.get()) - h;
    region = SubStr(h, rest, std::move(region));
  }
  SetProtoText(std::move(region));
}

}  // namespace

SplitStageResult LocateParts(int32_t force) {
  Checkpoints cp("LocateParts", MOX_HERE);
  int32_t m = Find(markers::kMainHeader);
  int32_t here = Find(markers::kCallTreeLine);
  ChooseScannerName();
  PkgN = 0;
  PkSz = 0;
  MainStart = LineFeedBefore(m);
  TotSz = StrLength(SplitSource.get()) - MainStart;
  SplitLog(LogLine("here = ")
               .Int(here)
               .Text(" lino = ")
               .Int(m)
               .Text(" thar = ")
               .Int(MainStart)
               .Text(" MOXwhom: ")
               .Int(BackEndCodeValue)
               .Text(PkSzText(1)));
  // An absent main header leaves MainStart at -1, so this test covers that case too, besides a
  // call tree that is absent or does not precede the main part.
  if (here < 0 || here >= MainStart) return {false, 0};
  if (force == 0 && TotSz < PkgBudget) return {false, 0};
  cp.At(MOX_HERE);
  TakePrototypeRegion();
  Ref<Str> scanner_line = StrCatText(0, TextCatStr(0, markers::kPackageLine, ScannerPkgName.Share()), ";");
  int32_t s = OffsetOf(std::move(scanner_line), SplitSource.Share());
  // An absent scanner line gives a negative s, which is also below here.
  if (s < here) {
    SplitError(LogLine("*** No package Scanner;"));
    return {false, -1};
  }
  cp.At(MOX_HERE);
  // The text runs from here + 1 through s - 1: with here = 100 and s = 500 it has 399 characters.
  int32_t length = s - 1 - here;
  CallTreeOffset = here;
  CallTreeLength = length;
  // Packs the low 16 bits of both values: here = 2 and length = 300 give 131372. The full values
  // stay in CallTreeOffset and CallTreeLength.
  CallEdge = WrapAdd(ShiftLeft(here, 16), length & 0xFFFF);
  CallTreeText = SubStr(here + 1, length, SplitSource.Share());
  nProcs = CountLines(CallTreeText.Share());
  if (force == 0 && nProcs < kShortestCallTree) SplitError(LogLine("*** Short CallTree ").Int(nProcs));
  int32_t items = CountItems(',', CallTreeText.Share());
  // With 10 procedures and 40 items, top is 122 and the table is allocated with 124.
  int32_t top = items + 2 + 8 * nProcs;
  SplitLog(LogLine("CallEdge = ")
               .Int(CallEdge)
               .Text(" whar = ")
               .Int(top)
               .Text(" nProcs = ")
               .Int(nProcs)
               .Text(" nItems = ")
               .Int(items)
               .Text(" ")
               .Text(ScannerPkgName.Share()));
  if (!AllocProcTable(top + 2)) {
    SplitError(LogLine("*** Null ProcInfo"));
    return {false, -1};
  }
  return {true, 0};
}

}  // namespace mox
