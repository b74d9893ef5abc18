// What the request handlers share: the window a request names.
#pragma once

#include "runtime/processes/event.h"
#include "runtime/objects/ref.h"
#include "runtime/text/strings.h"
#include "runtime/platform/window_list.h"
#include "window/requests/async_msg.h"

namespace mox {

// The live framework window of data2 with a native window, or null.
inline WindInfo* RequestWindow(const Event* record) { return FindDocWindow(WindowIdRef(record->data2)); }

// The object as a string, or null (anything else is dropped).
inline Ref<Str> AsString(Ref<ObjectHeader> object) {
  if (!object || object->Kind() != kKindString) return nullptr;
  return Ref<Str>::Adopt(static_cast<Str*>(object.Leak()));
}

// The object as a widget (of any widget class), or null.
inline Widgit* AsWidget(ObjectHeader* object) {
  if (IsNullRef(object) || object->Kind() < kKindBase) return nullptr;
  auto* base = static_cast<BaseObject*>(object);
  return IsA(base, &kWidgitBlock) ? static_cast<Widgit*>(base) : nullptr;
}

}  // namespace mox
