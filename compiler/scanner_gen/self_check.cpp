/*
 * Proves that two state tables give the same action code for every string of classes, by walking
 * both in step from their start rows. CopyRows takes a snapshot of the image, so the old table
 * must be copied before the reduction rewrites its cells. DeliverableClasses narrows the inputs,
 * and CheckSameScanner joins rows in a union-find as it meets them and stops at the first
 * difference.
 */
#include "compiler/scanner_gen/self_check.h"

#include <algorithm>
#include <set>
#include <span>
#include <utility>

#include "compiler/codegen/text/failure_reports.h"
#include "compiler/kit/frame.h"
#include "compiler/kit/scan_step.h"
#include "grammar_lib/tables/image_array.h"
#include "runtime/format/log_line.h"

namespace mox::scanner_gen {

bool SelfCheckOn = true;

namespace {

constexpr int32_t kSelfCheckFailure = 19;
// Must match the base cell that At in state_reduction.cpp uses, or the copied rows are shifted.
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

// Before row r and after row s differ on the class.
void Mismatch(int32_t r, int32_t s, int32_t cls, int32_t before, int32_t after) {
  LogLine("Scanner self-check failed: row").Int(r).Text(" before, row ").Int(s).Text(" after, class ").Int(cls)
      .Text(": cells ").Int(before).Text(" and ").Int(after).Write();
  codegen::ntOopsFail(kSelfCheckFailure, nullptr);
}

}  // namespace

ScanRows CopyRows(int32_t n, int32_t w) {
  ScanRows rows{w, {}, {}};
  LocalInt box;
  for (int32_t r = 0; r < n; ++r) {
    bool none = true;
    for (int32_t y = 0; y < w; ++y) {
      // An unset cell counts as -1. Negative cells are stored as 0, which is code 0 and next row
      // 0, so only the moveless flag still marks an empty row.
      int32_t v = fngetat(kFirst + r * w + y, &box) ? box.value : -1;
      none = none && v < 0;
      rows.cells.push_back(std::max(v, 0));
    }
    rows.moveless.push_back(none);
  }
  return rows;
}

std::vector<int32_t> DeliverableClasses(const std::vector<int32_t>& char_class) {
  std::set<int32_t> classes{char_class[0]};
  for (int32_t x = 1; x < 255; ++x) {
    if (x == kSkippedByte) continue;
    // char_class needs at least 255 entries. Byte 10 adds the class of byte 0, while byte 9 adds
    // its own entry.
    classes.insert(x < ' ' && x != '\t' ? char_class[0] : char_class[static_cast<size_t>(x)]);
  }
  return {classes.begin(), classes.end()};
}

void CheckSameScanner(const ScanRows& before, bool moveless_as_start, const ScanRows& after,
                      const std::vector<int32_t>& classes) {
  // The rows of both tables in one union-find, after's behind before's; two
  // rows joined when a string reaches them together. Every pair joined is
  // checked on every class once, so the work is rows x classes.
  const int32_t rows_before = static_cast<int32_t>(before.moveless.size());
  const int32_t rows_after = static_cast<int32_t>(after.moveless.size());
  if (rows_before == 0 || rows_after == 0) return;
  std::vector<size_t> parent(static_cast<size_t>(rows_before + rows_after));
  for (size_t r = 0; r < parent.size(); ++r) parent[r] = r;
  auto find = [&](size_t r) {
    while (parent[r] != r) {
      parent[r] = parent[parent[r]];
      r = parent[r];
    }
    return r;
  };
  // The start rows are joined up front. Row s of after has index rows_before + s, so with 3 rows
  // before, its row 1 is index 4.
  parent[static_cast<size_t>(rows_before)] = 0;
  std::vector<std::pair<int32_t, int32_t>> work{{0, 0}};
  while (!work.empty()) {
    auto [r, s] = work.back();
    work.pop_back();
    for (int32_t c : classes) {
      int32_t b = StepOf(before, r, c, moveless_as_start);
      int32_t a = StepOf(after, s, c, false);
      int32_t next_b = ScanNext(b), next_a = ScanNext(a);
      // The bounds are tested before the next rows index the union-find.
      if (ScanAction(b) != ScanAction(a) || next_b >= rows_before || next_a >= rows_after) {
        return Mismatch(r, s, c, b, a);
      }
      size_t x = find(static_cast<size_t>(next_b)), y = find(static_cast<size_t>(rows_before + next_a));
      // Each push follows a join of two separate sets, so at most rows_before + rows_after - 1
      // pairs are walked and loops in the tables cannot keep the walk going.
      if (x == y) continue;
      parent[static_cast<size_t>(y)] = x;
      work.emplace_back(next_b, next_a);
    }
  }
}

}  // namespace mox::scanner_gen
