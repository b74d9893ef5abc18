// Reads from file records, and the listing of a folder record.
#include "runtime/files/file_read.h"

#include <cstring>

#include "host/system/clock.h"
#include "host/system/last_error.h"
#include "runtime/objects/err_code.h"
#include "runtime/processes/process_hooks.h"
#include "runtime/text/str_bytes.h"
#include "runtime/text/str_codes.h"
#include "runtime/text/str_compare.h"
#include "runtime/format/str_date.h"
#include "runtime/text/word_helpers.h"

namespace mox {
namespace {

// Brings in bytes, text, words and folder entries through file records. File reads go through
// ReadRaw, which checks the mode and stores a result code when less than the request arrives.
// NextLine and ReadWords branch on the mode, so a folder record yields listing entries instead.
// The listing's state sits in the record: find_handle says whether one is running, entry holds the
// last one fetched, and a negative count means SeekFile stepped back.
constexpr int32_t kLongestLine = 256;
constexpr int32_t kLongestEntryName = 256;
// A folded text much shorter than its buffer is copied into one that fits.
constexpr int32_t kSpareWords = 9999;

// Folds CR LF and lone CR into LF and drops NULs in place; the new length.
int32_t FoldLineEnds(char* p, int32_t n) {
  // out never passes i, so writing in place is sound: the 5 bytes "a", CR, LF, CR, "b" become the
  // 4 bytes "a", LF, LF, "b".
  int32_t out = 0;
  for (int32_t i = 0; i < n; ++i) {
    char c = p[i];
    if (c == 0) continue;
    if (c == '\r') {
      if (i + 1 < n && p[i + 1] == '\n') ++i;
      c = '\n';
    }
    p[out++] = c;
  }
  return out;
}

// The name of the listing's current entry; null (no entry) when it is too long.
Ref<Str> EntryName(const FileRec* rec) {
  const std::string& name = rec->entry.name;
  if (name.size() > kLongestEntryName) return nullptr;
  return MakeStr(name.data(), static_cast<int32_t>(name.size()), 0);
}

Ref<Str> NextEntry(FileRec* rec) {
  if (rec->find_handle != 0) {
    // After a step back, -5 becomes 5 again and the stored entry is returned without asking the
    // host.
    if (rec->count < 0) {
      rec->count = -rec->count;
      return EntryName(rec);
    }
    if (!host::NextListingEntry(rec->find_handle, &rec->entry)) return nullptr;
    rec->count = AbsInt(rec->count) + 1;
    return EntryName(rec);
  }
  rec->count = 0;
  rec->find_handle = host::StartListing(StrChars(rec->path));
  if (rec->find_handle == 0) return nullptr;
  if (!host::NextListingEntry(rec->find_handle, &rec->entry)) return nullptr;
  // Recorded once a first entry exists; FindOpenFileByPath uses it to keep the listing to this
  // process.
  rec->listing_code = CurrentProcessCode();
  rec->count = 1;
  return EntryName(rec);
}

Ref<Str> NextTextLine(FileRec* rec) {
  char line[kLongestLine];
  int32_t n = 0;
  while (n < kLongestLine) {
    uint8_t b;
    if (ReadRaw(rec, &b, 1) != 1 || b == 0 || b == '\r') break;
    // CR ends a line, so the LF of a CR LF pair arrives first in the next call and is skipped
    // here. For "ab" CR LF "cd" the calls give "ab", then "cd".
    if (b == '\n') {
      if (n == 0) continue;
      break;
    }
    line[n++] = static_cast<char>(b);
  }
  return n == 0 ? nullptr : MakeStr(line, n, 0);
}

int32_t LocalSeconds(int64_t unix_seconds) {
  host::LocalTime t = host::LocalTimeAt(unix_seconds);
  return DateToSeconds(t.year, t.month, t.day, t.hour, t.minute, t.second);
}

// 'TEXT' when the first ".txt" in the name (any case) ends the name.
int32_t EntryKind(const std::string& name) {
  auto n = static_cast<int32_t>(name.size());
  // For "a.txt.txt" the first match is at 1, and 1 + 4 is not 9, so the kind is 'Data'.
  int32_t at = FindTextNoCase(".txt", 4, name.data(), n);
  return PackChars4(at >= 0 && at + 4 == n ? "TEXT" : "Data");
}

}  // namespace

int32_t ReadRaw(FileRec* rec, void* buffer, int32_t n) {
  if (rec == nullptr || n <= 0) return 0;
  if (!ModeAllowsRead(rec->mode)) {
    SetErrCode(RefusalCode(rec->mode));
    return 0;
  }
  host::Transfer t = host::ReadFully(rec->handle, buffer, n);
  // A full read stores nothing, so an earlier code stays in place.
  if (!t.ok) {
    SetErrCode(host::LastError());
  } else if (t.bytes == 0) {
    SetErrCode(kErrAtEnd);
  } else if (t.bytes < n) {
    SetErrCode(kErrShortRead);
  }
  return t.bytes;
}

int32_t ReadByte(FileRec* rec) {
  uint8_t b = 0;
  return ReadRaw(rec, &b, 1) == 1 ? b : 0;
}

int32_t ReadLength(FileRec* rec, int32_t n) {
  if (n > 0) return n;
  // Both queries give -1 for a record that is not open, so the difference is 0 and nothing is
  // read.
  int32_t rest = FileSize(rec) - FilePosition(rec);
  return rest > 0 ? rest : 0;
}

Ref<Str> ReadTextFile(FileRec* rec, int32_t n) {
  int32_t len = ReadLength(rec, n);
  if (len == 0) return nullptr;
  char* chars = AllocStr(len, 0);
  if (chars == nullptr) return nullptr;
  Ref<Str> buffer = Ref<Str>::Adopt(StrOfChars(chars));
  int32_t got = ReadRaw(rec, chars, len);
  // Fewer bytes than asked is fine at the end of the file; it is dropped only if the host also
  // reports an error.
  if (got == 0 || (got < len && host::LastError() != host::kErrNone)) return nullptr;
  int32_t m = FoldLineEnds(chars, got);
  chars[m] = 0;
  buffer->Data()[0] = m;
  // A buffer of 20000 words is copied when m is 1250 (10000 < 10001) but kept when m is 1251.
  if (8 * static_cast<int64_t>(m) < static_cast<int64_t>(buffer->nwords) - kSpareWords) {
    return MakeStr(chars, m, 0);
  }
  return buffer;
}

int32_t ReadWords(FileRec* rec, Ref<IntArray> array) {
  BufferArg buf(std::move(array));
  IntArray* a = buf.get();
  if (a == nullptr || rec == nullptr) return 0;
  if (IsFolderMode(rec->mode)) return DirEntryInfo(rec, a);
  // Division drops a partial word: 10 bytes count as 2 words.
  return ReadRaw(rec, a->Data(), 4 * a->Size()) / 4;
}

Ref<Str> NextLine(FileRec* rec) {
  if (IsOpenFile(rec) == 0) return nullptr;
  if (IsFolderMode(rec->mode)) return NextEntry(rec);
  return NextTextLine(rec);
}

int32_t DirEntryInfo(FileRec* rec, IntArray* array) {
  if (array == nullptr || array->Size() < 2 || rec == nullptr || !IsFolderMode(rec->mode)) return 0;
  // Called for its effect on rec->entry; the returned name is only tested. An overlong name
  // therefore also gives 0.
  if (!NextLine(rec)) return 0;
  int32_t* w = array->Data();
  std::memset(w + 1, 0, 4 * static_cast<size_t>(array->Size() - 1));
  const host::DirEntry& e = rec->entry;
  w[0] = e.status.is_folder ? 0 : EntryKind(e.name);
  w[1] = LocalSeconds(e.status.times.written);
  if (array->Size() < 3) return 2;
  w[2] = LocalSeconds(e.status.times.created);
  return 3;
}

}  // namespace mox
