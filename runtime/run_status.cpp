/*
 * Keeps one process-wide atomic flag, so threads can set and read it without a lock.
 */
#include "runtime/run_status.h"

#include <atomic>

namespace mox {
namespace {

std::atomic<bool> run_failed{false};

}  // namespace

void SetRunFailed() { run_failed.store(true); }

bool RunFailed() { return run_failed.load(); }

void ResetRunStatus() { run_failed.store(false); }

int RunExitStatus() { return RunFailed() ? 1 : 0; }

}  // namespace mox
