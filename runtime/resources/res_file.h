// Resource files: typed, numbered values of at most 1024 words kept in
// 4096-byte blocks of a file (block 0 the index with a free-block bitmap,
// per-type chains of list blocks, data blocks). One file at a time is the
// current resource file; every operation holds " ResFiLok". Failures leave a
// result code (runtime/resources/res_blocks.h) and return 0, false or null.
#pragma once

#include <cstdint>

#include "runtime/files/file_rec.h"
#include "runtime/objects/ref.h"
#include "runtime/text/strings.h"

namespace mox {

// Lock modes of Valid_Res_Fi.
constexpr int32_t kResCheckOnly = -1;  // take the lock and release it again
constexpr int32_t kResTakeLock = 0;    // take the lock and hold it on success
constexpr int32_t kResLockHeld = 1;    // the caller holds it

// Makes the file the current resource file: its block 0 is read into the
// index buffer unless it is current already. An empty writable file, and a
// writable file without the index magic when for_write is set, become empty
// resource files; a read adoption never writes a file that has data (-250).
// On failure the lock is free on return.
bool Valid_Res_Fi(FileRec* file, bool for_write, int32_t lock_mode);

// Writes a fresh index block, cuts the file to that one block and adopts it
// (drops its cache entries first). Takes the lock when take_lock is set.
bool InitResIndex(FileRec* file, bool take_lock);

// Stores `length` words of the array from word `source_offset` on as (type,
// id), replacing an old value; length 0 deletes (an absent resource gets an
// entry of length 0). Type 0 does nothing; an id of 0 or below is refused
// (-248). Consumes the array.
void New_Resource(FileRec* file, int32_t type, int32_t id, Ref<WordsObject> array, int32_t length,
                  int32_t source_offset);

// The core read. type 0: the number of types; type 0x80000000 + i: the i-th
// type code; id -1: the number of resources of the type; id 0x80000000 + i:
// the i-th resource of the type (its id when max_words < 0); id > 0: the
// resource. A resource read returns its length and copies min(max_words,
// length) words into the array at dest_offset (clipped to the array). With
// keep_lock the caller holds the lock and keeps it after a read of nonzero
// length and after the count and type forms; a read giving 0 and an id by
// index release it. Consumes the array.
int32_t Get_Resource(FileRec* file, int32_t type, int32_t id, Ref<IntArray> array, int32_t dest_offset,
                     int32_t max_words, bool keep_lock);

// The public operations. Names are accepted and dropped.
void InitResFile(FileRec* file);
void NewResource(FileRec* file, int32_t type, int32_t id, Ref<Str> name, Ref<IntArray> array);
void ReplaceRes(FileRec* file, int32_t type, int32_t id, Ref<Str> name, Ref<IntArray> array);
// Stores length / 4 + 1 words of the text, so a NUL follows it.
void NewStrRes(FileRec* file, int32_t type, int32_t id, Ref<Str> name, Ref<Str> text);
void DelResource(FileRec* file, int32_t type, int32_t id, Ref<Str> name);
// A new array of exactly the resource's length; null when absent or empty.
Ref<IntArray> GetResArray(FileRec* file, int32_t type, int32_t id);
// The stored length; copies as much as fits into the array.
int32_t GetResData(FileRec* file, int32_t type, int32_t id, Ref<Str> name, Ref<IntArray> array);
int32_t CountResTypes(FileRec* file);
int32_t ResTypeAt(FileRec* file, int32_t i);
int32_t CountRes(FileRec* file, int32_t type);
int32_t GetResAt(FileRec* file, int32_t type, int32_t i, Ref<IntArray> array);
int32_t ResIdAt(FileRec* file, int32_t type, int32_t i);
// The text of the cached value up to its first NUL; null for an id of 0 or
// below or an absent resource.
Ref<Str> GetStrRes(FileRec* file, int32_t type, int32_t id);

// Installs the resource file's and the cache's answers to CloseFile
// (runtime/files/close_file_hooks.h). Every adoption does it; idempotent.
void InstallResourceCloseHooks();

}  // namespace mox
