// The tracked-object table.
#include "runtime/objects/object_tracking.h"

#include <algorithm>
#include <atomic>
#include <string>

#include "runtime/format/log_line.h"
#include "runtime/processes/named_locks.h"

namespace mox {
namespace {

std::atomic<int32_t> control_word{-1};
ObjectHeader* slots[kTrackSlots];  // under " StrnLok"

constexpr int32_t kNeverRecord = 1 << 12;
constexpr uint32_t kMonitorBits = 0xF0000000u;  // not collecting, and bit 28: add nothing
constexpr int32_t kShownChars = 44;

// What the monitor shows of one tracked object, copied under the lock; the
// log line is built outside it, since freeing its strings takes the lock.
struct Seen {
  uint32_t w0, w1, w2;
  int32_t words[4];
  int32_t nwords_shown;  // data words of a word object, at most 4
  std::string text;      // a string's first 45 characters
  int32_t length;        // a string's length
};

bool Damaged(const ObjectHeader* obj) { return (obj->nwords & 0xFF000000u) != 0; }
bool IsString(uint32_t w1) { return (w1 & 0xFFFF0000u) == 0; }

void Copy(const ObjectHeader* obj, Seen* seen) {
  seen->w0 = obj->origin;
  seen->w1 = obj->word1;
  seen->w2 = obj->nwords;
  seen->nwords_shown = 0;
  seen->length = 0;
  seen->text.clear();
  if (Damaged(obj)) return;  // its contents are not read
  if (!IsString(obj->word1)) {
    if (obj->Kind() != kKindWords) return;  // references and class fields are no words to show
    seen->nwords_shown = static_cast<int32_t>(std::min<uint32_t>(4, obj->nwords));
    const int32_t* data = static_cast<const WordsObject*>(obj)->Data();
    std::copy(data, data + seen->nwords_shown, seen->words);
    return;
  }
  const auto* s = static_cast<const Str*>(obj);
  seen->length = std::max(0, s->Length());
  seen->text.assign(s->Chars(), static_cast<size_t>(std::min(seen->length, kShownChars + 1)));
}

// The object as the monitor line shows it.
Ref<Str> Shown(const Seen& seen) {
  if (!IsString(seen.w1) || (seen.w2 & 0xFF000000u) != 0) {
    if ((seen.w2 & 0xFF000000u) != 0) return LogLine(" (BadP) ").Take();
    LogLine line(" ###");
    for (int32_t i = 0; i < seen.nwords_shown; ++i) line.Text(" ").Int(seen.words[i]);
    return line.Text(" ..").Take();
  }
  std::string text = " \"";
  text.append(seen.text, 0, static_cast<size_t>(std::min(seen.length, kShownChars)));
  std::replace(text.begin(), text.end(), '\n', '\\');
  text += seen.length <= kShownChars ? "\"" : "..";
  return LogLine(text.c_str()).Take();
}

// The object in the slot, if any, copied; turning off clears the slot, and so
// does a damaged word count.
bool TakeSlot(int32_t slot, bool clear, Seen* seen) {
  LockGuard lock(NamedLock::kStrnLok);
  ObjectHeader* obj = slots[slot];
  if (obj == nullptr) return false;
  Copy(obj, seen);
  if (clear || Damaged(obj)) slots[slot] = nullptr;
  return true;
}

}  // namespace

int32_t TrackingControlWord() { return control_word.load(std::memory_order_relaxed); }

void SetTrackingControlWord(int32_t word) { control_word.store(word, std::memory_order_relaxed); }

void Log_Str_Cash(ObjectHeader* obj, bool add) {
  int32_t control = TrackingControlWord();
  if ((control & (1 << 12)) != 0) return;
  if (add && control < 0 && (obj->word1 == 1 || (control & (1 << 28)) != 0)) return;
  LockGuard lock(NamedLock::kStrnLok);
  control = TrackingControlWord();
  // Nine bits may count up to 511: the table has no more than its slots.
  int32_t used = std::min(control & 0x1FF, kTrackSlots);
  int32_t empty = -1;
  for (int32_t i = used - 1; i >= 0; --i) {
    if (slots[i] == obj) {
      if (!add) slots[i] = nullptr;
      return;
    }
    if (slots[i] == nullptr) empty = i;
  }
  if (!add) return;
  if (empty >= 0) {
    slots[empty] = obj;
  } else if (used < kTrackSlots) {
    slots[used] = obj;
    SetTrackingControlWord((control & ~0x1FF) | (used + 1));
  }
}

ObjectHeader* TrackedObject(int32_t slot) {
  if (slot < 0 || slot >= kTrackSlots) return nullptr;
  LockGuard lock(NamedLock::kStrnLok);
  return slots[slot];
}

// The control word changes under " StrnLok", as Log_Str_Cash changes it.
void Monitor_Strings(int32_t on) {
  int32_t old;
  {
    LockGuard lock(NamedLock::kStrnLok);
    old = TrackingControlWord();
    SetTrackingControlWord(static_cast<int32_t>(static_cast<uint32_t>(old) | kMonitorBits));
  }
  int32_t count = old < 0 && (old & kNeverRecord) == 0 ? old & 0x1FF : old;
  if (on != 0) {
    if (count < 0) {
      LockGuard lock(NamedLock::kStrnLok);
      std::fill(std::begin(slots), std::end(slots), nullptr);
      SetTrackingControlWord(static_cast<int32_t>(kMonitorBits));
    }
    LogLine("String Cache on.. ").Int(count).Write();
  } else {
    if (count < 0) return;
    {
      LockGuard lock(NamedLock::kStrnLok);
      SetTrackingControlWord(-1);
    }
    LogLine("String Cache off.. ").Int(count).Write();
  }
  // The count may hold flag bits: the table has no more than its slots.
  for (int32_t slot = std::min(count, kTrackSlots) - 1; slot >= 0; --slot) {
    Seen seen;
    if (!TakeSlot(slot, on == 0, &seen)) continue;
    LogLine("--- Cached: ")
        .Int(slot)
        .Text(" ")
        .Int(static_cast<int32_t>(seen.w1))
        .Text(" (")
        .Int(static_cast<int32_t>(seen.w0))
        .Text(") +")
        .Int(static_cast<int32_t>(seen.w2))
        .Text(Shown(seen))
        .Write();
  }
  LogLine("..").Write();
  LockGuard lock(NamedLock::kStrnLok);
  auto now = static_cast<uint32_t>(TrackingControlWord());
  if (now >= kMonitorBits && now <= 0xF0FFFFFFu) SetTrackingControlWord(static_cast<int32_t>(now & 0x1FF));
}

}  // namespace mox
