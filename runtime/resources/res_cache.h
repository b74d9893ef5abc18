// The resource cache: 256 values read from resource files, held as int
// arrays and replaced least recently used first. It shares " ResFiLok" with
// the resource file; storing a resource, re-making a file's index and closing
// a file drop the entries that would be stale.
#pragma once

#include <cstdint>

#include "runtime/files/file_rec.h"
#include "runtime/objects/ref.h"
#include "runtime/text/strings.h"

namespace mox {

constexpr int32_t kResCacheSlots = 256;

// The value (type, id) of the file as a new reference, through the cache;
// without a file, an entry of any file with that type and 16-bit id (never a
// read). Null when absent, empty in the file, or the cache is dead. An id
// 0x80000000 + n (n < 0x8000) asks for a multi-part value: the value n (1 for
// n = 0) of one word, or of two words the first -2, holds in its last word
// first part id << 16 | total words, and the parts from that id on are joined
// into one array of the total size. `mark` is the allocating code's location.
Ref<IntArray> Cache_GetRes(FileRec* file, int32_t type, int32_t id, uint32_t mark);

// Drops entries: type 0 every entry of the file, else every entry of that
// type whose 16-bit id matches (any file), except one holding `object`
// itself. Nothing before the first lookup. The caller holds " ResFiLok".
// Consumes object.
void CacheInvalid8(const FileRec* file, int32_t type, int32_t id, Ref<WordsObject> object);

// Drops the entries of the file whose key is serial << 16 (takes the lock):
// what UncacheFile (runtime/files/close_file_hooks.h) calls once installed.
void UncacheResFile(int32_t serial_key);

// Nonzero: empties the cache. Zero, with the debug log open: lists the
// cache ("% ResCache " + clock, a " -- CachDbg " line per entry) and
// switches the cache log on. Nothing before the first lookup.
void Debug_Res_Cache(int32_t flag);
void DebugResCache(int32_t flag);

// One log line about the slot at word offset 4 * slot: prefix + "(" +
// process + ") " + slot + ": +" + stamp / 1024 + " " + type + " " + key, then
// " 00" for an empty slot or the value's address, header word and first five
// words.
void Log_Cache_Ln(const char* prefix, int32_t slot_offset);

// True once the cache is dead: lookups give null and LogFilErr stays silent
// (error codes are still stored).
bool ResCacheDead();

// Marks the cache dead as a clock mismatch does: logs "%% CaGetRes ", tells
// the application ('FAIL' through the installed hook) and stops the cache.
void MarkResCacheDead();

// Empties the cache, sets its clock back to 0, switches its log off and
// revives a dead cache: the start state, for tests.
void ResetResCache();

// What the cache asks of the window system when it dies: send the event
// 'FAIL' with data clock / 1024 and base / 1024 to the application process.
// The platform installs it; the stand-in tells nobody.
using CacheFailFn = void (*)(int32_t clock_k, int32_t base_k);
void InstallCacheFailHook(CacheFailFn hook);

}  // namespace mox
