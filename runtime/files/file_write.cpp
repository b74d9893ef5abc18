// Writes to file records.
#include "runtime/files/file_write.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "host/system/last_error.h"
#include "runtime/objects/err_code.h"
#include "runtime/text/str_codes.h"

namespace mox {
namespace {

// WriteText expands into a buffer of this many bytes at a time.
constexpr size_t kTextChunk = 64 * 1024;

}  // namespace

// A null record or a count of zero or less returns before the mode is looked at, so it sets no
// result code. The count comes back even when the host call fails partway, so a caller detects a
// short write by comparing it with n.
int32_t WriteRaw(FileRec* rec, const void* buffer, int32_t n) {
  if (rec == nullptr || n <= 0) return 0;
  if (!ModeAllowsWrite(rec->mode)) {
    SetErrCode(RefusalCode(rec->mode));
    return 0;
  }
  host::Transfer t = host::WriteFully(rec->handle, buffer, n);
  if (!t.ok) SetErrCode(host::LastError());
  return t.bytes;
}

void WriteByte(FileRec* rec, int32_t value) {
  auto b = static_cast<uint8_t>(value);
  WriteRaw(rec, &b, 1);
}

void WriteCrLf(FileRec* rec) { WriteRaw(rec, "\r\n", 2); }

// The division drops a word that went out only in part: 10 bytes written count as 2 words.
int32_t WriteWords(FileRec* rec, Ref<IntArray> array) {
  if (!array) return 0;
  return WriteRaw(rec, array->Data(), 4 * array->Size()) / 4;
}

void WriteBytes(FileRec* rec, Ref<IntArray> array, int32_t offset, int32_t len) {
  if (!array || offset < 0) return;
  // The product is taken in 64 bits so that a large array can't overflow it. With 3 words, offset
  // 8 and len 10 this gives min(12 - 8, 10) = 4; an offset past the end gives a negative count,
  // which the next line turns away.
  int64_t n = std::min<int64_t>(4 * static_cast<int64_t>(array->Size()) - offset, len);
  if (n <= 0) return;
  WriteRaw(rec, array->Bytes() + offset, static_cast<int32_t>(n));
}

void WriteText(FileRec* rec, Ref<Str> s) {
  if (!s) return;
  const char* p = s->Chars();
  const char* end = p + s->Length();
  std::vector<char> out;
  // The two spare bytes hold a CR LF added when the text before it has just filled the chunk.
  out.reserve(kTextChunk + 2);
  while (p < end) {
    out.clear();
    while (p < end && out.size() < kTextChunk) {
      const char* lf = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
      const char* stop = lf != nullptr ? lf : end;
      size_t take = std::min(static_cast<size_t>(stop - p), kTextChunk - out.size());
      out.insert(out.end(), p, p + take);
      p += take;
      // True only when the copy reached the LF. If the chunk filled up first, p stays short of it
      // and the next round finds the same LF again.
      if (p == lf) {
        out.push_back('\r');
        out.push_back('\n');
        ++p;
      }
    }
    auto n = static_cast<int32_t>(out.size());
    if (WriteRaw(rec, out.data(), n) != n) return;
  }
}

void WriteCode(FileRec* rec, int32_t code) { WriteText(rec, CodeToStr(code)); }

void FlushFile(FileRec* rec) {
  if (rec != nullptr && rec->handle != 0) host::FlushFileHandle(rec->handle);
}

}  // namespace mox
