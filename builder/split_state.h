// The state of the one split at a time: the text being split, where its
// parts lie, the counts of the placement and the switches of its log. It
// lives until the next split. Application thread only; no lock.
#pragma once

#include <cstdint>
#include <string_view>

#include "grammar_lib/compile/package_number.h"
#include "runtime/platform/window_records.h"
#include "runtime/objects/ref.h"
#include "runtime/text/strings.h"

namespace mox {

// The whole generated program being split.
extern Ref<Str> SplitSource;
// "ScannXXX", or "Scann" + the back end's word ("MOX", "V68", "V2C", "V86").
extern Ref<Str> ScannerPkgName;
// Offset of the line feed before the main package's header line: 0 when
// there is none, -1 when the header line is missing.
extern int32_t MainStart;
// Characters not yet placed in a package.
extern int32_t TotSz;
// The listing's offset << 16 plus its length mod 65536, for the log only:
// the offset wraps from 32768 on and the length is cut at 64 KiB.
extern int32_t CallEdge;
// Where the listing lies, as the output cuts it: the offset of the line feed
// before its first line and the length of the cut (the same numbers that
// CallEdge packs, whole).
extern int32_t CallTreeOffset;
extern int32_t CallTreeLength;
// The call-tree listing, and the prototype region (after numbering each
// procedure's line holds just its name).
extern Ref<Str> CallTreeText;
extern Ref<Str> ProtoText;
// Procedures in the table, and the first position not yet placed.
extern int32_t nProcs;
extern int32_t SoFar;
// Characters in the current package (PkgN, grammar_lib/compile/package_number.h).
extern int32_t PkSz;
// The package size budget; the splitter sets 600000 before each split.
extern int32_t PkgBudget;
// The position the depth-first walk starts from, and its mark class.
extern int32_t PathRoot;
extern int32_t PathMark;
// Extra logging; set by the caller, and after an unfinished walk.
extern int32_t SplitVerbose;
// Two prototype numbers (high and low 16 bits) whose steps are logged.
extern int32_t WatchProcs;
// The progress dialog of this split (null until its first update) and the
// earliest second of the next update.
extern WindInfo* SplitProgress;
extern int32_t NextPacify;

constexpr int32_t kDefaultPkgBudget = 700000;
constexpr int32_t kWalkStartMark = -4;

// The scanner package's name for a back-end code: "Scann" + word n of
// "MOX V68 V2C V86" for n in 1..4, else "ScannXXX".
Ref<Str> ScannerNameFor(int32_t back_end);

// Sets ProtoText (consumed) and indexes its lines.
void SetProtoText(Ref<Str> text);
// Line n (1-based) of ProtoText without its line feed; null for an empty
// line or one past the end.
Ref<Str> ProtoLine(int32_t n);
// The number of lines of ProtoText (CountLines).
int32_t ProtoLineCount();

// The characters of SplitSource (empty when there is none).
std::string_view SourceView();

// True while verbose or pre-mortem tracing is on (detailed logging).
bool SplitTracing();

}  // namespace mox
