/*
 * Repairs a code byte by byte, then steps it until no process in the list has the same one.
 */
#include "runtime/platform/process_codes.h"

#include "runtime/objects/ch4_codes.h"
#include "runtime/processes/process_list.h"

namespace mox {
namespace {

// Scans from the last byte so it knows whether a non-blank follows. Bytes 'A', 'B', 0, 0 give
// "AB00"; ' ', 'A', 1, ' ' give "@A_ ", since a trailing blank is usable.
int32_t CleanCode(int32_t code) {
  uint8_t b[4];
  for (int32_t i = 0; i < 4; ++i) b[i] = static_cast<uint8_t>(static_cast<uint32_t>(code) >> (24 - 8 * i));
  bool unusable[4];
  bool nonblank_after = false;
  for (int32_t i = 3; i >= 0; --i) {
    unusable[i] = b[i] < 0x20 || b[i] > 0x7E || (b[i] == ' ' && nonblank_after);
    nonblank_after = nonblank_after || b[i] != ' ';
  }
  int32_t tail = 4;  // the unusable run at the end starts here
  while (tail > 0 && unusable[tail - 1]) --tail;
  for (int32_t i = 0; i < 4; ++i) {
    if (!unusable[i]) continue;
    b[i] = i == 0 ? '@' : i >= tail ? '0' : '_';
  }
  return static_cast<int32_t>(static_cast<uint32_t>(b[0]) << 24 | static_cast<uint32_t>(b[1]) << 16 |
                              static_cast<uint32_t>(b[2]) << 8 | b[3]);
}

}  // namespace

int32_t UniqueProcessCode(int32_t code) {
  code = CleanCode(code);
  for (ProcessRec* p = ProcessListHead(); p != nullptr;) {
    if (p->code.load() == code) {
      code = IncCh4(code);
      // The stepped code may match a record already passed, so the search restarts at the head.
      p = ProcessListHead();
    } else {
      p = p->next;
    }
  }
  return code;
}

}  // namespace mox
