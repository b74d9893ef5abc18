// Lines for the debug log.
#include "runtime/files/debug_log_hook.h"

#include <atomic>

namespace mox {
namespace {

void LogClosed(Ref<Str>) {}

std::atomic<LogLineFn> handler{&LogClosed};
std::atomic<LogCloseFn> closer{nullptr};

}  // namespace

void SetDebugLogHandler(LogLineFn fn, LogCloseFn close) {
  // Stored before the handler, so the log does not look open before its close routine is in place.
  closer.store(fn != nullptr ? close : nullptr);
  handler.store(fn != nullptr ? fn : &LogClosed);
}

bool DebugLogOpen() { return handler.load() != &LogClosed; }

void WriteDebugLog(Ref<Str> line) { handler.load()(std::move(line)); }

void CloseDebugLog() {
  // The exchange gives the routine to one caller only, so a repeated or simultaneous close does
  // not run it twice.
  LogCloseFn close = closer.exchange(nullptr);
  handler.store(&LogClosed);
  if (close != nullptr) close();
}

}  // namespace mox
