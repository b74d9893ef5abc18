// Run-time objects.
#include "runtime/objects/object.h"

#include <cstdlib>

#include "runtime/objects/class_registry.h"
#include "runtime/objects/object_tracking.h"
#include "runtime/text/strings.h"

namespace mox {
namespace {

bool HoldsReferences(int32_t kind) { return kind == kKindStrArray || kind == kKindObjArray; }

// Bytes of a block of nwords data words: references are pointers.
size_t BlockBytes(int32_t kind, int32_t nwords) {
  if (HoldsReferences(kind)) return sizeof(RefArray) + sizeof(ObjectHeader*) * static_cast<size_t>(nwords);
  return sizeof(ObjectHeader) + sizeof(int32_t) * static_cast<size_t>(nwords);
}

}  // namespace

std::atomic<DebugObserver> debug_observer{nullptr};

ObjectHeader* NewObj(int32_t nwords, int32_t kind, uint32_t mark) {
  if (nwords < 0) return nullptr;
  void* block = std::calloc(1, BlockBytes(kind, nwords));
  if (block == nullptr) return nullptr;
  auto* obj = static_cast<ObjectHeader*>(block);
  obj->origin = mark != 0 ? mark : kMarkNone;
  obj->word1 = static_cast<uint32_t>(kind) << 16 | 1;
  obj->nwords = static_cast<uint32_t>(nwords);
  if (nwords > 65535 || TrackingControlWord() >= 0) Log_Str_Cash(obj, true);
  return obj;
}

// Steps: n = |nwords|; a non-negative keepkind (keep << 16 | kind) zeroes data
// words keep .. n-1, a negative one is the negated kind and zeroes nothing;
// word 1 becomes permanent (nwords < 0), count 1 (kind < 3), or keeps its
// count (class objects); word 2 = n. Word 0 is left alone. The data words of
// class objects (kind 4 and up) are typed fields set by their constructors,
// so only flat blocks are zeroed here.
int32_t InitObjHeader(ObjectHeader* block, int32_t nwords, int32_t keepkind) {
  if (IsNullRef(block) || nwords == 0) return 0;
  int32_t n = nwords < 0 ? -nwords : nwords;
  int32_t kind;
  if (keepkind >= 0) {
    kind = keepkind & 0xFFFF;
    int32_t keep = keepkind >> 16;
    if (kind < kKindBase && !HoldsReferences(kind)) {
      auto* words = static_cast<WordsObject*>(block)->Data();
      for (int32_t i = keep; i < n; ++i) words[i] = 0;
    } else if (HoldsReferences(kind)) {
      auto* slots = static_cast<RefArray*>(block)->Slots();
      for (int32_t i = keep; i < n; ++i) slots[i] = nullptr;
    }
  } else {
    kind = -keepkind;
  }
  uint32_t high = static_cast<uint32_t>(kind) << 16;
  if (nwords < 0) {
    block->word1 = high | 0xFF00;
  } else if (kind < 3) {
    block->word1 = high | 1;
  } else {
    block->word1 = high | (block->word1 & 0xFFFF);
  }
  block->nwords = static_cast<uint32_t>(n);
  return n;
}

ObjectHeader* ReleaseObj(ObjectHeader* obj, Location location) {
  if (IsNullRef(obj)) return nullptr;
  if (obj->IsPermanent()) return obj;
  DebugHook(obj);
  uint32_t count = obj->CountByte();
  // A release at count 0 would borrow from the flag and kind bytes (and free
  // twice): ignore it.
  if (count == 0) return obj;
  if (count > 1) {
    --obj->word1;
    return obj;
  }
  if (obj->word1 == 1) {  // a string at its last reference
    StrRefChange(static_cast<Str*>(obj), -1, location);
    return obj;
  }
  --obj->word1;
  if (obj->nwords > 65535 || (TrackingControlWord() & (1 << 12)) == 0) Log_Str_Cash(obj, false);
  int32_t kind = obj->Kind();
  if (kind > 3) {
    DeleteByKind(obj, location);
    return obj;
  }
  if (HoldsReferences(kind)) {
    auto* array = static_cast<RefArray*>(obj);
    ObjectHeader** slots = array->Slots();
    for (int32_t i = array->Size() - 1; i >= 0; --i) {
      if (slots[i] == nullptr) continue;
      if (kind == kKindStrArray) {
        StrRefChange(static_cast<Str*>(slots[i]), -1, location);
      } else {
        ReleaseObj(slots[i], location);
      }
    }
  }
  // The result is the argument's value, which callers may only test for null.
  auto value = reinterpret_cast<uintptr_t>(obj);
  std::free(obj);
  return reinterpret_cast<ObjectHeader*>(value);
}

int32_t RefCount(const ObjectHeader* obj) {
  if (IsNullRef(obj)) return 0;
  return static_cast<int16_t>(obj->word1 & 0xFFFF);
}

void NoOp(int32_t, int32_t, int32_t) {}

namespace {

constexpr int64_t kHeaderWords = sizeof(ObjectHeader) / sizeof(uint32_t);

// Raw words first .. first+count-1 cut to the block's own words (header and
// data), as its header gave them before any write.
struct RawRun {
  int64_t first;
  int64_t end;
};
RawRun ClipToBlock(const WordsObject* obj, int64_t first, int64_t count) {
  int64_t block_words = kHeaderWords + static_cast<int64_t>(obj->nwords);
  int64_t end = first + count;
  return {first < 0 ? 0 : first, end > block_words ? block_words : end};
}

// Data words from .. from+count-1 cut to the object's data words, as raw words.
RawRun ClipToData(const WordsObject* obj, int64_t from, int64_t count) {
  RawRun run = ClipToBlock(obj, kHeaderWords + from, count);
  if (run.first < kHeaderWords) run.first = kHeaderWords;
  return run;
}

}  // namespace

void ZeroWords(WordsObject* obj, int32_t from, int32_t n) {
  RawRun run = n > 0 ? ClipToData(obj, from, n) : ClipToBlock(obj, static_cast<int64_t>(from) + 1, n & 0x7fffffff);
  uint32_t* raw = obj->Raw();
  for (int64_t i = run.first; i < run.end; ++i) raw[i] = 0;
}

void FillWords(int32_t value, WordsObject* obj, int32_t n) {
  RawRun run = n > 0 ? ClipToData(obj, 0, n) : ClipToBlock(obj, 0, n & 0xffffff);
  if (run.end <= run.first) return;
  uint32_t* first = obj->Raw() + run.first;
  first[0] = static_cast<uint32_t>(value);
  CopyBytes(first, first + 1, 4 * (run.end - run.first - 1));
}

void CopyBytes(const void* src, void* dst, int64_t len) {
  // One byte at a time, forward: an overlapping forward copy replicates,
  // which memmove would not do.
  const uint8_t* s = static_cast<const uint8_t*>(src);
  uint8_t* d = static_cast<uint8_t*>(dst);
  for (int64_t i = 0; i < len; ++i) d[i] = s[i];
}

}  // namespace mox
