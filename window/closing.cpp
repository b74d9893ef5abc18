#include "window/closing.h"

#include "window/senders.h"

namespace mox {

void CloseWinNum(WindInfo* window) { Close_Window(window); }

}  // namespace mox
