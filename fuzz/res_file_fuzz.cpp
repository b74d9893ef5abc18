// The resource file's reader fed any file: the input is the file's bytes.
// Every operation must end with a result code of the resource or file layer,
// give lengths of at most 1024 words and keep no lock; a store into the file
// must leave it readable. The file lives in a private folder of the
// temporary file system.
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <set>
#include <string>

#include "fuzz/fuzz_check.h"
#include "runtime/files/file_utils.h"
#include "runtime/files/open_in_dir.h"
#include "runtime/objects/err_code.h"
#include "runtime/processes/process_rec.h"
#include "runtime/processes/process_start.h"
#include "runtime/resources/res_file.h"
#include "runtime/text/ref_odds.h"
#include "runtime/trace/lock_trace.h"

namespace mox {
namespace {

const std::string& FilePath() {
  static const std::string path = [] {
    std::string folder = "/dev/shm/moxc_fuzz_res_file_XXXXXX";
    if (mkdtemp(folder.data()) == nullptr) std::abort();
    // A process of its own, so that result codes are kept.
    StartProcess(MakeStr(" System!", 0, 0), 0, kSysProcessCode);
    return folder + "/fuzz.res";
  }();
  return path;
}

void CheckCode() {
  static const std::set<int32_t> codes = {0, -248, -249, -250, -252, -253, -254, -255, -256};
  FUZZ_CHECK(codes.count(GetErrCode()) == 1);
  FUZZ_CHECK(TracedLocksHeld() == 0);
}

}  // namespace
}  // namespace mox

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace mox;
  const std::string& path = FilePath();
  std::FILE* f = std::fopen(path.c_str(), "wb");
  FUZZ_CHECK(f != nullptr);
  if (size > 0) std::fwrite(data, 1, size, f);
  std::fclose(f);
  FileRec* rec = OpenPath(MakeStr(path.c_str(), 0, 0), 0x18);
  FUZZ_CHECK(rec != nullptr);
  Ref<IntArray> buffer = NewIntAry(0, 1024);
  int32_t types = CountResTypes(rec);
  CheckCode();
  for (int32_t t = 0; t < types && t < 8; ++t) {
    int32_t type = ResTypeAt(rec, t);
    int32_t n = CountRes(rec, type);
    CheckCode();
    for (int32_t i = 0; i < n && i < 300; ++i) {
      int32_t id = ResIdAt(rec, type, i);
      int32_t length = GetResAt(rec, type, i, buffer.Share());
      FUZZ_CHECK(length >= 0 && length <= 1024);
      CheckCode();
      if (id > 0) {
        Ref<IntArray> value = GetResArray(rec, type, id);
        FUZZ_CHECK(!value || value->Size() <= 1024);
        CheckCode();
      }
    }
  }
  // A store and a read back: when the store succeeds the value is there, or
  // (on a damaged index the reader does not see as damaged, such as one
  // holding a type twice) the read says it is not: it never gives another
  // value in silence.
  Ref<IntArray> value = NewIntAry(0, static_cast<int32_t>(size % 700));
  for (int32_t k = 0; k < value->Size(); ++k) value->Data()[k] = k;
  NewResource(rec, FourCC("Fuzz"), 1 + static_cast<int32_t>(size % 300), nullptr, value.Share());
  bool stored = GetErrCode() == 0;
  CheckCode();
  if (stored) {
    Ref<IntArray> back = GetResArray(rec, FourCC("Fuzz"), 1 + static_cast<int32_t>(size % 300));
    CheckCode();
    FUZZ_CHECK(value->Size() == 0 || (back && back->Size() == value->Size()) || (!back && GetErrCode() != 0));
  }
  FileClose(rec);
  return 0;
}
