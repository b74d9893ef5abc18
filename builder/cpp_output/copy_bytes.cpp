// The merged C++ file of a build appended to another file.
#include "builder/cpp_output/copy_bytes.h"

#include <string>
#include <vector>

#include "builder/compile_driver.h"
#include "builder/cpp_output/text_views.h"
#include "grammar_lib/compile/poll_hooks.h"
#include "runtime/files/debug_log_hook.h"
#include "runtime/files/file_read.h"
#include "runtime/files/file_write.h"
#include "runtime/format/form_int.h"
#include "runtime/text/str_concat.h"
#include "runtime/text/word_helpers.h"

namespace mox {

namespace {

// Streams the already open MergedCpp into another file through one reused block, counting bytes
// and blocks for the log; it neither opens, rewinds nor closes a file, so the caller sets both
// positions.
constexpr int32_t kBlockBytes = 4096 * 4;
constexpr int32_t kEchoChars = 40;
constexpr int32_t kCapsLock = 1;
constexpr int32_t kControl = 4;

Ref<Str> Text(const char* text) { return MakeStr(text, 0, 0); }

}  // namespace

void CopyFiBytes(FileRec* destination, int32_t echo) {
  if (destination == nullptr || MergedCpp == nullptr) return;
  int32_t keys = PollSystemState() & 0x3F;
  // A held key overrides the argument with 1, and that 1 is also what the closing log line shows
  // as echo.
  if ((keys & (kCapsLock | kControl)) != 0 || (StartKeys & kControl) != 0) echo = 1;
  std::vector<char> block(kBlockBytes);
  int32_t total = 0;
  int32_t blocks = 0;
  // A result of 0 or below ends the copy. The last block may be short, so n and not the block size
  // is written.
  for (int32_t n; (n = ReadRaw(MergedCpp, block.data(), kBlockBytes)) > 0;) {
    WriteRaw(destination, block.data(), n);
    total += n;
    ++blocks;
    if (echo != 0) {
      Ref<Str> head = CatFormInt(Text(" ... "), n, Text(" "));
      // The block has no terminating null, so the view carries its own length, cut to what was
      // read.
      WriteDebugLog(StrCat(0, std::move(head), ToStr(std::string_view(block.data(), std::min(n, kEchoChars)))));
    }
  }
  if (echo == 0) return;
  Ref<Str> line = CatFormInt(Text("(copied "), total, Text(") *"));
  line = StrCat(0, std::move(line), CatFormInt(nullptr, blocks, Text(" ")));
  line = StrCat(0, std::move(line), CatFormInt(nullptr, echo, Text(" ")));
  WriteDebugLog(StrCat(0, std::move(line), FormInt(keys)));
}

}  // namespace mox
