// Small operations on file records: giving a record back, deleting its file,
// finding a record by serial, and checks.
#pragma once

#include <cstdint>

#include "runtime/files/file_rec.h"
#include "runtime/objects/ref.h"
#include "runtime/text/strings.h"

namespace mox {

// Gives the record back for reuse: CloseFile, listing owner 0, mode 0 (the
// serial turns negative). Nothing for a free record, a hidden or shared one
// (kModeHidden) or a folder record, which stay open.
void FileClose(FileRec* rec);

// For an open record without a handle (kModeNoHandle set, kModeHidden clear):
// deletes the file at its path, then FileClose. A failed delete leaves the
// host's error as the result code.
void FileDelete(FileRec* rec);

// The record of the open-file list with that serial, or null.
FileRec* FileBySerial(int32_t serial);

// The object itself when it is an open file record, else null.
FileRec* AsOpenFile(const void* object);

// SetFileMode when the record is open.
void SetModeIfOpen(FileRec* rec, int32_t mode);

// The record's host handle (0 for none).
host::FileHandle NativeHandleOf(const FileRec* rec);

// " [" + FormInt(serial << 16 | mode & 0xFFFF) + "] '" + path + "' @" +
// FormInt(position); for a record that is not open 0, no path and -7.
Ref<Str> FileDescr(const FileRec* rec);

// The text after the last "/" (the whole path when it has fewer than two
// parts); consumes the path.
Ref<Str> FileNameOf(Ref<Str> path);

}  // namespace mox
