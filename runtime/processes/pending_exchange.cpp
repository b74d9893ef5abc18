// The end of a pending drag-and-drop exchange.
#include "runtime/processes/pending_exchange.h"

#include <atomic>

#include "runtime/processes/modal_level.h"

namespace mox {
namespace {

// Ends a pending exchange through a replaceable handler, with this empty one in place until
// another is installed.
void NoExchange(ProcessRec*, int32_t) {}

std::atomic<EndExchangeFn> end_exchange{&NoExchange};

}  // namespace

void SetEndExchangeHandler(EndExchangeFn handler) { end_exchange.store(handler != nullptr ? handler : &NoExchange); }

void Clean_Unpend(ProcessRec* process) {
  if (IsNullRef(process)) return;
  int32_t level = ModalLevel();
  if (process->awaited_level.load() == level) {
    // The handler runs while the level still stands; with level and awaited level both 5, both are
    // 0 afterwards.
    end_exchange.load()(process, level);
    StoreModalLevel(0);
  }
  if (ModalLevel() < -1) StoreModalLevel(-1);
  if (ModalLevel() == 0) process->awaited_level.store(0);
}

}  // namespace mox
