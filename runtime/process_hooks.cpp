#include "runtime/process_hooks.h"

#include <atomic>

namespace mox {
namespace {

constexpr int32_t kNoProcessCode = 0x20202020;

int32_t NoSender(const ObjectHeader*) { return kNoProcessCode; }

std::atomic<SenderCodeFn> handler{&NoSender};

}  // namespace

void SetSenderCodeHandler(SenderCodeFn fn) { handler.store(fn != nullptr ? fn : &NoSender); }

int32_t SenderCodeOf(const ObjectHeader* event) { return IsNullRef(event) ? kNoProcessCode : handler.load()(event); }

}  // namespace mox
