/*
 * Holds one process-wide on/off flag in an atomic, so threads may set and read it without a lock.
 */
#include "runtime/platform/request_log.h"

#include <atomic>

namespace mox {
namespace {

std::atomic<bool> request_log{false};

}  // namespace

void SetRequestLogSwitch(bool on) { request_log.store(on); }
bool RequestLogSwitch() { return request_log.load(); }

}  // namespace mox
