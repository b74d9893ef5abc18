// The end of the whole program.
#include "runtime/processes/program_end.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace mox {
namespace {

std::atomic<ProgramEndFn> end_handler{nullptr};

}  // namespace

void SetProgramEndHandler(ProgramEndFn handler) { end_handler.store(handler); }

void EndProgram(int32_t status) {
  if (ProgramEndFn handler = end_handler.load()) handler(status);
  std::fflush(nullptr);
  std::_Exit(status);
}

}  // namespace mox
