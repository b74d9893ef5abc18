/*
 * Passes log lines to an atomically swappable handler that is never null, so writers need no
 * check.
 */
#include "runtime/debug_log_hook.h"

#include <atomic>

namespace mox {
namespace {

void LogClosed(Ref<Str>) {}

std::atomic<LogLineFn> handler{&LogClosed};

}  // namespace

void SetDebugLogHandler(LogLineFn fn) { handler.store(fn != nullptr ? fn : &LogClosed); }

void WriteDebugLog(Ref<Str> line) { handler.load()(std::move(line)); }

}  // namespace mox
