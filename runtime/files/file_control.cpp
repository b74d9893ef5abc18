// Positioning and closing of file records.
#include "runtime/files/file_control.h"

#include "host/system/last_error.h"
#include "runtime/files/close_file_hooks.h"
#include "runtime/files/debug_log.h"
#include "runtime/objects/err_code.h"
#include "runtime/format/form_int.h"
#include "runtime/objects/int32.h"

namespace mox {

// Moves a record's position and closes its host handle. Both methods first ask IsOpenFile, which
// only compares addresses along the list, so null or a pointer outside the list is turned away
// before a field is read. For a folder record the position is the listing's count, whose sign
// NextEntry reads later.
void SeekFile(FileRec* rec, int32_t pos) {
  if (IsOpenFile(rec) == 0) {
    SetErrCode(kErrNotOpen);
    return;
  }
  if (pos < 0 || (rec->mode & kModeNoHandle) != 0) {
    SetErrCode(kErrBadPosition);
    return;
  }
  if (IsFolderMode(rec->mode)) {
    // Tested before the step back, so with count 1 a seek to 0 ends the listing instead of
    // negating the count.
    if (pos == 0) {
      CloseFindHandle(rec);
      rec->listing_code = 0;
      rec->count = 0;
      return;
    }
    int32_t count = rec->count;
    // With count 5, pos 4 stores -5; FilePosition then gives 4, and a repeated seek to 4 passes
    // the test below.
    if (pos == count - 1 && count > 0) {
      rec->count = -count;
    } else if (pos != count && !(count < 0 && pos == -count - 1)) {
      SetErrCode(kErrBadPosition);
      return;
    }
    SetErrCode(0);
    return;
  }
  bool moved = host::MoveFilePointer(rec->handle, pos, host::SeekFrom::kStart) >= 0;
  SetErrCode(moved ? 0 : host::LastError());
}

FileRec* CloseFile(FileRec* rec) {
  if (IsOpenFile(rec) == 0) return nullptr;
  ForgetResourceFile(rec);
  CloseFindHandle(rec);
  rec->count = 0;
  if ((rec->mode & kModeKind) == kModeResource) UncacheFile(ShiftLeft(rec->serial, 16));
  int32_t code = 0;
  if (IsFolderMode(rec->mode)) {
    code = kClosedFolder;
  } else if ((rec->mode & kModeNoHandle) != 0 || rec->handle == 0) {
    code = kClosedAlready;
  } else if (!host::CloseFileHandle(rec->handle)) {
    code = host::LastError();
  }
  rec->handle = 0;
  SetErrCode(code);
  if (DebugLogOpen()) {
    DebugLogLine(CatFormInt(CatNum(MakeStr("ClosFi +*", 0, 0), rec->serial, MakeStr(" = ", 0, 0)), code, nullptr));
  }
  // Set by OR, so the kind bits survive and the record stays in use until FileClose stores mode 0.
  rec->mode |= kModeNoHandle;
  return rec;
}

}  // namespace mox
