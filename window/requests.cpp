/*
 * Fills the GUI executor's request table by running each group's registration in turn.
 */
#include "window/requests.h"

namespace mox {

void RegisterWindowRequests() {
  RegisterWindowAccessRequests();
  RegisterWindowLifeRequests();
  RegisterMenuRequests();
  RegisterOtherRequests();
}

}  // namespace mox
