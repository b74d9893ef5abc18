// Small operations on file records.
#include "runtime/files/file_utils.h"

#include "host/system/last_error.h"
#include "runtime/objects/err_code.h"
#include "runtime/files/file_control.h"
#include "runtime/format/form_int.h"
#include "runtime/objects/int32.h"
#include "runtime/text/str_concat.h"
#include "runtime/text/text_items.h"
#include "runtime/text/word_helpers.h"

namespace mox {

// Gives records back, deletes their files and describes or finds them, building on CloseFile and
// the list queries. FileClose stores mode 0 last, because CloseFile needs the old mode and a
// positive serial, and from then on NewFileRecord may reuse the record. FileDelete ends in
// FileClose as well.
void FileClose(FileRec* rec) {
  if (rec == nullptr || rec->mode == 0 || (rec->mode & kModeHidden) != 0 || (rec->mode & kModeKind) == kModeFolder) {
    return;
  }
  CloseFile(rec);
  rec->listing_code = 0;
  SetFileMode(rec, 0);
}

void FileDelete(FileRec* rec) {
  // Mode 0x40 passes; 0xC0 fails as hidden, and 0x01 fails because its handle may still be open.
  if (IsOpenFile(rec) == 0 || (rec->mode & (kModeHidden | kModeNoHandle)) != kModeNoHandle) return;
  bool removed = host::RemoveFile(StrChars(rec->path));
  int32_t error = host::LastError();
  FileClose(rec);
  if (!removed) SetErrCode(error);  // after the close, whose own code would hide it
}

FileRec* FileBySerial(int32_t serial) {
  // A record that NewFileRecord has just linked has serial 0 for a moment, so 0 must not match.
  if (serial == 0) return nullptr;
  for (FileRec* rec = FileListHead(); rec != nullptr; rec = rec->next.load(std::memory_order_acquire)) {
    if (rec->serial == serial) return rec;
  }
  return nullptr;
}

FileRec* AsOpenFile(const void* object) {
  return IsOpenFile(object) != 0 ? FindFileRecord(object) : nullptr;
}

void SetModeIfOpen(FileRec* rec, int32_t mode) {
  if (IsOpenFile(rec) != 0) SetFileMode(rec, mode);
}

host::FileHandle NativeHandleOf(const FileRec* rec) { return rec != nullptr ? rec->handle : 0; }

Ref<Str> FileDescr(const FileRec* rec) {
  bool open = IsOpenFile(rec) != 0;
  // Serial 512 with mode 0x41 gives 0x2000041.
  int32_t id = open ? ShiftLeft(rec->serial, 16) | (rec->mode & 0xFFFF) : 0;
  Ref<Str> text = CatFormInt(MakeStr(" [", 0, 0), id, MakeStr("] '", 0, 0));
  if (open) text = StrCat(0, std::move(text), FilePathRef(rec));
  // -7 marks a record that is not open, distinct from the -1 of an open one without a handle.
  return CatFormInt(StrCatText(0, std::move(text), "' @"), open ? FilePosition(rec) : -7, nullptr);
}

Ref<Str> FileNameOf(Ref<Str> path) { return AfterLast(std::move(path), '/'); }

}  // namespace mox
