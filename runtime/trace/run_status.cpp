// Whether this run of the program failed.
#include "runtime/trace/run_status.h"

#include <atomic>

namespace mox {
namespace {

std::atomic<bool> run_failed{false};
std::atomic<bool> no_grammar{false};

}  // namespace

void SetRunFailed() { run_failed.store(true); }

bool RunFailed() { return run_failed.load(); }

void SetNoGrammar() { no_grammar.store(true); }

bool NoGrammar() { return no_grammar.load(); }

int RunExitStatus() {
  // Tested first, so a run with both marks set returns 2, not 1.
  if (NoGrammar()) return 2;
  return RunFailed() ? 1 : 0;
}

void ResetRunStatus() {
  // The marks are cleared by two separate stores, so a concurrent reader can see one cleared and
  // the other still set.
  run_failed.store(false);
  no_grammar.store(false);
}

}  // namespace mox
