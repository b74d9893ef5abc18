// The check after placement: every procedure of the main part stands in
// exactly one package, else the split fails with a line naming it.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "builder/proc_table.h"
#include "builder/split_log.h"
#include "builder/split_stages.h"
#include "builder/split_state.h"
#include "grammar_lib/compile/abort_guard.h"
#include "grammar_lib/channels/output_markers.h"
#include "runtime/trace/checkpoints.h"

namespace mox {
namespace {
constexpr int32_t kThisModule = kModBuilder;

constexpr std::string_view kStart = markers::kProcStart;
constexpr std::string_view kStartTail = markers::kProcStartTail;

// The name of the procedure whose start marker is at the offset: the text
// between "\nboolean " and the first "_err(" on its line; empty when the
// marker is not there.
std::string_view NameAt(std::string_view text, size_t at) {
  if (at >= text.size() || !text.substr(at).starts_with(kStart)) return {};
  size_t from = at + kStart.size();
  size_t tail = text.find(kStartTail, from);
  size_t lf = text.find('\n', from);
  if (tail == std::string_view::npos || (lf != std::string_view::npos && lf < tail)) return {};
  return text.substr(from, tail - from);
}

}  // namespace

bool CheckPlacement() {
  Checkpoints cp("ChkPlace", MOX_HERE);
  std::string_view text = SourceView();
  // Packages holding each name, in the order the main part names them.
  std::unordered_map<std::string_view, int32_t> placed;
  std::vector<std::string_view> names;
  bool whole = true;
  size_t from = MainStart < 0 ? 0 : static_cast<size_t>(MainStart);
  for (size_t at = text.find(kStart, from); at != std::string_view::npos; at = text.find(kStart, at + 1)) {
    CalledOften();
    std::string_view name = NameAt(text, at);
    if (name.empty()) continue;
    if (placed.emplace(name, 0).second) {
      names.push_back(name);
    } else {
      // Only the first text of a name can be placed: the second would be lost.
      SplitError(LogLine("*** Defined twice: ").Text(std::string(name).c_str()));
      whole = false;
    }
  }
  cp.At(MOX_HERE);
  for (int32_t i = 1; i <= nProcs; ++i) {
    TablePos p{i};
    std::string_view name = NameAt(text, static_cast<size_t>(GetProcData(p, kTextOffset)));
    int32_t mark = GetProcData(p, kPkgMark);
    if (GetProcData(p, kTextOffset) < MainStart) {
      // A text of the name before the main part was taken for it: the main
      // part's own would be lost.
      SplitError(LogLine("*** Outside the main part: ").Text(std::string(name).c_str()));
      whole = false;
    } else if (mark < 1 || mark > PkgN) {
      SplitError(LogLine("*** Not placed: ").Text(std::string(name).c_str()));
      whole = false;
    } else if (++placed[name] == 2) {
      SplitError(LogLine("*** Placed twice: ").Text(std::string(name).c_str()));
      whole = false;
    }
  }
  cp.At(MOX_HERE);
  for (std::string_view name : names) {
    if (placed[name] != 0) continue;
    SplitError(LogLine("*** Not placed: ").Text(std::string(name).c_str()));
    whole = false;
  }
  return whole;
}

}  // namespace mox
