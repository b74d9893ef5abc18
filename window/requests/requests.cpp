// The window system's GUI requests.
#include "window/requests/requests.h"

namespace mox {

void RegisterWindowRequests() {
  RegisterWindowAccessRequests();
  RegisterWindowLifeRequests();
  RegisterMenuRequests();
  RegisterOtherRequests();
}

}  // namespace mox
