// Small helpers through which generated code reaches words.
#include "runtime/text/word_helpers.h"

#include "host/display/beep.h"

namespace mox {
namespace {

const char kEmptyText[4] = {0, 0, 0, 0};
host::Point shared_point;

}  // namespace

const char* StrChars(const WordsObject* obj) {
  // Data word 0 is the length, so the characters start one word later.
  return IsNullRef(obj) ? kEmptyText : reinterpret_cast<const char*>(obj->Data() + 1);
}

Ref<Str> CharStr(uint32_t mark, int32_t c) {
  char* chars = AllocStr(1, mark);
  if (chars == nullptr) return nullptr;
  chars[0] = static_cast<char>(c);
  return Ref<Str>::Adopt(StrOfChars(chars));
}

host::Point* UnpackPt(int32_t p) {
  // Each call overwrites the one shared point, so a pointer from an earlier call sees the new
  // values.
  shared_point.x = PtH(p);
  shared_point.y = PtV(p);
  return &shared_point;
}

// PackPt takes the vertical half first, hence y before x.
int32_t RepackPt() { return PackPt(shared_point.y, shared_point.x); }

void Beep() { host::Beep(); }

}  // namespace mox
