/*
 * Puts object headers on two static pixel buffers so they can be handed out as IntArray pointers;
 * InitIconBuffers must run before they are used as objects.
 */
#include "runtime/platform/icon_buffers.h"

namespace mox {
namespace {

struct IconBuffer {
  IntArray header;
  int32_t words[kIconBufferWords];
};

IconBuffer empty_icon;
IconBuffer full_icon;

}  // namespace

void InitIconBuffers() {
  InitObjHeader(&empty_icon.header, -kIconBufferWords, kKindWords);
  InitObjHeader(&full_icon.header, -kIconBufferWords, kKindWords);
}

IntArray* EmptyTrashIcon() { return &empty_icon.header; }

IntArray* FullTrashIcon() { return &full_icon.header; }

}  // namespace mox
