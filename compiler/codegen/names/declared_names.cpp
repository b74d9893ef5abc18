/*
 * Maps a variable's form and numbers to one integer key, giving each family of forms its own range
 * so that the set of declared names can hold them together. The bases are derived from the string
 * index size, and the assertions stop the build if the ranges no longer fit.
 */
#include "compiler/codegen/names/declared_names.h"

#include "grammar_lib/trees/capacities.h"

namespace mox::codegen {
namespace {

constexpr int32_t kKeyLimit = 1 << 24;
constexpr int32_t kNameStride = 20;
constexpr int32_t kNameSteps = kStringIndexWords / 3;  // names are multiples of 3 below the index size
constexpr int32_t kTokenCodes = 1024;
constexpr int32_t kTokenBase = kNameStride * 3 * kNameSteps;
constexpr int32_t kTemporaryBase = kTokenBase + kNameSteps * kTokenCodes;
static_assert(kStringIndexWords % 3 == 0);
static_assert(kTemporaryBase < kKeyLimit, "the token forms fit below the temporaries");

bool IsName(int32_t name) { return name >= 0 && name % 3 == 0 && name < kStringIndexWords; }

}  // namespace

int32_t DeclaredKey(NameForm form, int32_t id, int32_t token) {
  switch (form) {
    case NameForm::kPlain: return IsName(id) ? kNameStride * id : kNoKey;
    // Name 3 has plain key 60 and holder key 80, while the next name, 6, starts at 120.
    case NameForm::kHolder: return IsName(id) ? kNameStride * id + kNameStride : kNoKey;
    case NameForm::kTokenForm:
      // Names are divided by 3 to pack them densely: name 6 with token 2 gives 614400 + 2 * 1024 +
      // 2 = 616450.
      return IsName(id) && token >= 0 && token < kTokenCodes ? kTokenBase + id / 3 * kTokenCodes + token : kNoKey;
    // Comparing against the remaining room, not the sum, keeps a large id from overflowing.
    case NameForm::kTemporary: return id >= 0 && id < kKeyLimit - kTemporaryBase ? kTemporaryBase + id : kNoKey;
  }
  return kNoKey;
}

}  // namespace mox::codegen
