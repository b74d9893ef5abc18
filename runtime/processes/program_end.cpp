// The end of the whole program.
#include "runtime/processes/program_end.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace mox {
namespace {

std::atomic<ProgramEndFn> end_handler{nullptr};
std::atomic<BeforeEndFn> before_end{nullptr};

}  // namespace

void SetProgramEndHandler(ProgramEndFn handler) { end_handler.store(handler); }

void SetBeforeEndHandler(BeforeEndFn handler) { before_end.store(handler); }

void EndProgram(int32_t status) {
  // Each pointer is loaded once, so a handler removed by another thread after the test cannot
  // become a null call.
  if (BeforeEndFn write_out = before_end.load()) write_out();
  if (ProgramEndFn handler = end_handler.load()) handler(status);
  // _Exit may leave stdio buffers unwritten, so they are flushed first.
  std::fflush(nullptr);
  std::_Exit(status);
}

}  // namespace mox
