// Window numbers: the four-character ids of windows opened without one.
#include "window/windows/window_numbers.h"

#include <atomic>

#include "runtime/objects/ch4_codes.h"
#include "runtime/objects/int32.h"
#include "runtime/platform/window_list.h"

namespace mox {
namespace {

// Gives out window ids and keeps a mask of the bits they occupy. NextWinNum steps on from last_id
// to an id with a free bit, and FreeWinNum releases a bit once no other listed window needs it.
std::atomic<uint32_t> in_use{0};
std::atomic<int32_t> last_id{0};

uint32_t Bit(int32_t id) { return static_cast<uint32_t>(WinNumBit(id)); }

}  // namespace

int32_t WinNumBit(int32_t id) {
  // For '0033' this is 3 * 10 + 3 = 33, and & 31 leaves bit 1.
  uint32_t n = ((static_cast<uint32_t>(id) >> 8 & 7) * 10 + (static_cast<uint32_t>(id) & 15)) & 31;
  return static_cast<int32_t>(1u << n);
}

int32_t NextWinNum(int32_t claim) {
  int32_t id = IncCh4(last_id.load());
  // With all bits taken the loop could not end, so the next id is given as it is.
  if (in_use.load() != 0xFFFFFFFFu) {
    while ((in_use.load() & Bit(id)) != 0) id = IncCh4(id);
  }
  // The id is stored even without a claim, so the following call moves past it.
  last_id.store(id);
  if (claim != 0) in_use.fetch_or(Bit(id));
  return id;
}

void FreeWinNum(const WindInfo* window) {
  if (IsNullRef(window)) return;
  uint32_t bit = Bit(window->id);
  for (WindInfo* w = NextWindow(nullptr); w != nullptr; w = NextWindow(w)) {
    if (w != window && w->kind != FourCC("MBar") && w->id != kBlankId && Bit(w->id) == bit) return;
  }
  in_use.fetch_and(~bit);
}

uint32_t WinNumMask() { return in_use.load(); }
int32_t LastWinNum() { return last_id.load(); }

}  // namespace mox
