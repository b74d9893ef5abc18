// The resource cache: 256 slots of {stamp, value, type, key}, a clock that
// grows by 1024 per lookup, least-recently-used replacement by stamp.
#include "runtime/resources/res_cache.h"

#include <algorithm>
#include <atomic>
#include <climits>

#include "runtime/files/debug_log_hook.h"
#include "runtime/format/log_line.h"
#include "runtime/format/log_text.h"
#include "runtime/objects/int32.h"
#include "runtime/processes/process_list.h"
#include "runtime/resources/res_blocks.h"
#include "runtime/resources/res_file.h"
#include "runtime/text/ref_odds.h"
#include "runtime/text/str_codes.h"

namespace mox {
namespace {

constexpr int32_t kStep = 1024;
constexpr int32_t kLowered = 0x3FFFFC00;
constexpr int32_t kMultiPart = static_cast<int32_t>(0x80000000u);

struct CacheSlot {
  int32_t stamp;
  IntArray* value;  // owns one reference, or null
  int32_t type;
  int32_t key;
};

// Guarded by " ResFiLok"; the dead flag is read without it.
CacheSlot slots[kResCacheSlots];
int32_t clock_word = 0;
bool cache_log = false;
std::atomic<bool> dead{false};

void NoFailHook(int32_t, int32_t) {}
std::atomic<CacheFailFn> fail_hook{&NoFailHook};

int32_t Offset(int32_t slot) { return 4 * slot; }

// Gives back the cache's reference of a slot's value.
void ReleaseValue(IntArray*& value) {
  Ref<IntArray> gone = Ref<IntArray>::Adopt(value);
  value = nullptr;
}

// Releases the slot's value and marks it free.
void FreeSlot(int32_t slot) {
  ReleaseValue(slots[slot].value);
  slots[slot] = {kStep + Offset(slot), nullptr, 0, 0};
}

int32_t KeySerial(int32_t key) { return static_cast<int32_t>(static_cast<uint32_t>(key) >> 16); }

// Drops the slots that `drops` picks, logging each with the prefix; a free
// slot gets the stamp of a freed one.
template <class Pick>
void DropSlots(Pick drops, const char* prefix) {
  for (int32_t s = 0; s < kResCacheSlots; ++s) {
    if (slots[s].value == nullptr) {
      slots[s].stamp = kStep + Offset(s);
    } else if (drops(slots[s])) {
      if (cache_log) Log_Cache_Ln(prefix, Offset(s));
      FreeSlot(s);
    }
  }
}

// Drops the slots of the file whose serial is the high half of `key`.
void DropFileSlots(int32_t key) {
  int32_t serial = KeySerial(key);
  DropSlots([serial](const CacheSlot& slot) { return KeySerial(slot.key) == serial; }, " -- CachInv8 * ");
}

// The cache stops for good: logged, and the application is told.
void Die(int32_t base) {
  if (DebugLogOpen()) {
    LogLine("%% CaGetRes ").Text(CodeToStr(CurrentProcessCode())).Text(" ").Int(base / kStep).Text(" != ")
        .Int(clock_word / kStep).Write();
  }
  fail_hook.load()(clock_word / kStep, base / kStep);
  dead.store(true);
}

void LogGetX(int32_t got, int32_t size, int32_t type, int32_t id) {
  if (!DebugLogOpen()) return;
  LogLine("?? ---- CachGetX ").Int(got).Text("/").Int(size).Text(" ").Int(type).Text(" ").Int(id).Write();
}

// Reads the value n of the type into a new array, the lock held (as
// Get_Resource with keep-lock leaves it). Null when the value is absent or
// empty (the lock is then free) or the read failed.
Ref<IntArray> ReadValue(FileRec* file, int32_t type, int32_t n, uint32_t mark, int32_t id) {
  int32_t size = Get_Resource(file, type, n, nullptr, 0, 0, true);
  if (size == 0) return nullptr;
  Ref<IntArray> value = NewIntAry(mark, size);
  if (!value) {
    ResUnlock(file, kErrCacheRead, 'a');
    return nullptr;
  }
  int32_t got = Get_Resource(file, type, n, value.Share(), 0, size, true);
  if (got == size) return value;
  if (got == 0) {
    LogFilErr(file, kErrCacheRead, 'c');
  } else {
    ResUnlock(file, kErrCacheRead, 'b');
  }
  LogGetX(got, size, type, id);
  return nullptr;
}

// Joins the parts of a multi-part value whose head word is first part id <<
// 16 | total words. Null (the lock then free) when a part is absent or empty.
Ref<IntArray> JoinParts(FileRec* file, int32_t type, int32_t head, uint32_t mark) {
  int32_t first = head >> 16;
  int32_t total = head & 0xFFFF;
  Ref<IntArray> joined = NewIntAry(mark, total);
  if (!joined) {
    ResUnlock(file, kErrCacheRead, 'a');
    return nullptr;
  }
  for (int32_t offset = 0, part = first; offset < total - 1; ++part) {
    int32_t n = Get_Resource(file, type, part, joined.Share(), offset, total - offset, true);
    if (n == 0) return nullptr;
    offset += n;
  }
  return joined;
}

// The end of a miss: a clock moved by someone else kills the cache.
void EndMiss(int32_t base) {
  if (clock_word != base) Die(base);
  ResRelease(6);
}

}  // namespace

Ref<IntArray> Cache_GetRes(FileRec* file, int32_t type, int32_t id, uint32_t mark) {
  bool multi = (id & kMultiPart) != 0 && (id & 0x7FFFFFFF) < 0x8000;
  if (!multi) {
    if (id < 0) return nullptr;
    id &= 0xFFFF;
    if (id == 0) return nullptr;
  }
  if (dead.load()) return nullptr;
  int32_t key = file != nullptr ? WrapAdd(ShiftLeft(file->serial, 16), id & 0xFFFF) : 0;
  ResLock(6);
  if (clock_word == 0) clock_word = kStep;
  int32_t base = WrapAdd(clock_word, kStep);
  if (base < 0) {
    for (CacheSlot& slot : slots) {
      if (slot.stamp > 0x3FFFFFFF) slot.stamp = WrapSub(slot.stamp, kLowered);
    }
    base = WrapSub(base, kLowered);
  }
  clock_word = base;
  int32_t victim = -1;
  int32_t least = INT_MAX;
  for (int32_t s = 0; s < kResCacheSlots; ++s) {
    CacheSlot& slot = slots[s];
    if (slot.stamp == 0) {
      victim = s;
      break;
    }
    least = std::min(least, slot.stamp);
    bool match = slot.type == type && slot.value != nullptr &&
                 (key != 0 ? slot.key == key : (slot.key & 0xFFFF) == (id & 0xFFFF));
    if (!match) continue;
    slot.stamp = base + Offset(s);
    Ref<IntArray> value = Ref<IntArray>::Retain(slot.value);
    if (value->Size() == 0 && DebugLogOpen()) {
      LogLine("?? ---- CacheDead ").Int(type).Text(" ").Int(id).Write();
    }
    if (cache_log) Log_Cache_Ln(" -- CachGetG ", Offset(s));
    ResRelease(6);
    return value;
  }
  if (file == nullptr) {
    EndMiss(base);
    return nullptr;
  }
  if (victim < 0) victim = (least & 1020) / 4;
  int32_t n = multi ? ((id & 0xFFFF) != 0 ? id & 0xFFFF : 1) : id;
  Ref<IntArray> value = ReadValue(file, type, n, mark, id);
  if (!value) return nullptr;
  if (multi && (value->Size() == 1 || (value->Size() == 2 && value->Data()[0] == -2))) {
    int32_t head = value->Data()[value->Size() - 1];
    if ((head & 0xFFFF) == 0 || (head >> 16) < 1) {
      EndMiss(base);
      return nullptr;
    }
    value = JoinParts(file, type, head, mark);
    if (!value) return nullptr;
  }
  if (cache_log && slots[victim].value != nullptr) Log_Cache_Ln(" -- CachGetR ", Offset(victim));
  ReleaseValue(slots[victim].value);
  slots[victim] = {base + Offset(victim), value.Share().Leak(), type, key};
  if (cache_log) Log_Cache_Ln(" -- CachGetN ", Offset(victim));
  EndMiss(base);
  return value;
}

void CacheInvalid8(const FileRec* file, int32_t type, int32_t id, Ref<WordsObject> object) {
  if (clock_word == 0) return;
  if (type == 0) {
    DropFileSlots(ShiftLeft(file->serial, 16));
    return;
  }
  const WordsObject* keep = object.get();
  DropSlots(
      [&](const CacheSlot& slot) {
        return slot.type == type && (slot.key & 0xFFFF) == (id & 0xFFFF) && slot.value != keep;
      },
      " -- CachInv8 = ");
}

void UncacheResFile(int32_t serial_key) {
  ResLock(5);
  if (clock_word != 0) DropFileSlots(serial_key);
  ResRelease(5);
}

void Debug_Res_Cache(int32_t flag) {
  ResLock(8);
  if (clock_word != 0 && flag != 0) {
    for (int32_t s = 0; s < kResCacheSlots; ++s) {
      if (cache_log && slots[s].value != nullptr) Log_Cache_Ln(" -- CachZap ", Offset(s));
      FreeSlot(s);
    }
  } else if (clock_word != 0 && DebugLogOpen()) {
    cache_log = true;
    LogLine("% ResCache ").Int(clock_word).Write();
    for (int32_t s = 0; s < kResCacheSlots; ++s) {
      if (slots[s].value != nullptr) Log_Cache_Ln(" -- CachDbg ", Offset(s));
    }
  }
  ResRelease(8);
}

void DebugResCache(int32_t flag) { Debug_Res_Cache(flag); }

void Log_Cache_Ln(const char* prefix, int32_t slot_offset) {
  if (!DebugLogOpen()) return;
  const CacheSlot& slot = slots[(slot_offset / 4) & (kResCacheSlots - 1)];
  LogLine line(prefix);
  line.Text("(").Text(CodeToStr(CurrentProcessCode())).Text(") ").Int(slot_offset / 4).Text(": +");
  line.Int(slot.stamp / kStep).Text(" ").Int(slot.type).Text(" ").Int(slot.key);
  if (slot.value == nullptr) {
    line.Text(" 00").Write();
    return;
  }
  auto identity = static_cast<int32_t>(reinterpret_cast<uintptr_t>(slot.value));
  line.Text(AppHexN(MakeStr(" ", 0, 0), identity, 8, MakeStr("+", 0, 0))).Int(static_cast<int32_t>(slot.value->word1));
  line.Text(":");
  for (int32_t k = 0; k < slot.value->Size() && k < 5; ++k) line.Text(" ").Int(slot.value->Data()[k]);
  line.Write();
}

bool ResCacheDead() { return dead.load(); }

void MarkResCacheDead() {
  ResLock(6);
  Die(clock_word);
  ResRelease(6);
}

void ResetResCache() {
  ResLock(8);
  for (int32_t s = 0; s < kResCacheSlots; ++s) {
    ReleaseValue(slots[s].value);
    slots[s] = {0, nullptr, 0, 0};
  }
  clock_word = 0;
  cache_log = false;
  dead.store(false);
  ResRelease(8);
}

void InstallCacheFailHook(CacheFailFn hook) { fail_hook.store(hook != nullptr ? hook : &NoFailHook); }

}  // namespace mox
