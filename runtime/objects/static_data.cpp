// Constants in static data laid out like run-time objects with a permanent header.
#include "runtime/objects/static_data.h"

namespace mox {

int32_t IsStaticStr(Ref<Str> s) {
  Str* p = s.get();
  if (p == nullptr) return 0;
  return p->origin == kMarkStaticString && p->word1 == 0x0000F000u &&
                 p->nwords == static_cast<uint32_t>((p->Length() >> 2) + 2)
             ? 1
             : 0;
}

}  // namespace mox
