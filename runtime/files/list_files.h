// List files: files known by a name in the file list, a text of lines
// LF + name + "/" + path (at most 222 characters of name and path are read).
// A lookup also updates the mode text by its first character (see
// GetFileListRef). The program itself fills no file list: until someone sets
// one every lookup fails, which the list-file routines log.
#pragma once

#include <cstdint>

#include "runtime/files/file_rec.h"
#include "runtime/objects/ref.h"
#include "runtime/text/strings.h"

namespace mox {

// Replaces the file list or the mode text (null empties it). Consumes it.
void SetFileList(Ref<Str> list);
void SetFileListMode(Ref<Str> mode);
// The mode text (a new reference; null for none).
Ref<Str> FileListMode();

// The record of the named file, opened (access 4 to read, 0 to write, plus
// 8 when the path ends in a 4-character extension other than ".txt") and
// closed again, so that it keeps only its path; null when the name is not in
// the list or the open failed. Updates the mode text by its first character
// ch: '/' makes it name + "/"; '+' turns into '-' when the entry occurs in it
// after its start; any other ch above a blank but '-' makes it the entry.
// Logs "% OpenFi " + opened + " " + ch + " '" + path + "'" and the caller's
// checkpoint. Consumes the name.
FileRec* GetFileListRef(Ref<Str> name, bool write);

// The named file's text (ReadWholeFile), or null.
Ref<Str> ReadListFile(Ref<Str> name);

// Writes the named file (WriteWholeFile). Consumes both.
void WriteListFile(Ref<Str> name, Ref<Str> text);

// Writes the named file's path + "+" + n when n > 0, else the path itself.
// Consumes both.
void WriteSnapFile(int32_t n, Ref<Str> name, Ref<Str> text);

}  // namespace mox
