/*
 * Keeps the variables that the stages of one split share, together with the lookups built on them.
 * SetProtoText stores the prototype text and rebuilds a private index of line starts in the same
 * call; ProtoLine and ProtoLineCount take their positions from that index. Assigning ProtoText
 * directly would leave the offsets of the previous text in use.
 */
#include "builder/split_state.h"

#include <cstring>
#include <utility>
#include <vector>

#include "grammar_lib/channels/output_markers.h"
#include "grammar_lib/compile/pre_mortem.h"
#include "runtime/text/str_concat.h"
#include "runtime/text/word_helpers.h"

namespace mox {

Ref<Str> SplitSource;
Ref<Str> ScannerPkgName;
int32_t MainStart = 0;
int32_t TotSz = 0;
int32_t CallEdge = 0;
int32_t CallTreeOffset = 0;
int32_t CallTreeLength = 0;
Ref<Str> CallTreeText;
Ref<Str> ProtoText;
int32_t nProcs = 0;
int32_t SoFar = 0;
int32_t PkSz = 0;
int32_t PkgBudget = kDefaultPkgBudget;
int32_t PathRoot = 0;
int32_t PathMark = kWalkStartMark;
int32_t SplitVerbose = 0;
int32_t WatchProcs = 0;
WindInfo* SplitProgress = nullptr;
int32_t NextPacify = 0;

namespace {
// Offsets of the lines of ProtoText, and its length as the last entry.
std::vector<int32_t> proto_lines;
}  // namespace

void SetProtoText(Ref<Str> text) {
  ProtoText = std::move(text);
  proto_lines.clear();
  const Str* t = ProtoText.get();
  int32_t len = StrLength(t);
  for (int32_t at = 0; at < len;) {
    proto_lines.push_back(at);
    const void* lf = std::memchr(t->Chars() + at, '\n', static_cast<size_t>(len - at));
    at = lf == nullptr ? len : static_cast<int32_t>(static_cast<const char*>(lf) - t->Chars()) + 1;
  }
  // The closing entry lets every line end where the next entry starts. For "ab", a line feed and
  // "cd" the index is 0, 3, 5; an empty text has the single entry 0 and so counts no lines.
  proto_lines.push_back(len);
}

Ref<Str> ProtoLine(int32_t n) {
  if (n < 1 || n + 1 > static_cast<int32_t>(proto_lines.size())) return nullptr;
  int32_t from = proto_lines[static_cast<size_t>(n - 1)];
  int32_t to = proto_lines[static_cast<size_t>(n)];
  const char* chars = ProtoText->Chars();
  if (to > from && chars[to - 1] == '\n') --to;
  if (to <= from) return nullptr;
  return MakeStr(chars + from, to - from, 0);
}

int32_t ProtoLineCount() { return proto_lines.empty() ? 0 : static_cast<int32_t>(proto_lines.size()) - 1; }

Ref<Str> ScannerNameFor(int32_t back_end) {
  if (back_end < 1 || back_end > 4) return MakeStr(markers::kScannerPlaceholder, 0, 0);
  // The words are three letters each, one blank apart.
  const char* word = markers::kBackEndWords + (back_end - 1) * 4;
  // Back end 3 gives offset 8, so the name is the five characters of the prefix followed by the
  // word's characters 8 to 10.
  return ConcatChars(0, markers::kScannerPrefix, word, 5, 3);
}

// The view borrows the characters of SplitSource without holding a reference, so it must be taken
// again once SplitSource is replaced or reset.
std::string_view SourceView() {
  const Str* s = SplitSource.get();
  return s == nullptr ? std::string_view() : std::string_view(s->Chars(), static_cast<size_t>(s->Length()));
}

bool SplitTracing() { return SplitVerbose != 0 || PreMoTracing != 0; }

}  // namespace mox
