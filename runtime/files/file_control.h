// Positioning and closing of file records. Both leave a result code
// (runtime/objects/err_code.h).
#pragma once

#include <cstdint>

#include "runtime/files/file_rec.h"

namespace mox {

// Result codes of CloseFile besides 0 and the host's errors.
constexpr int32_t kClosedFolder = static_cast<int32_t>(0x80000002u);
constexpr int32_t kClosedAlready = static_cast<int32_t>(0x80000000u);

// Moves a file's pointer to pos from the start (code 0). A folder record:
// pos 0 ends its listing (no code stored); pos equal to its count, or to the
// entry it already stepped back to, keeps it (0); count - 1 steps back, so
// the next NextLine returns the same entry again (0); any other pos is
// kErrBadPosition. A record that is not open gets kErrNotOpen; pos < 0 or a
// record without a handle kErrBadPosition.
void SeekFile(FileRec* rec, int32_t pos);

// Closes the record's handle and listing and marks it kModeNoHandle; the
// record stays in the list (FileClose gives it back). The result code:
// kClosedFolder for a folder record, kClosedAlready without a handle, the
// host's error when the close failed, else 0; logged as "ClosFi +*" +
// serial + " = " + the code. Tells the resource-file layer and its cache
// (runtime/files/close_file_hooks.h). Returns rec, or null when it is not open.
FileRec* CloseFile(FileRec* rec);

}  // namespace mox
