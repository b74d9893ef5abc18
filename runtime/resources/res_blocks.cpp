// The block layer of resource files: buffers, lock sites, block transfers,
// the free-block bitmap and the diagnostics.
#include "runtime/resources/res_blocks.h"

#include <algorithm>
#include <string>

#include "runtime/files/debug_log_hook.h"
#include "runtime/files/file_control.h"
#include "runtime/files/file_read.h"
#include "runtime/files/file_write.h"
#include "runtime/format/log_line.h"
#include "runtime/format/log_text.h"
#include "runtime/hooks/window_hooks.h"
#include "runtime/objects/err_code.h"
#include "runtime/objects/int32.h"
#include "runtime/processes/process_list.h"
#include "runtime/resources/res_cache.h"
#include "runtime/text/str_codes.h"
#include "runtime/trace/lock_trace.h"

namespace mox {
namespace {

constexpr int32_t kQuietResLog = 0x8;        // system flag bit 3
constexpr int32_t kQuietFileDumps = 1 << 27;  // system flag bit 27
constexpr int32_t kMissingDetail = '4';

// A static 1024-word int array with a permanent header.
struct StaticBlock {
  ObjectHeader header{kMarkStaticArray, 0xffffffffu, static_cast<uint32_t>(kBlockWords)};
  int32_t words[kBlockWords] = {};
  // The cast relies on words following the header directly, as an IntArray's data does.
  IntArray* array() { return reinterpret_cast<IntArray*>(&header); }
};

StaticBlock index_block;
StaticBlock work_block;
// The bytes of a block as they go to and come from the file.
StaticBlock wire_block;

ResBuffers buffers{index_block.array(), work_block.array(), nullptr, 0, false};

// One dump line: " " + index in 3 hex digits + ":" + the four words in 8 hex
// digits, a blank and their 16 bytes in file order (blanks for bytes outside
// 0x20..0x7E), trailing blanks cut.
void DumpLine(const int32_t* w, int32_t at) {
  LogLine line;
  line.Text(AppHexN(MakeStr(" ", 0, 0), at, 3, MakeStr(":", 0, 0)));
  std::string chars;
  for (int32_t k = 0; k < 4; ++k) {
    line.Text(AppHexN(MakeStr(" ", 0, 0), w[at + k], 8, nullptr));
    for (int32_t b = 0; b < 4; ++b) {
      // Lowest byte first, as in the file: 0x44434241 shows as ABCD.
      auto c = static_cast<char>((static_cast<uint32_t>(w[at + k]) >> (8 * b)) & 0xFF);
      chars.push_back(c >= 0x20 && c <= 0x7E ? c : ' ');
    }
  }
  // For a row of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole text is
  // erased.
  chars.erase(chars.find_last_not_of(' ') + 1);
  if (!chars.empty()) line.Text(" ").Text(chars.c_str());
  line.Write();
}

}  // namespace

ResBuffers& Res() { return buffers; }

void ResLock(int32_t level) { TracedWait(NamedLock::kResFiLok, level); }

void ResRelease(int32_t level) { TracedRelease(NamedLock::kResFiLok, level); }

int32_t ResUnlock(FileRec* file, int32_t code, int32_t letter) {
  // The letter carries the lock level in its high half: 'a' is 0x61, so level 6, the one
  // Cache_GetRes takes. The release comes before the report.
  ResRelease((letter >> 4) & 0xF);
  if (code == 0) {
    SetErrCode(0);
  } else {
    LogFilErr(file, code, letter);
  }
  return 0;
}

int32_t LogFilErr(const FileRec* file, int32_t code, int32_t detail) {
  // This stands before the early returns, so the error code is set even when nothing is logged.
  // Positive codes, such as 1 to 4 from the block transfers, go to the log only.
  if (code >= -256 && code <= -1) SetErrCode(code);
  if (ResCacheDead() || !DebugLogOpen()) return 1;
  if (detail == kMissingDetail && (SysFlags() & kQuietResLog) != 0) return 1;
  LogLine line("** FileError ");
  line.Int(detail).Text(" ").Int(code).Text(" +*").Int(file != nullptr ? static_cast<int32_t>(file->serial) : 0);
  line.Text(" '").Text(file != nullptr ? Ref<Str>::Retain(file->path) : nullptr).Text("' ");
  line.Text(CodeToStr(CurrentProcessCode())).Write();
  return 1;
}

int32_t NoisyFileExit(int32_t result, int32_t code, const IntArray* block) {
  if (!Res().noisy || (SysFlags() & kQuietFileDumps) != 0 || !DebugLogOpen()) return result;
  LogLine("** FileEx ").Int(code).Text(" ").Int(result).Write();
  if (block == nullptr) return result;
  const int32_t* w = block->Data();
  // Rows of four zero words are left out, and so are up to three words after the last full row.
  for (int32_t at = 0; at + 4 <= block->Size(); at += 4) {
    if (w[at] != 0 || w[at + 1] != 0 || w[at + 2] != 0 || w[at + 3] != 0) DumpLine(w, at);
  }
  return result;
}

bool Did_Seek(FileRec* file, int32_t offset) {
  SeekFile(file, offset);
  return GetErrCode() == 0;
}

bool GetResBlok(FileRec* file, int32_t block, IntArray* buffer) {
  if (!Did_Seek(file, ShiftLeft(block, 12))) {
    LogFilErr(file, 2, block);
    return false;
  }
  int32_t words = ReadWords(file, Ref<IntArray>::Adopt(wire_block.array()));
  if (words != kBlockWords) {
    LogFilErr(file, 1, 4 * words);
    return false;
  }
  // Decoding waits until the whole block has come, so a failed read leaves the buffer as it was.
  // Building words from shifted bytes gives the same values on any host byte order.
  const uint8_t* b = wire_block.array()->Bytes();
  int32_t* w = buffer->Data();
  for (int32_t i = 0; i < kBlockWords; ++i, b += 4) {
    w[i] = static_cast<int32_t>(b[0] | static_cast<uint32_t>(b[1]) << 8 | static_cast<uint32_t>(b[2]) << 16 |
                                static_cast<uint32_t>(b[3]) << 24);
  }
  return true;
}

void PutResBlok(FileRec* file, int32_t block, const IntArray* buffer) {
  uint8_t* b = wire_block.array()->Bytes();
  const int32_t* w = buffer->Data();
  for (int32_t i = 0; i < kBlockWords; ++i, b += 4) {
    auto u = static_cast<uint32_t>(w[i]);
    b[0] = static_cast<uint8_t>(u);
    b[1] = static_cast<uint8_t>(u >> 8);
    b[2] = static_cast<uint8_t>(u >> 16);
    b[3] = static_cast<uint8_t>(u >> 24);
  }
  if (!Did_Seek(file, ShiftLeft(block, 12))) {
    LogFilErr(file, 4, block);
    return;
  }
  int32_t words = WriteWords(file, Ref<IntArray>::Adopt(wire_block.array()));
  if (words != kBlockWords) LogFilErr(file, 3, 4 * words);
}

int32_t GetNewResBlk() {
  int32_t* ix = IndexWords();
  int32_t a = ix[kIxBitmapStart];
  int32_t base = ix[kIxBitmapBase];
  int32_t block = 0;
  if (a >= kBlockWords || a < kIxDirectory) {
    // An index without a bitmap hands out blocks by counting up.
    if (base < 0 || base >= kMaxBlocks - 1) return 0;
    // Here the base word holds the last number given out: 9 gives 10.
    block = base + 1;
    ix[kIxBitmapBase] = block;
  } else {
    if (base < 0 || base >= kMaxBlocks) return 0;
    // Bit j of a word stands for block base + 32 * (word - a) + j. With a = 1000, base 0, word
    // 1000 full and word 1001 holding 7, j is 3 and the block is 35.
    int32_t word = a;
    while (word < kBlockWords && ix[word] == -1) ++word;
    if (word == kBlockWords) {
      // Every block of the window is used: slide it by half its size.
      int32_t h = (kBlockWords - a) / 2;
      // A window of one word has h = 0 and cannot slide. With a = 1000 and base 0, h is 12: the
      // base becomes 384, words 1012 to 1023 are cleared and the search resumes at block 768. The
      // words below them keep their -1, so nothing is moved.
      if (h == 0 || base < 0 || base > kMaxBlocks - 32 * (kBlockWords - a)) return 0;
      base += 32 * h;
      ix[kIxBitmapBase] = base;
      std::fill(ix + a + h, ix + kBlockWords, 0);
      word = a + h;
    }
    auto bits = static_cast<uint32_t>(ix[word]);
    // The word is not -1 here, so a clear bit is found before j reaches 32.
    int32_t j = 0;
    while ((bits >> j & 1u) != 0) ++j;
    block = base + 32 * (word - a) + j;
    // Block 0 is the index itself, so 0 can double as the failure result.
    if (block <= 0 || block >= kMaxBlocks) return 0;
    ix[word] = static_cast<int32_t>(bits | 1u << j);
  }
  // ValidBlock tests against this count, so it must cover the new block.
  if (block >= ix[kIxBlockCount]) ix[kIxBlockCount] = block + 1;
  MarkIndexChanged();
  return block;
}

void FreeResBlk(FileRec* file, int32_t block) {
  int32_t* ix = IndexWords();
  // Only freeing the last block lowers the count, and by one, even when blocks before it are free
  // too.
  if (block == ix[kIxBlockCount] - 1) ix[kIxBlockCount] = block;
  int32_t d = WrapSub(block, ix[kIxBitmapBase]);
  int32_t a = ix[kIxBitmapStart];
  // A block below the base has no bit in the window, as happens once the window has slid past it.
  if (d < 0) {
    LogFilErr(file, 9, d);
  } else if (a >= kIxDirectory && a < kBlockWords && d / 32 < kBlockWords - a) {
    // With a = 1000 and base 0, block 35 clears bit 3 of word 1001.
    ix[a + d / 32] = static_cast<int32_t>(static_cast<uint32_t>(ix[a + d / 32]) & ~(1u << (d & 31)));
  }
  MarkIndexChanged();
}

// The magic word doubles as the changed flag, so a change stays in memory until FlushResIndex.
void MarkIndexChanged() { IndexWords()[kIxMagic] = kResChangedMagic; }

void FlushResIndex(FileRec* file) {
  if (IndexWords()[kIxMagic] != kResChangedMagic) return;
  // The clean magic goes in before the write, so that the block on file carries it.
  IndexWords()[kIxMagic] = kResMagic;
  PutResBlok(file, 0, Res().index);
}

int32_t DirLimit() {
  int32_t a = IndexWords()[kIxBitmapStart];
  // A bitmap at word 1000 gives 997; a start that is negative or over 1024 gives 1021.
  return (a < 0 || a > kBlockWords ? kBlockWords : a) - 3;
}

bool ValidBlock(int32_t block) { return block >= 1 && block < IndexWords()[kIxBlockCount] && block < kMaxBlocks; }

void CopyWordsAt(Ref<WordsObject> src, int32_t src_offset, Ref<WordsObject> dst, int32_t dst_offset, int32_t n) {
  if (!src || !dst || src_offset < 0 || dst_offset < 0) return;
  auto src_words = static_cast<int32_t>(src->nwords);
  auto dst_words = static_cast<int32_t>(dst->nwords);
  // A start past either end makes n negative, and the loop then copies nothing.
  n = std::min({n, src_words - src_offset, dst_words - dst_offset});
  const int32_t* from = src->Data() + src_offset;
  int32_t* to = dst->Data() + dst_offset;
  // Going from the last word down lets a run move to a higher offset within the same array without
  // overwriting words still to be copied.
  for (int32_t k = n - 1; k >= 0; --k) to[k] = from[k];
}

// 0x41424344 becomes 0x44434241, which PutResBlok writes as the bytes 41 42 43 44. Swapping twice
// gives the type back.
int32_t SwappedType(int32_t type) {
  auto u = static_cast<uint32_t>(type);
  return static_cast<int32_t>(u >> 24 | (u >> 8 & 0xFF00u) | (u << 8 & 0xFF0000u) | u << 24);
}

}  // namespace mox
