// Writes to file records. Each reports what it wrote; 0 means nothing was
// written. A write the record's mode refuses, or one the host fails, leaves
// its reason as the result code (runtime/objects/err_code.h).
#pragma once

#include <cstdint>

#include "runtime/files/file_rec.h"
#include "runtime/objects/ref.h"
#include "runtime/text/strings.h"

namespace mox {

// Bytes written; 0 when the mode forbids writing, n <= 0 or the write fails.
int32_t WriteRaw(FileRec* rec, const void* buffer, int32_t n);

// The low byte of value.
void WriteByte(FileRec* rec, int32_t value);
void WriteCrLf(FileRec* rec);

// Writes all data words of the array; the number of whole words written.
// Releases the array.
int32_t WriteWords(FileRec* rec, Ref<IntArray> array);

// Writes min(4 * words - offset, len) bytes from data byte offset on
// (nothing when offset < 0 or that count is not positive). Releases the array.
void WriteBytes(FileRec* rec, Ref<IntArray> array, int32_t offset, int32_t len);

// Writes the string with every LF written as CR LF, stopping at the first
// write that comes up short. Consumes s.
void WriteText(FileRec* rec, Ref<Str> s);

// WriteText of the code's characters (CodeToStr).
void WriteCode(FileRec* rec, int32_t code);

// Hands the file's written data to the disk.
void FlushFile(FileRec* rec);

}  // namespace mox
