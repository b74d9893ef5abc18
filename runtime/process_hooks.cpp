#include "runtime/process_hooks.h"

#include <atomic>

namespace mox {
namespace {

constexpr int32_t kNoProcessCode = 0x20202020;

int32_t NoSender(const ObjectHeader*) { return kNoProcessCode; }

int32_t NoCurrent() { return kNoProcessCode; }

std::atomic<SenderCodeFn> handler{&NoSender};
std::atomic<CurrentCodeFn> current_handler{&NoCurrent};

}  // namespace

void SetSenderCodeHandler(SenderCodeFn fn) { handler.store(fn != nullptr ? fn : &NoSender); }

int32_t SenderCodeOf(const ObjectHeader* event) { return IsNullRef(event) ? kNoProcessCode : handler.load()(event); }

void SetCurrentCodeHandler(CurrentCodeFn fn) { current_handler.store(fn != nullptr ? fn : &NoCurrent); }

int32_t CurrentProcessCode() { return current_handler.load()(); }

}  // namespace mox
