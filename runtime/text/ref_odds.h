// Reference odds of generated code: the reference-assignment steps, pass-
// through routines, and small routines that answer 0 or do nothing.
#pragma once

#include <cstdint>

#include "runtime/objects/object.h"
#include "runtime/objects/ref.h"
#include "runtime/text/strings.h"
#include "runtime/text/word_helpers.h"

namespace mox {

// The step of a reference assignment b = a: one more reference to a (when not
// null), then *b released (when b is not null). The caller stores a in *b.
void RetainRelease(ObjectHeader* a, ObjectHeader** b);

// The same through the string counts (StrRefChange +1 and -1).
void StrRefAssign(Str* a, Str** b);

// The string with one more reference; null for null or a non-string.
Ref<Str> StrRefTake(Str* s);

inline Ref<ObjectHeader> PassRef(Ref<ObjectHeader> ref) { return ref; }
inline ObjectHeader* PassObj(ObjectHeader* obj) { return obj; }
inline int32_t PassInt(int32_t n) { return n; }

// Drops two references the caller holds (only one when that one was the
// last: a freed object is never released again).
void ReleaseTwice(ObjectHeader* obj);

// The low 16 bits of the header count word; 0 for null or an odd address.
// Consumes the reference.
int32_t RefCountOf(Ref<ObjectHeader> obj);

// A new zero-filled int array of n data words; null when n is negative or
// memory runs out. The mark has no effect.
Ref<IntArray> NewIntAry(uint32_t mark, int32_t n);

// The string's length; 0 for null.
inline int32_t StrLenOrZero(const Str* s) { return StrLength(s); }

inline int32_t NullHook(const ObjectHeader*) { return 0; }
inline int32_t ZeroFn() { return 0; }
inline int32_t ZeroFn2() { return 0; }
inline void NopFn() {}
inline void NopFn2() {}

}  // namespace mox
