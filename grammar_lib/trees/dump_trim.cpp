// The dump-trim list: trim entries that shorten repeated dumps of big nodes.
#include "grammar_lib/trees/dump_trim.h"

#include <algorithm>

#include "runtime/objects/int32.h"

namespace mox {
namespace {

std::array<int32_t, kTrimListWords> trim{};

// The largest child number, 2^23 - 1, stays below the sign bit once shifted up by 8, so shifting
// down returns it unchanged.
constexpr int32_t kMaxChildNumber = 0x7FFFFF;

}  // namespace

bool fntrtrtrim(Ref<trees> t, int32_t k) {
  int32_t code = NodeCode(t.get());
  if (trim[0] >= kMaxTrimEntries || !t || code >= 256 || k < 0 || k > kMaxChildNumber) return false;
  // Moves entries and serials up together, leaving the count in word 0; the content of word 511 is
  // lost.
  std::copy_backward(trim.begin() + 1, trim.end() - 1, trim.end());
  // Code 5 with child 2 is stored as 517; the low byte gives back 5 and the shift by 8 gives 2.
  trim[1] = code | ShiftLeft(k, 8);
  ++trim[0];
  return true;
}

int32_t TrimListMeet(int32_t serial, int32_t n) {
  int32_t m = trim[0];
  int32_t i = m + 1;
  // A zero word marks the end of the serials.
  for (; i < kTrimListWords && trim[static_cast<size_t>(i)] != 0; ++i) {
    if (trim[static_cast<size_t>(i)] == serial) {
      n = -(trim[static_cast<size_t>(n & (kTrimListWords - 1))] >> 8);
      break;
    }
  }
  // n is still positive here only when the serial was not found.
  if (n > 0 || i > kTrimMetFront) {
    // Words m+1 .. i-1 move up one place over word i; word 511 is the last.
    int32_t last = std::min(i, kTrimListWords - 1);
    for (int32_t j = last; j > m + 1; --j) trim[static_cast<size_t>(j)] = trim[static_cast<size_t>(j - 1)];
    trim[static_cast<size_t>(m + 1)] = serial;
  }
  return n > 0 ? n - 1 : n;
}

int32_t TrimmedChild(int32_t code, int32_t serial) {
  int32_t n = trim[0];
  while (n > 0) {
    if ((trim[static_cast<size_t>(n)] & 0xFF) != code) {
      --n;
      continue;
    }
    n = TrimListMeet(serial, n);
    // A result of 0 also ends the scan, whether the entries ran out or the child number is 0.
    if (n <= 0) return -n;
  }
  return 0;
}

const std::array<int32_t, kTrimListWords>& DumpTrimList() { return trim; }

void ClearTrimList() { trim.fill(0); }

}  // namespace mox
