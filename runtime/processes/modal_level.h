// The modal level of the drag-and-drop exchange: one int for the program,
// raised by SetModalLevel under " MoveOK", advanced by NextEvent when the
// awaited events come, and ended by Clean_Unpend. Each process record keeps
// the level it awaits.
#pragma once

#include <cstdint>

#include "runtime/processes/process_rec.h"

namespace mox {

int32_t ModalLevel();

// Written without " MoveOK" by the event and exchange code, as they always did.
void StoreModalLevel(int32_t level);

// The code of the process that last set the level.
int32_t ModalSetterCode();

// Sets the modal level unless it is above level (then 0, nothing changes).
// With a process, its awaited level becomes 5 for level 4, 2 for level 1,
// else the level's low 8 bits, and it becomes the setter. Returns 1 when set.
int32_t SetModalLevel(int32_t mark, int32_t level, ProcessRec* process);

}  // namespace mox
