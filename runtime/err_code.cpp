/*
 * Keeps a result code per thread, reached through a pointer that can be redirected to a caller's
 * own storage.
 */
#include "runtime/err_code.h"

namespace mox {
namespace {

thread_local int32_t own_code = 0;
thread_local int32_t* code_slot = &own_code;

}  // namespace

int32_t GetErrCode() { return *code_slot; }

int32_t SetErrCode(int32_t code) {
  *code_slot = code;
  return 1;
}

void SetErrCodeSlot(int32_t* slot) { code_slot = slot != nullptr ? slot : &own_code; }

}  // namespace mox
