// Reads from file records, and the listing of a folder record. Each read
// reports what it brought; 0 or null means nothing was read. A read that does
// not bring everything it asked for always leaves a result code
// (runtime/objects/err_code.h): kErrAtEnd when it met the end of the file at once,
// kErrShortRead when it brought some bytes and then met the end, the host's
// error when the read failed, RefusalCode when the mode forbids reading.
#pragma once

#include <cstdint>

#include "runtime/files/file_rec.h"
#include "runtime/objects/ref.h"
#include "runtime/text/strings.h"

namespace mox {

// Bytes read; 0 when the mode forbids reading, n <= 0 or nothing was read.
int32_t ReadRaw(FileRec* rec, void* buffer, int32_t n);

// The next byte; 0 at the end or on failure.
int32_t ReadByte(FileRec* rec);

// n when n > 0, else what remains after the file pointer (at least 0).
int32_t ReadLength(FileRec* rec, int32_t n);

// n bytes (n <= 0: the rest of the file) as a new string with CR LF and lone
// CR turned into LF and NUL bytes dropped; null when nothing was read or a
// read error stopped it part way (the host's error then tells why).
Ref<Str> ReadTextFile(FileRec* rec, int32_t n);

// A folder record: DirEntryInfo. Otherwise reads 4 * words bytes into the
// array's data and returns the number of whole words read; 0 for a null
// array. Drops one count of the array (a byte buffer: never freed).
int32_t ReadWords(FileRec* rec, Ref<IntArray> array);

// A folder record: the name of the next entry of its listing (the first
// call starts the listing; after a step back, SeekFile, the same entry
// again). Another record: the next text line, read byte by byte up to CR, LF
// or NUL and at most 256 bytes; a LF before any byte is skipped. Null at the
// end, and for an empty line, so a reader stops at the first empty line.
Ref<Str> NextLine(FileRec* rec);

// The next entry of a folder record's listing into an array of at least 2
// words: word 0 is 0 for a folder, 'TEXT' for a name ending in ".txt" (any
// case), else 'Data'; word 1 the last-write time and, with 3 or more words,
// word 2 the creation time (seconds since 2000 local time); other words 0.
// Returns 0 (no entry, no folder record or a short array), 2 or 3. Borrows
// the array.
int32_t DirEntryInfo(FileRec* rec, IntArray* array);

}  // namespace mox
