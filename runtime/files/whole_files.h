// Reading and writing a whole text file through its file record. Failures
// are logged ("% ReadWhole ...", "% WriteWhole ...") and give null or write
// nothing; the caller decides.
#pragma once

#include "runtime/files/file_rec.h"
#include "runtime/objects/ref.h"
#include "runtime/text/strings.h"

namespace mox {

// The file's whole text with LF line ends (ReadTextFile), read through a new
// record of its path (ReopenFile for reading, access 5) that is given back
// afterwards; null when there is no file, it cannot be opened or is empty.
// Logs "% ReadWhFi " + length + " '" + name + "'".
Ref<Str> ReadWholeFile(FileRec* file);

// Writes the text with LF as CR LF (WriteText) through a new record of the
// file's path (ReopenFile for writing, access 2: the file is made anew) that
// is given back afterwards. Logs "% WriteFi " + length + " '" + name + "'".
// Consumes the text.
void WriteWholeFile(FileRec* file, Ref<Str> text);

}  // namespace mox
