// The result code that file, resource and dialog routines leave for their caller.
#include "runtime/objects/err_code.h"

namespace mox {
namespace {

// The word of the calling thread's process record; null on a thread that is
// not a known process.
thread_local int32_t* code_slot = nullptr;

}  // namespace

int32_t GetErrCode() { return code_slot != nullptr ? *code_slot : 0; }

int32_t SetErrCode(int32_t code) {
  if (code_slot != nullptr) *code_slot = code;
  return 1;
}

void SetErrCodeSlot(int32_t* slot) { code_slot = slot; }

}  // namespace mox
