// The image: one global int array that generated code addresses by index.
#include "grammar_lib/tables/image_array.h"

#include "grammar_lib/channels/debug_channel.h"
#include "grammar_lib/compile/trace_controls.h"
#include "runtime/objects/int32.h"
#include "runtime/objects/ref.h"

namespace mox {
namespace {

Ref<IntArray> image;
// Kept in step with image: 0 whenever there is none, so the range tests also hold then.
int32_t size = 0;

}  // namespace

bool fnnewimage(int32_t n) {
  // The old image goes before the new one is requested, so a failed request leaves no image at
  // all.
  image.Reset();
  size = 0;
  bool ok = true;
  if (n > 0) {
    image = Ref<IntArray>::Adopt(static_cast<IntArray*>(NewObj(n, kKindWords, 0)));
    if (image) {
      size = n;
    } else {
      ok = false;
      UseDefaultTrace();
      // Marks the failure in the trace line below, which shows the requested count negated.
      n = WrapNeg(n);
    }
  }
  if (Debugging > 0) {
    sWriteText("*newimage=");
    ShoInt(n);
    sWriteLn();
  }
  return ok;
}

bool fnputat(int32_t i, int32_t v) {
  if (!image) {
    UseDefaultTrace();
    sWriteText("*putat@");
    sWriteI(i);
    sWriteLn();
    return false;
  }
  // An index out of range fails silently; only a missing image is traced.
  if (i < 0 || i >= size) return false;
  image->Data()[i] = v;
  return true;
}

bool fngetat(int32_t i, __int__* box) {
  if (!image || IsNullRef(box) || i < 0 || i >= size) return false;
  PutBox(box, image->Data()[i]);
  return true;
}

int32_t ImageSize() { return size; }

void ResetImage() {
  image.Reset();
  size = 0;
}

}  // namespace mox
