// Resource files: adopting a file, the index, storing, deleting and reading
// resources, and the public operations.
#include "runtime/resources/res_file.h"

#include <algorithm>

#include "host/system/files.h"
#include "runtime/files/close_file_hooks.h"
#include "runtime/files/debug_log_hook.h"
#include "runtime/format/log_line.h"
#include "runtime/hooks/window_hooks.h"
#include "runtime/objects/err_code.h"
#include "runtime/objects/int32.h"
#include "runtime/processes/named_locks.h"
#include "runtime/resources/res_blocks.h"
#include "runtime/resources/res_cache.h"
#include "runtime/text/ref_odds.h"
#include "runtime/text/str_bytes.h"

namespace mox {
namespace {

constexpr int32_t kModeNoisy = 0x100;
constexpr int32_t kModeAdoptable = kModeNoHandle | kModeKind;
// Bit of SysFlags() that silences the log line Get_Resource writes for an absent id; the result
// code is stored either way.
constexpr int32_t kQuietResLog = 0x8;
// FindThisRes: the list could not be read or is damaged.
constexpr int32_t kDamaged = -1;

// Address and serial must both match: a record at the same address with another serial is not the
// file whose index sits in the buffer.
bool IsCurrent(const FileRec* file) { return Res().current == file && file->serial == Res().serial; }

// Call only once the index buffer holds this file's block 0 and it has been checked: from here on
// Valid_Res_Fi answers for this file without reading block 0 again.
void MakeCurrent(FileRec* file) {
  Res().current = file;
  Res().serial = file->serial;
  Res().noisy = (file->mode & kModeNoisy) != 0;
}

// Close hook. Clearing the pointer is enough: IsCurrent then fails and the next operation reads
// block 0 afresh.
void ForgetResFile(const FileRec* rec) {
  LockGuard lock(NamedLock::kResFiLok);
  if (Res().current == rec) {
    Res().current = nullptr;
    Res().noisy = false;
  }
}

// The one shared block buffer as a CopyWordsAt argument, not a copy of it: the next GetResBlok
// into the buffer changes the words behind it.
Ref<WordsObject> BlockRef() { return Ref<WordsObject>::Adopt(Res().block); }

// A failure of Valid_Res_Fi: the lock goes, the code stays.
bool AdoptFails(FileRec* file, int32_t code, int32_t letter) {
  ResUnlock(file, code, letter);
  return false;
}

// The counts and locations of the index a file brought are usable.
bool IndexSound() {
  const int32_t* ix = IndexWords();
  int32_t types = ix[kIxTypeCount];
  // The bound on types comes before the multiplication, so 3 * (types - 1) stays small even for a
  // damaged count: with 1024-word blocks at most 3 * 340 = 1020.
  return ix[kIxBlockCount] >= 1 && ix[kIxBlockCount] <= kMaxBlocks && types >= 0 && types <= kBlockWords / 3 &&
         (types == 0 || kIxDirectory + 3 * (types - 1) < DirLimit());
}

// The directory entry of the type, 0 when absent.
int32_t FindTypeEntry(int32_t start, int32_t type) {
  const int32_t* ix = IndexWords();
  int32_t limit = DirLimit();
  // An entry is three words: type, location of the first list block, number of resources. Entries
  // are packed, so a type of 0 ends the search.
  for (int32_t e = start; e < limit; e += 3) {
    if (ix[e] == type) return e;
    if (ix[e] == 0) break;
  }
  return NoisyFileExit(0, 1, Res().index);
}

// Reads the type's first list block into the block buffer; its number, or
// 0 when the location is bad or the block unreadable.
int32_t ReadFirstList(FileRec* file, int32_t entry) {
  // A location is block << 12 | word: 20483 is block 5, word 3.
  int32_t block = IndexWords()[entry + 1] >> 12;
  if (!ValidBlock(block) || !GetResBlok(file, block, Res().block)) return 0;
  return block;
}

// The entry of (type, id) as list block << 12 | slot word, with the block
// buffer holding that list block; 0 when absent, kDamaged when a block of
// the list was unreadable or the list damaged.
int32_t FindThisRes(FileRec* file, int32_t type, int32_t id) {
  if (type <= 0) return NoisyFileExit(0, 2, nullptr);
  if (id <= 0) return NoisyFileExit(0, id < 0 ? 3 : 4, nullptr);
  int32_t e = FindTypeEntry(kIxDirectory, type);
  if (e == 0) return 0;
  int32_t block = ReadFirstList(file, e);
  if (block == 0) return NoisyFileExit(kDamaged, 5, nullptr);
  const int32_t* w = BlockWords();
  int32_t hops = 0;
  // Slots start at words 3, 7, 11 and so on, four words each: id, 0, location, length. A negative
  // slot word is no entry but the continuation marker, with the next list block in its low 20
  // bits.
  for (int32_t i = 3;; i += 4) {
    int32_t slot = w[i];
    if (slot < 0) {
      int32_t next = slot & 0xFFFFF;
      // The hop count is held below the file's block count, so a chain that loops back on itself
      // ends as damaged instead of running forever.
      if (++hops >= IndexWords()[kIxBlockCount] || !ValidBlock(next) || !GetResBlok(file, next, Res().block)) {
        return NoisyFileExit(kDamaged, 6, nullptr);
      }
      block = next;
      // The loop step adds 4, so the scan resumes at word 3 of the block just read.
      i = -1;
      continue;
    }
    if (slot == 0) return NoisyFileExit(0, 7, Res().block);
    // Word 1023, the last of a block, can hold a marker or 0 but no entry, whose other three words
    // would lie past the buffer.
    if (i == kBlockWords - 1) return NoisyFileExit(kDamaged, 7, Res().block);
    // Slot word 7 of list block 5 gives 5 << 12 | 7 = 20487; callers take it apart with >> 12 and
    // & 0xFFF.
    if (slot == id) return ShiftLeft(block, 12) | i;
  }
}

// The entry at slot word i of the block buffer names a place inside a block
// of the file.
bool EntrySound(int32_t i) {
  const int32_t* w = BlockWords();
  int32_t loc = w[i + 2];
  int32_t length = w[i + 3];
  int32_t word = loc & 0xFFF;
  int32_t block = loc >> 12;
  // Length is bounded before it is added to word, so the sum cannot overflow. Block 0 in a
  // location means the value is packed in the list block itself, where words 0 to 2 are the
  // header. Location 20482 (block 5, word 2) passes with 1022 words and fails with 1023.
  return length >= 0 && length <= kMaxValueWords && loc >= 0 && word < kBlockWords &&
         word + length <= kBlockWords && (block == 0 ? word >= 3 : ValidBlock(block));
}

// The number of entries of the list block in the buffer: its run from word 3
// up to the first empty slot or continuation marker.
int32_t EntriesInBlock() {
  const int32_t* w = BlockWords();
  int32_t n = 0;
  for (int32_t i = 3; i < kBlockWords - 1 && w[i] > 0; i += 4) ++n;
  return n;
}

// Removes the entry at slot word i of the list block in the buffer (block
// `list`): frees an own data block, closes up the run and writes the block.
void DeleteResItem(FileRec* file, int32_t list, int32_t i) {
  int32_t* w = BlockWords();
  int32_t loc = w[i + 2];
  // Only a value with a block to itself starts at word 0, so only then may the block be freed. A
  // value in a shared data block starts at word 2 or later, and its neighbours still need the
  // block.
  if ((loc & 0xFFF) == 0 && ValidBlock(loc >> 12)) FreeResBlk(file, loc >> 12);
  int32_t last = i;
  while (last + 4 < kBlockWords - 1 && w[last + 4] > 0) last += 4;
  int32_t end = last + 4;
  // The last entry of the block fills the gap, so the run stays unbroken for the scans that stop
  // at the first slot of 0 or below. Order is not kept: deleting the first of entries at words 3,
  // 7 and 11 moves the one at 11 to 3, and positions used by GetResAt and ResIdAt change with it.
  if (last != i) std::copy(w + last, w + last + 4, w + i);
  // A marker must directly follow the last entry, so it moves down into the vacated slot;
  // otherwise the rest of the chain would be cut off. It may have stood at word 1023, which is why
  // the second fill is clipped to the block.
  if (w[end] < 0) {
    w[last] = w[end];
    std::fill(w + last + 1, w + last + 4, 0);
    std::fill(w + end, w + std::min(end + 4, kBlockWords), 0);
  } else {
    std::fill(w + last, w + last + 4, 0);
  }
  PutResBlok(file, list, Res().block);
}

// A new list block in the buffer: zeroed, the type in word 2, the mark.
void StartListBlock(int32_t type, int32_t mark) {
  // Word 0 links to the next list block, 0 in the last one. Word 1, the mark, tells where the next
  // small value goes: below kBlockWords it is the lower end of the values packed in this block,
  // from kBlockBytes up it is the location of the next free word in a shared data block, and 0
  // means neither.
  int32_t* w = BlockWords();
  std::fill(w, w + kBlockWords, 0);
  w[1] = mark;
  w[2] = SwappedType(type);
}

// Releases the lock after a failed store; a changed index is written back
// first, so blocks handed out stay marked used.
void StoreFails(FileRec* file, int32_t code, int32_t letter) {
  FlushResIndex(file);
  ResUnlock(file, code, letter);
}

// Replaces the value of the entry at slot word i of list block `list`.
void ReplaceValue(FileRec* file, int32_t list, int32_t i, Ref<WordsObject> array, int32_t length,
                  int32_t source_offset) {
  // The buffer must hold list block `list`, with the entry already checked by EntrySound.
  int32_t* w = BlockWords();
  int32_t old_length = w[i + 3];
  int32_t loc = w[i + 2];
  w[i + 3] = length;
  // The value stays in place when it has a block to itself, which takes any permitted length, or
  // when it is no longer than the old one.
  if ((loc & 0xFFF) == 0 || length <= old_length) {
    // Only the local copy gets the block number; the entry keeps its short form. With list 5 and
    // word 1013 this gives 5 << 12 | 1013 = 21493.
    if ((loc >> 12) == 0) loc |= ShiftLeft(list, 12);
    // The changed entry must be written now, since the buffer may next be overwritten with the
    // data block.
    PutResBlok(file, list, Res().block);
    int32_t block = loc >> 12;
    if ((loc & 0xFFF) == 0) {
      // No other value lives in this block, so it is rebuilt without being read. A shared block is
      // read first, to keep its neighbours.
      std::fill(w + length, w + kBlockWords, 0);
    } else if (block != list && !GetResBlok(file, block, Res().block)) {
      StoreFails(file, kErrResBlock, 'C');
      return;
    }
    CopyWordsAt(std::move(array), source_offset, BlockRef(), loc & 0xFFF, length);
    PutResBlok(file, block, Res().block);
  } else {
    // The value has outgrown its place. The new block is asked for before the list block is
    // written, so when none is free the file keeps its old entry. The value starts at word 0, so
    // later replacements of any length stay in this block; its old words are not reclaimed.
    int32_t block = GetNewResBlk();
    if (block == 0) {
      StoreFails(file, kErrResBlock, 'B');
      return;
    }
    w[i + 2] = ShiftLeft(block, 12);
    PutResBlok(file, list, Res().block);
    std::fill(w, w + kBlockWords, 0);
    CopyWordsAt(std::move(array), source_offset, BlockRef(), 0, length);
    PutResBlok(file, block, Res().block);
  }
  FlushResIndex(file);
  ResUnlock(file, 0, 'K');
}

// Adds (type, id) with its value; the type's entry is `e` (0: absent).
void AddValue(FileRec* file, int32_t type, int32_t id, int32_t e, Ref<WordsObject> array, int32_t length,
              int32_t source_offset) {
  int32_t* ix = IndexWords();
  int32_t* w = BlockWords();
  bool small = length < kLargeValue;
  int32_t list = 0;
  bool new_type = e == 0;
  if (new_type) {
    // The directory entry is made once the value has its place.
    e = kIxDirectory + 3 * ix[kIxTypeCount];
    if (e >= DirLimit()) return StoreFails(file, kErrResNoTypeRoom, 'D');
    list = GetNewResBlk();
    if (list == 0) return StoreFails(file, kErrResNoTypeRoom, 'F');
    // A new type with a small first value starts packing in its list block, downward from word
    // 1023; a large one starts without a mark.
    StartListBlock(type, small ? kBlockWords - 1 : 0);
  } else {
    list = ReadFirstList(file, e);
    if (list == 0) return StoreFails(file, kErrResBlock, 'G');
    // Only the last list block of the chain takes new entries, so slots emptied in earlier blocks
    // are not filled again.
    for (int32_t hops = 0; w[0] != 0; ++hops) {
      int32_t next = w[0];
      if (hops >= ix[kIxBlockCount] || !ValidBlock(next) || !GetResBlok(file, next, Res().block)) {
        return StoreFails(file, kErrResBlock, 'H');
      }
      list = next;
    }
  }
  int32_t i = 3;
  while (i < kBlockWords - 1 && w[i] > 0) i += 4;
  // Word 0 said this is the last block, so a continuation marker here contradicts it and counts as
  // damage.
  if (i < kBlockWords - 1 && w[i] < 0) return StoreFails(file, kErrResBlock, 'H');
  int32_t mark = w[1];
  bool packed = small && mark >= 1 && mark < kBlockWords;
  // Entries grow up from word 3 while packed values grow down from the mark. A new list block is
  // started when no full entry fits (the last one starts at word 1019) or when the two would come
  // closer than kPackMargin.
  if (i > kBlockWords - 5 || (packed && i > mark - kPackMargin - length)) {
    int32_t next = GetNewResBlk();
    if (next == 0) return StoreFails(file, kErrResBlock, 'I');
    // The link is stored twice and both must agree: FindThisRes follows the marker at the end of
    // the entries, while AddValue and the read by index follow word 0.
    w[i] = kContinuation | next;
    w[0] = next;
    PutResBlok(file, list, Res().block);
    // A shared data block can go on filling from the new list block. A packing mark describes the
    // old block only, so it is dropped and the new block does not pack.
    StartListBlock(type, mark >= kBlockBytes ? mark : 0);
    list = next;
    i = 3;
    mark = w[1];
    packed = false;
  }
  // Where the value goes: packed in the list block, appended to the shared
  // data block, or a fresh block.
  int32_t loc = 0;
  bool fresh = false;
  if (packed) {
    // Ten words below mark 1023 go to words 1013 to 1022, and 1013 becomes the new mark. The
    // location has no block bits, which readers take as the list block itself.
    loc = mark - length;
    mark = loc;
  } else if (small && mark >= kBlockBytes && ValidBlock(mark >> 12) && (mark & 0xFFF) + length <= kBlockWords - 1) {
    loc = mark;
    mark += length;
  } else {
    int32_t block = GetNewResBlk();
    if (block == 0) return StoreFails(file, kErrResBlock, 'J');
    fresh = true;
    // A small value starts at word 2 and opens a shared block: block 6 with ten words gives
    // location 24578 and mark 24588. A large value starts at word 0 and leaves the mark alone, so
    // small values can go on filling the earlier shared block.
    loc = ShiftLeft(block, 12) | (small ? 2 : 0);
    if (small) mark = loc + length;
  }
  w[i] = id;
  w[i + 1] = 0;
  w[i + 2] = loc;
  w[i + 3] = length;
  // Ends the run for the scans. The highest slot, 1019, puts this 0 in word 1023, still inside the
  // block.
  w[i + 4] = 0;
  w[1] = mark;
  if (new_type) {
    ix[kIxTypeCount] += 1;
    ix[e] = type;
    ix[e + 1] = ShiftLeft(list, 12) | 3;
    ix[e + 2] = 1;
  } else {
    ix[e + 2] = WrapAdd(ix[e + 2], 1);
  }
  MarkIndexChanged();
  int32_t block = loc >> 12;
  if (block != 0) {
    // The list block with its new entry must be written before the buffer is reused for the data
    // block.
    PutResBlok(file, list, Res().block);
    if (fresh) {
      if (length < kBlockWords) std::fill(w, w + kBlockWords, 0);
      if (small) {
        w[1] = SwappedType(type);
      } else if (length < kBlockWords - 1) {
        // The type goes into the last word only when the value leaves that word free.
        w[kBlockWords - 1] = SwappedType(type);
      }
    } else if (!GetResBlok(file, block, Res().block)) {
      std::fill(w, w + kBlockWords, 0);
    }
  } else {
    // The buffer still holds the list block, so the single write below stores entry and packed
    // value together.
    block = list;
  }
  CopyWordsAt(std::move(array), source_offset, BlockRef(), loc & 0xFFF, length);
  PutResBlok(file, block, Res().block);
  FlushResIndex(file);
  ResUnlock(file, 0, 'K');
}

// Refuses an id of 0 or below, and a type below 0, for the by-id operations.
bool RefusedId(int32_t type, int32_t id) {
  if (id > 0 && type >= 0) return false;
  SetErrCode(kErrResNotFound);
  return true;
}

}  // namespace

void InstallResourceCloseHooks() { InstallCloseFileHooks({&ForgetResFile, &UncacheResFile}); }

bool Valid_Res_Fi(FileRec* file, bool for_write, int32_t lock_mode) {
  int32_t mode = OpenFileMode(file);
  if (mode == 0 || (mode & kModeAdoptable) != kModeResource) {
    SetErrCode(mode == 0 ? kErrNotOpen : kErrResNotResFile);
    // The caller's lock is released as well: a false result means the lock is free in each lock
    // mode.
    if (lock_mode > 0) ResRelease(2);
    return false;
  }
  InstallResourceCloseHooks();
  if (lock_mode <= 0) ResLock(2);
  // The index buffer already holds this file's block 0, so nothing is read. The noisy flag is
  // taken again, as the file's mode may have changed since adoption.
  if (IsCurrent(file)) {
    Res().noisy = (mode & kModeNoisy) != 0;
    if (lock_mode < 0) ResUnlock(file, 0, '!');
    return true;
  }
  // The index buffer is about to hold this file's block 0.
  Res().current = nullptr;
  // With no file current, a failed read of block 0 just below cannot leave the buffer passing for
  // a valid index; the next call reads again.
  bool read_only = (mode & 3) == kModeReadOnly;
  if (!GetResBlok(file, 0, Res().index)) {
    int32_t code = GetErrCode();
    // kErrAtEnd means the file is too short to have a block 0 and may still become a resource
    // file; other read errors end the adoption.
    if (code != kErrAtEnd) return AdoptFails(file, code != 0 ? code : kErrResBlock, '"');
    if (for_write && read_only) return AdoptFails(file, kErrResReadOnly, '#');
    // take_lock is false because this function already holds the lock at this point.
    if (!InitResIndex(file, false)) return AdoptFails(file, kErrResBlock, '$');
    if (!GetResBlok(file, 0, Res().index)) return AdoptFails(file, kErrResBlock, '%');
  }
  if (IndexWords()[kIxMagic] != kResMagic) {
    // A file with data but no index is made a resource file only when a
    // writer asks: a read never rewrites it.
    if (read_only || !for_write) return AdoptFails(file, kErrResReadOnly, '&');
    if (!InitResIndex(file, false)) return AdoptFails(file, kErrResBlock, '\'');
    if (!GetResBlok(file, 0, Res().index)) return AdoptFails(file, kErrResBlock, '(');
    if (IndexWords()[kIxMagic] != kResMagic) return AdoptFails(file, kErrResBlock, ')');
  }
  if (!IndexSound()) return AdoptFails(file, kErrResBlock, ')');
  MakeCurrent(file);
  if (lock_mode < 0) {
    ResUnlock(file, 0, '*');
  } else {
    SetErrCode(0);
  }
  return true;
}

bool InitResIndex(FileRec* file, bool take_lock) {
  if (DebugLogOpen()) LogLine("+InitRes ").Text(take_lock ? "true" : "false").Write();
  if ((OpenFileMode(file) & kModeAdoptable) != kModeResource) {
    LogFilErr(file, 7, kErrResNotResFile);
    SetErrCode(kErrResNotResFile);
    return false;
  }
  if (take_lock) ResLock(1);
  // Type 0 drops every cached value of this file, which is about to lose its resources. The lock
  // must be held here, so it is taken above or already held by the caller.
  CacheInvalid8(file, 0, 0, nullptr);
  Res().current = nullptr;
  Res().noisy = false;
  int32_t* ix = IndexWords();
  std::fill(ix, ix + kBlockWords, 0);
  ix[kIxMagic] = kResMagic;
  // The file now counts one block, the index itself, and the first bitmap word marks that block as
  // used so that it is not handed out.
  ix[kIxBlockCount] = 1;
  ix[kIxBitmapStart] = 256;
  ix[256] = 1;
  PutResBlok(file, 0, Res().index);
  if (Did_Seek(file, kBlockBytes)) host::TruncateAtPointer(file->handle);
  // The block is read back, so success means the index really reached the file, not just the
  // buffer.
  bool ok = GetResBlok(file, 0, Res().index) && IndexWords()[kIxMagic] == kResMagic;
  if (ok) MakeCurrent(file);
  if (take_lock) ResRelease(1);
  if (DebugLogOpen()) LogLine("-InitRes ").Text(ok ? "true" : "false").Write();
  return ok;
}

void New_Resource(FileRec* file, int32_t type, int32_t id, Ref<WordsObject> array, int32_t length,
                  int32_t source_offset) {
  // Type 0 is tested first, so it returns without touching the result code, while a refused id
  // stores one.
  if (type == 0 || RefusedId(type, id)) return;
  int32_t held = array ? static_cast<int32_t>(array->nwords) - source_offset : 0;
  // Ten words with source_offset 1 leave nine, so a length of 12 becomes 9. The inner max keeps
  // the upper bound from going below 0, which std::clamp does not allow.
  length = std::clamp(length, 0, std::max(held, 0));
  // From here the lock is held, and each exit below must release it, directly or through
  // StoreFails, AddValue or ReplaceValue.
  if (!Valid_Res_Fi(file, true, kResTakeLock)) return;
  if (length > kMaxValueWords) {
    if (DebugLogOpen()) {
      LogLine("?? ---- New_Res ").Int(type).Text(" ").Int(id).Text(" + ").Int(length).Write();
    }
    length = kMaxValueWords;
  }
  int32_t entry = FindThisRes(file, type, id);
  if (entry == kDamaged) return StoreFails(file, kErrResBlock, 'H');
  if (entry == 0) {
    return AddValue(file, type, id, FindTypeEntry(kIxDirectory, type), std::move(array), length, source_offset);
  }
  int32_t list = entry >> 12;
  int32_t i = entry & 0xFFF;
  if (!EntrySound(i)) return StoreFails(file, kErrResBlock, 'C');
  // Cached copies go before the file changes. Passing the array spares an entry that holds this
  // very object, as it already carries the new value.
  CacheInvalid8(file, type, id, array.Share());
  if (length > 0) return ReplaceValue(file, list, i, std::move(array), length, source_offset);
  DeleteResItem(file, list, i);
  int32_t e = FindTypeEntry(kIxDirectory, type);
  if (e == 0) return StoreFails(file, kErrResNotFound, 'A');
  // Only the count drops. The type keeps its directory entry and list blocks, so CountResTypes
  // still includes it when the count reaches 0.
  if (IndexWords()[e + 2] > 0) IndexWords()[e + 2] -= 1;
  MarkIndexChanged();
  FlushResIndex(file);
  ResUnlock(file, 0, 'K');
}

int32_t Get_Resource(FileRec* file, int32_t type, int32_t id, Ref<IntArray> array, int32_t dest_offset,
                     int32_t max_words, bool keep_lock) {
  if (!Valid_Res_Fi(file, false, keep_lock ? kResLockHeld : kResTakeLock)) return 0;
  const int32_t* ix = IndexWords();
  auto answer = [&](int32_t result) {
    if (!keep_lock) ResRelease(3);
    SetErrCode(0);
    return result;
  };
  if (type == 0) return answer(ix[kIxTypeCount]);
  if (type < 0) {
    // Type 0x80000002 asks for index 2, the word at kIxDirectory + 6; an index past the last type
    // gives 0.
    int32_t k = type & 0x7FFFFFFF;
    return answer(k < ix[kIxTypeCount] ? ix[kIxDirectory + 3 * k] : 0);
  }
  // Must precede the test for negative ids, where -1 would be taken as index 0x7FFFFFFF.
  if (id == -1) {
    int32_t e = FindTypeEntry(kIxDirectory, type);
    return answer(e == 0 ? 0 : ix[e + 2]);
  }
  if (id == 0) {
    ResUnlock(file, kErrResNotFound, '0');
    if (DebugLogOpen()) LogLine(" -- ").Int(type).Text(" 00 ").Write();
    return 0;
  }
  int32_t i = 0;
  if (id < 0) {
    int32_t k = id & 0x7FFFFFFF;
    int32_t e = FindTypeEntry(kIxDirectory, type);
    if (e == 0) return ResUnlock(file, kErrResNotFound, '1');
    if (k >= ix[e + 2]) return ResUnlock(file, kErrResNotFound, '2');
    if (ReadFirstList(file, e) == 0) return ResUnlock(file, kErrResBlock, '3');
    const int32_t* w = BlockWords();
    // Each block's entries are subtracted until the index falls inside one. A full block has 255
    // entries, so index 300 becomes 45 in the second block, at slot word 3 + 4 * 45 = 183.
    for (int32_t hops = 0;; ++hops) {
      int32_t n = EntriesInBlock();
      if (k < n) break;
      int32_t next = w[0];
      if (next <= 0 || hops >= ix[kIxBlockCount] || !ValidBlock(next) || !GetResBlok(file, next, Res().block)) {
        return ResUnlock(file, kErrResBlock, '3');
      }
      k -= n;
    }
    i = 3 + 4 * k;
    // Only the id is wanted; this exit releases the lock even with keep_lock.
    if (max_words < 0) {
      int32_t found = w[i];
      ResUnlock(file, 0, '7');
      return found;
    }
  } else {
    int32_t entry = FindThisRes(file, type, id);
    if (entry == kDamaged) return ResUnlock(file, kErrResBlock, '3');
    if (entry == 0) {
      ResUnlock(file, kErrResNotFound, '4');
      if (DebugLogOpen() && (SysFlags() & kQuietResLog) == 0) {
        LogLine(" -- ").Int(type).Text(" ").Int(id).Write();
      }
      return 0;
    }
    // FindThisRes left the right list block in the buffer, so the slot word alone is enough.
    i = entry & 0xFFF;
  }
  if (!EntrySound(i)) return ResUnlock(file, kErrResBlock, '5');
  const int32_t* w = BlockWords();
  // Length and location are copied out before the data block overwrites the entry in the shared
  // buffer.
  int32_t length = w[i + 3];
  int32_t loc = w[i + 2];
  // With max_words 0 the caller learns the length without a data block being read.
  if (max_words > 0 && length > 0) {
    if ((loc >> 12) != 0 && !GetResBlok(file, loc >> 12, Res().block)) return ResUnlock(file, kErrResBlock, '5');
    if (array && dest_offset >= 0) {
      CopyWordsAt(BlockRef(), loc & 0xFFF, std::move(array), dest_offset, std::min(max_words, length));
    }
  }
  if (!keep_lock || length == 0) ResRelease(3);
  SetErrCode(0);
  // This is the stored length even when fewer words were copied, so a caller can tell that its
  // array was too small.
  return length;
}

void InitResFile(FileRec* file) {
  if (OpenFileMode(file) == 0) {
    SetErrCode(kErrNotOpen);
    return;
  }
  SetErrCode(InitResIndex(file, true) ? 0 : kErrResBlock);
}

void NewResource(FileRec* file, int32_t type, int32_t id, Ref<Str>, Ref<IntArray> array) {
  int32_t n = array ? array->Size() : 0;
  New_Resource(file, type, id, std::move(array), n, 0);
}

void ReplaceRes(FileRec* file, int32_t type, int32_t id, Ref<Str> name, Ref<IntArray> array) {
  NewResource(file, type, id, std::move(name), std::move(array));
}

void NewStrRes(FileRec* file, int32_t type, int32_t id, Ref<Str>, Ref<Str> text) {
  // The text words follow the length word; the last holds at least one NUL.
  int32_t n = text ? text->Length() / 4 + 1 : 0;
  // Seven characters take 7 / 4 + 1 = 2 words with one NUL, eight take 3 words with four. Offset 1
  // skips the length word of the string object.
  New_Resource(file, type, id, std::move(text), n, 1);
}

// A null array leaves nothing to store, so an existing resource takes the delete path of
// New_Resource.
void DelResource(FileRec* file, int32_t type, int32_t id, Ref<Str>) { New_Resource(file, type, id, nullptr, 0, 0); }

Ref<IntArray> GetResArray(FileRec* file, int32_t type, int32_t id) {
  if (RefusedId(type, id)) return nullptr;
  int32_t n = Get_Resource(file, type, id, nullptr, 0, 0, false);
  if (n <= 0) return nullptr;
  Ref<IntArray> array = NewIntAry(0, n);
  // The lock is free between the two reads, so the resource may change; a length other than the
  // one measured gives null rather than a partly filled array.
  if (!array || Get_Resource(file, type, id, array.Share(), 0, n, false) != n) return nullptr;
  return array;
}

int32_t GetResData(FileRec* file, int32_t type, int32_t id, Ref<Str>, Ref<IntArray> array) {
  // Negative ids are refused here because Get_Resource would take them as a count or an index. Id
  // 0 passes and is refused there, with a log line.
  if (id < 0 && RefusedId(type, id)) return 0;
  int32_t n = array ? array->Size() : 0;
  return Get_Resource(file, type, id, std::move(array), 0, n, false);
}

int32_t CountResTypes(FileRec* file) { return Get_Resource(file, 0, 0, nullptr, 0, 0, false); }

int32_t ResTypeAt(FileRec* file, int32_t i) {
  if (i < 0) return 0;
  return Get_Resource(file, kContinuation | i, 0, nullptr, 0, 0, false);
}

int32_t CountRes(FileRec* file, int32_t type) {
  if (type <= 0) return 0;
  // Id -1 selects the count kept in the type's directory entry, so no list block is read.
  return Get_Resource(file, type, -1, nullptr, 0, 0, false);
}

int32_t GetResAt(FileRec* file, int32_t type, int32_t i, Ref<IntArray> array) {
  if (i < 0 || type <= 0) return 0;
  int32_t n = array ? array->Size() : 0;
  return Get_Resource(file, type, kContinuation | i, std::move(array), 0, n, false);
}

int32_t ResIdAt(FileRec* file, int32_t type, int32_t i) {
  if (i < 0 || type <= 0) return 0;
  // max_words -1 asks for the id in place of the value.
  return Get_Resource(file, type, kContinuation | i, nullptr, 0, -1, false);
}

Ref<Str> GetStrRes(FileRec* file, int32_t type, int32_t id) {
  // Negative ids stop here, so the cache's multi-part form is not reachable through this call.
  if (id <= 0) return nullptr;
  Ref<IntArray> value = Cache_GetRes(file, type, id, 0);
  if (!value) return nullptr;
  return StrFromWords(std::move(value));
}

}  // namespace mox
