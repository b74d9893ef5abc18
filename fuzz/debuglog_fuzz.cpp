// The debug log's writers fed any text and numbers. The input is a list of
// records, each an operation byte, two numbers and a text; every writer's
// result is checked against the form its header gives, and every line that
// reaches the log file must be there as it was given, with CR LF after it.
// The log lives in a private folder of the temporary file system.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "host/system/paths.h"
#include "runtime/files/debug_log.h"
#include "runtime/files/debug_log_hook.h"
#include "runtime/format/dump_words.h"
#include "runtime/format/form_int.h"
#include "runtime/format/log_line.h"
#include "runtime/format/log_text.h"
#include "runtime/format/log_time.h"
#include "runtime/text/strings.h"
#include "runtime/text/word_helpers.h"

namespace mox {
namespace {

constexpr off_t kReopenSize = 1 << 20;  // the log is made anew beyond this

const std::string& LogPath() {
  static const std::string path = [] {
    std::string folder = "/dev/shm/moxc_fuzz_debuglog_XXXXXX";
    if (mkdtemp(folder.data()) == nullptr) std::abort();
    host::SetLogFolder(folder);
    return folder + "/DebugLog.txt";
  }();
  return path;
}

off_t LogSize() {
  struct stat st;
  FUZZ_CHECK(stat(LogPath().c_str(), &st) == 0);
  return st.st_size;
}

std::string LogBytes(off_t from, size_t n) {
  std::string bytes(n, '\0');
  int fd = open(LogPath().c_str(), O_RDONLY | O_CLOEXEC);
  FUZZ_CHECK(fd >= 0);
  ssize_t got = pread(fd, bytes.data(), n, from);
  close(fd);
  FUZZ_CHECK(got == static_cast<ssize_t>(n));
  return bytes;
}

// The input read front to back; past its end every read gives zeros.
class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool AtEnd() const { return at_ >= size_; }
  uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  int32_t Word() {
    uint32_t w = 0;
    for (int i = 0; i < 4; ++i) w = w << 8 | Byte();
    return static_cast<int32_t>(w);
  }
  std::string Text() {
    size_t n = Byte();
    if (n == 255) n = 255 + static_cast<size_t>(Byte()) * 64;  // now and then a long one
    n = std::min(n, size_ - std::min(at_, size_));
    std::string text(reinterpret_cast<const char*>(data_ + at_), n);
    at_ += n;
    return text;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

Ref<Str> S(const std::string& text) { return MakeStr(text.data(), static_cast<int32_t>(text.size()), 0); }

std::string Chars(const Ref<Str>& s) {
  return s ? std::string(s->Chars(), static_cast<size_t>(s->Length())) : std::string();
}

// The text ShowText must give, worked out from its header.
std::string ShownText(const std::string& prefix, const std::string& text, int32_t n, const std::string& suffix) {
  bool escapes = n >= 0;
  int32_t limit = escapes ? n : ~n;
  int32_t len = static_cast<int32_t>(text.size());
  bool cut = limit != 0 && limit < len && limit > 4;
  std::string shown = cut ? text.substr(0, static_cast<size_t>(limit - 2)) : text;
  if (escapes && text.find_first_of("\n\r\t") != std::string::npos) {
    for (char& c : shown) {
      if (c == '\n' || c == '\r') c = '\\';
      if (c == '\t') c = '`';
    }
  }
  return prefix + shown + (cut ? ".." : "") + suffix;
}

std::string ShownChar(int32_t ch) {
  int c = ch & 0xFF;
  if (c >= 32 && c <= 126) return std::string{'\'', static_cast<char>(c), '\''};
  if (c == '\n') return "\\n";
  if (c == '\r') return "\\r";
  if (c == '\t') return "\\t";
  return std::to_string(c);
}

void CheckHex(const std::string& prefix, int32_t value, int32_t width, const std::string& suffix) {
  std::string got = Chars(AppHexN(S(prefix), value, width, S(suffix)));
  FUZZ_CHECK(got.starts_with(prefix) && got.ends_with(suffix));
  std::string_view digits(got.data() + prefix.size(), got.size() - prefix.size() - suffix.size());
  if (width < 0) {
    FUZZ_CHECK(digits.starts_with("0x"));
    digits.remove_prefix(2);
  }
  FUZZ_CHECK(digits.size() >= 1 && digits.size() <= 8);
  for (char c : digits) FUZZ_CHECK(std::isdigit(static_cast<unsigned char>(c)) || (c >= 'A' && c <= 'F'));
  // The digits are the value's lowest ones.
  uint32_t low = static_cast<uint32_t>(std::strtoul(std::string(digits).c_str(), nullptr, 16));
  uint32_t mask = digits.size() == 8 ? 0xFFFFFFFFu : (1u << (4 * digits.size())) - 1;
  FUZZ_CHECK(low == (static_cast<uint32_t>(value) & mask));
}

// Every folded line of a dump stays before column 80, and the dump shows the
// words in order, each after a blank, up to a stop after two zero words when
// it asks for one.
void CheckDump(const std::string& bytes, int32_t n, int32_t start, int32_t base) {
  std::vector<int32_t> words(bytes.size() / 4 + 1, 0);
  std::memcpy(words.data(), bytes.data(), bytes.size() / 4 * 4);
  int32_t count = static_cast<int32_t>(words.size());
  int32_t asked = n == INT32_MIN ? count : std::abs(n) % (count + 1);
  std::string got = Chars(DumpWords(words.data(), n < 0 ? -asked : asked, start, base));
  size_t at = 0;
  bool after_zero = false;
  for (int32_t i = 0; i < asked; ++i) {
    std::string form = " " + Chars(FormInt(words[static_cast<size_t>(i)]));
    size_t found = got.find(form, at);
    FUZZ_CHECK(found != std::string::npos);
    // Only a fold may stand between two words.
    FUZZ_CHECK(found == at || got[at] == '\n');
    at = found + form.size();
    if (start < 0 && words[static_cast<size_t>(i)] == 0 && after_zero) break;
    after_zero = words[static_cast<size_t>(i)] == 0;
  }
  FUZZ_CHECK(at == got.size());
  for (size_t line = got.find('\n'); line != std::string::npos;) {
    size_t next = got.find('\n', line + 1);
    FUZZ_CHECK((next == std::string::npos ? got.size() : next) - line - 1 <= 80);
    line = next;
  }
}

// A line written to the log is found at its end as it was, with CR LF.
void CheckLine(Ref<Str> line) {
  std::string want = Chars(line) + "\r\n";
  off_t before = LogSize();
  WriteDebugLog(std::move(line));
  FUZZ_CHECK(LogSize() == before + static_cast<off_t>(want.size()));
  FUZZ_CHECK(LogBytes(before, want.size()) == want);
}

}  // namespace
}  // namespace mox

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace mox;
  LogPath();
  if (!DebugLogOpen() || LogSize() > kReopenSize) FUZZ_CHECK(OpenDebugLog());
  Reader in(data, size);
  while (!in.AtEnd()) {
    uint8_t op = in.Byte();
    int32_t a = in.Word();
    int32_t b = in.Word();
    std::string text = in.Text();
    std::string prefix = text.substr(0, std::min<size_t>(text.size(), op >> 4));
    std::string suffix = text.substr(text.size() - std::min<size_t>(text.size(), b & 7));
    switch (op % 7) {
      case 0:
        CheckLine(S(text));
        break;
      case 1: {
        Ref<Str> shown = ShowText(S(prefix), S(text), a, S(suffix));
        FUZZ_CHECK(Chars(shown) == ShownText(prefix, text, a, suffix));
        CheckLine(std::move(shown));
        break;
      }
      case 2:
        FUZZ_CHECK(Chars(AppCharEsc(S(prefix), a, S(suffix))) == prefix + ShownChar(a) + suffix);
        break;
      case 3:
        CheckHex(prefix, a, b, suffix);
        break;
      case 4:
        CheckDump(text, a, b, a >> 16);
        break;
      case 5: {
        std::string got = Chars(Tim2Log(S(prefix), a, S(suffix)));
        FUZZ_CHECK(got.size() > prefix.size() + suffix.size() && got.starts_with(prefix) && got.ends_with(suffix));
        break;
      }
      case 6: {
        // A line built piece by piece: its text and numbers in order.
        LogLine line(prefix.c_str());
        line.Text(S(text)).Int(a).Text(suffix.c_str()).Int(b);
        Ref<Str> built = line.Take();
        std::string want = std::string(prefix.c_str()) + text + Chars(FormInt(a)) + suffix.c_str() + Chars(FormInt(b));
        FUZZ_CHECK(Chars(built) == want);
        CheckLine(std::move(built));
        break;
      }
    }
  }
  FuzzLeakCheck();
  return 0;
}
