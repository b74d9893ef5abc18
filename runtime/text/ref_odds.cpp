// Reference odds of generated code.
#include "runtime/text/ref_odds.h"

namespace mox {
namespace {
constexpr int32_t kThisModule = kModRuntime;
}

void RetainRelease(ObjectHeader* a, ObjectHeader** b) {
  RetainObj(a);
  if (b != nullptr) ReleaseObj(*b, MOX_HERE);
}

void StrRefAssign(Str* a, Str** b) {
  StrRefChange(a, 1, MOX_HERE);
  if (b != nullptr) StrRefChange(*b, -1, MOX_HERE);
}

Ref<Str> StrRefTake(Str* s) {
  if (IsNullRef(s) || s->Kind() != kKindString) return nullptr;
  StrRefChange(s, 1, MOX_HERE);
  return Ref<Str>::Adopt(s);
}

void ReleaseTwice(ObjectHeader* obj) {
  if (IsNullRef(obj)) return;
  // A caller that held only one reference must not have the object released
  // again after it was freed.
  bool survives = obj->Kind() >= kKindBase || obj->IsPermanent() || obj->CountByte() >= 2;
  ReleaseObj(obj, MOX_HERE);
  if (survives) ReleaseObj(obj, MOX_HERE);
}

int32_t RefCountOf(Ref<ObjectHeader> obj) {
  if (!obj) return 0;
  if ((reinterpret_cast<uintptr_t>(obj.get()) & 1) != 0) {
    (void)obj.Leak();  // not an object: nothing to release
    return 0;
  }
  return static_cast<int32_t>(obj->word1 & 0xFFFF);
}

Ref<IntArray> NewIntAry(uint32_t, int32_t n) {
  return Ref<IntArray>::Adopt(static_cast<IntArray*>(NewObj(n, kKindWords, 0)));
}

}  // namespace mox
