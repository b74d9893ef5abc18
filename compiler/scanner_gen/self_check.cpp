#include "compiler/scanner_gen/self_check.h"

#include <algorithm>
#include <deque>
#include <map>
#include <set>
#include <span>

#include "compiler/codegen/text/failure_reports.h"
#include "compiler/kit/frame.h"
#include "compiler/kit/scan_step.h"
#include "grammar_lib/tables/image_array.h"
#include "runtime/format/log_line.h"

namespace mox::scanner_gen {

bool SelfCheckOn = true;

namespace {

constexpr int32_t kSelfCheckFailure = 19;
constexpr int32_t kFirst = 8;
constexpr int32_t kSkippedByte = 4;

// The cell of one step, a moveless row stepping as row 0 when asked.
int32_t StepOf(const ScanRows& rows, int32_t state, int32_t cls, bool moveless_as_start) {
  if (moveless_as_start && state >= 0 && state < static_cast<int32_t>(rows.moveless.size()) &&
      rows.moveless[static_cast<size_t>(state)]) {
    state = 0;
  }
  return ScanStep(std::span<const int32_t>(rows.cells), rows.w, state, cls);
}

void LogSequence(const char* label, const CodeSequence& codes) {
  LogLine line(label);
  for (auto [position, code] : codes) line.Text(" ").Int(position).Text(":").Int(code);
  line.Write();
}

}  // namespace

ScanRows CopyRows(int32_t n, int32_t w) {
  ScanRows rows{w, {}, {}};
  LocalInt box;
  for (int32_t r = 0; r < n; ++r) {
    bool none = true;
    for (int32_t y = 0; y < w; ++y) {
      int32_t v = fngetat(kFirst + r * w + y, &box) ? box.value : -1;
      none = none && v < 0;
      rows.cells.push_back(std::max(v, 0));
    }
    rows.moveless.push_back(none);
  }
  return rows;
}

CodeSequence CodesOf(const ScanRows& rows, const std::vector<int32_t>& input, bool moveless_as_start) {
  CodeSequence codes;
  int32_t state = 0;
  for (size_t i = 0; i < input.size(); ++i) {
    int32_t cell = StepOf(rows, state, input[i], moveless_as_start);
    if (ScanAction(cell) != 0) codes.emplace_back(static_cast<int32_t>(i), ScanAction(cell));
    state = ScanNext(cell);
  }
  return codes;
}

std::vector<std::vector<int32_t>> PathCover(const ScanRows& rows, const std::vector<int32_t>& classes,
                                            int32_t end_class) {
  std::map<int32_t, std::vector<int32_t>> path{{0, {}}};
  std::deque<int32_t> work{0};
  std::vector<std::vector<int32_t>> inputs;
  while (!work.empty()) {
    int32_t r = work.front();
    work.pop_front();
    for (int32_t c : classes) {
      std::vector<int32_t> longer = path[r];
      longer.push_back(c);
      int32_t next = ScanNext(StepOf(rows, r, c, true));
      if (path.emplace(next, longer).second) work.push_back(next);
      longer.push_back(end_class);
      inputs.push_back(std::move(longer));
    }
  }
  return inputs;
}

std::vector<int32_t> DeliverableClasses(const std::vector<int32_t>& char_class) {
  std::set<int32_t> classes{char_class[0]};
  for (int32_t x = 1; x < 255; ++x) {
    if (x == kSkippedByte) continue;
    classes.insert(x < ' ' && x != '\t' ? char_class[0] : char_class[static_cast<size_t>(x)]);
  }
  return {classes.begin(), classes.end()};
}

void CheckSameCodes(const ScanRows& before, bool moveless_as_start, const ScanRows& after,
                    const std::vector<std::vector<int32_t>>& inputs, bool without_class0) {
  for (const std::vector<int32_t>& input : inputs) {
    if (without_class0 && std::find(input.begin(), input.end(), 0) != input.end()) continue;
    CodeSequence a = CodesOf(before, input, moveless_as_start);
    CodeSequence b = CodesOf(after, input, false);
    if (a == b) continue;
    LogLine line("Scanner self-check failed on the classes");
    for (int32_t c : input) line.Text(" ").Int(c);
    line.Write();
    LogSequence("before:", a);
    LogSequence("after:", b);
    codegen::ntOopsFail(kSelfCheckFailure, nullptr);
  }
}

}  // namespace mox::scanner_gen
