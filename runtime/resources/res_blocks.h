// The block layer of resource files: the two static block buffers, the
// current file, the lock " ResFiLok" with its failure sites, block reads and
// writes as little-endian words, the free-block bitmap and the diagnostics.
// Everything here is used with " ResFiLok" held.
#pragma once

#include <cstdint>

#include "runtime/files/file_rec.h"
#include "runtime/objects/ref.h"
#include "runtime/text/strings.h"

namespace mox {

// Result codes of the resource layer (the file layer's are in err_code.h).
constexpr int32_t kErrResNotFound = -248;    // type or resource not found, or a bad id
constexpr int32_t kErrResNoTypeRoom = -249;  // no room for a new type
constexpr int32_t kErrResReadOnly = -250;    // a file that holds no resource index and may not get one
constexpr int32_t kErrCacheRead = -252;      // the cache failed to read a value
constexpr int32_t kErrResNotResFile = -253;  // not a plain, open resource-capable file record
constexpr int32_t kErrResBlock = -256;       // a block not read, written or allocated; a damaged file

constexpr int32_t kResMagic = 0x1DEAF00D;
constexpr int32_t kResChangedMagic = static_cast<int32_t>(0x9DEAF00Du);
constexpr int32_t kBlockWords = 1024;
constexpr int32_t kBlockBytes = 4096;
// Block numbers stay below this, so that block << 12 is a file offset.
constexpr int32_t kMaxBlocks = 0x80000;
// A value of fewer words is small (packed or in a shared data block).
constexpr int32_t kLargeValue = 333;
// A new packed entry keeps this many words between its slot and the values.
constexpr int32_t kPackMargin = 9;
constexpr int32_t kMaxValueWords = 1024;
constexpr int32_t kContinuation = static_cast<int32_t>(0x80000000u);

// Words of the index block.
enum : int32_t {
  kIxMagic = 0,
  kIxBlockCount = 1,
  kIxBitmapStart = 3,
  kIxBitmapBase = 4,
  kIxTypeCount = 5,
  kIxDirectory = 6,
};

// The static state of the resource file, guarded by " ResFiLok".
struct ResBuffers {
  IntArray* index;     // block 0 of the current file (a permanent array)
  IntArray* block;     // the list or data block being worked on (a permanent array)
  FileRec* current;    // the current resource file, or null
  int32_t serial;      // its serial when it was adopted (a record given back and reused is another file)
  bool noisy;          // the current file's mode has the noisy bit
};
ResBuffers& Res();

inline int32_t* IndexWords() { return Res().index->Data(); }
inline int32_t* BlockWords() { return Res().block->Data(); }

// Takes and releases " ResFiLok", recording the level in the lock history.
void ResLock(int32_t level);
void ResRelease(int32_t level);

// Releases the lock at the level of the letter's high four bits, then clears
// the error code (code 0) or reports through LogFilErr(file, code, letter).
// Returns 0.
int32_t ResUnlock(FileRec* file, int32_t code, int32_t letter);

// "** FileError " + detail + " " + code + " +*" + serial + " '" + path + "' "
// + the calling process. A code in -256..-1 becomes the process's error code.
// Nothing is logged while the cache is dead, nor for detail 52 (a missing
// resource) while the system flag QuietResLog is set. Returns 1.
int32_t LogFilErr(const FileRec* file, int32_t code, int32_t detail);

// Returns result; for a noisy current file (and system flag bit 27 clear)
// logs "** FileEx " + code + " " + result and a dump of the block, if given.
int32_t NoisyFileExit(int32_t result, int32_t code, const IntArray* block);

// Seeks; true when the process error code is 0 afterwards.
bool Did_Seek(FileRec* file, int32_t offset);

// Reads block `block` into the buffer's 1024 words (decoded from
// little-endian bytes); true only when all 4096 bytes came.
bool GetResBlok(FileRec* file, int32_t block, IntArray* buffer);

// Writes the buffer's 1024 words as block `block`, little-endian; a short
// write is only logged.
void PutResBlok(FileRec* file, int32_t block, const IntArray* buffer);

// A free block from the index's bitmap, marked used (the index is changed);
// 0 when no block number is left.
int32_t GetNewResBlk();

// Marks the block free in the bitmap (the index is changed).
void FreeResBlk(FileRec* file, int32_t block);

// Marks the index buffer changed; writes a changed index back as block 0
// with the clean magic.
void MarkIndexChanged();
void FlushResIndex(FileRec* file);

// The directory's end: a type entry must start below this word.
int32_t DirLimit();

// True when the block number names a block of the current file other than
// the index: 1 <= block < block count.
bool ValidBlock(int32_t block);

// Copies n words from src (data word src_offset on) to dst (from
// dst_offset), last word first, clipped to both arrays. Consumes both.
void CopyWordsAt(Ref<WordsObject> src, int32_t src_offset, Ref<WordsObject> dst, int32_t dst_offset, int32_t n);

// The type code with its bytes swapped, so its characters read in order in
// the file.
int32_t SwappedType(int32_t type);

}  // namespace mox
