#include "runtime/trace.h"

#include "runtime/log_time.h"
#include "runtime/pstr_buf.h"
#include "runtime/pstr_cat.h"
#include "runtime/str_codes.h"
#include "runtime/str_concat.h"

namespace mox {
namespace {
constexpr int32_t kThisModule = kModRuntime;

constexpr uint32_t kDepthMask = 0xFFFFF;

// The thread's own trace, freed when the thread ends.
struct OwnTrace {
  IntArray* trace = nullptr;
  ~OwnTrace();
};

constinit thread_local IntArray** current_slot = nullptr;  // null: not bound yet
constinit thread_local bool own_trace_gone = false;        // the thread is ending
thread_local OwnTrace own_trace;

OwnTrace::~OwnTrace() {
  own_trace_gone = true;
  if (current_slot == &trace) current_slot = nullptr;
  if (trace != nullptr) ReleaseObj(trace, MOX_HERE);
}

IntArray** Slot() {
  if (current_slot == nullptr && !own_trace_gone) current_slot = &own_trace.trace;
  return current_slot;
}

// The trace in the current slot, made at the first push; null when there is
// none (the thread is ending, or memory ran out).
IntArray* TraceForPush() {
  IntArray** slot = Slot();
  if (slot == nullptr) return nullptr;
  if (*slot == nullptr) *slot = static_cast<IntArray*>(NewObj(kTraceWords, kKindWords, static_cast<uint32_t>(MOX_HERE)));
  return *slot;
}

IntArray* CurrentTrace() {
  IntArray** slot = Slot();
  return slot != nullptr ? *slot : nullptr;
}

// The count word after one more push: the greatest depth follows the depth;
// from 2048 on bit 31 marks the coarse form, which keeps the greatest depth
// div 1024 in bits 20-29.
uint32_t CountAfterPush(uint32_t count) {
  uint32_t x = count + 1;
  uint32_t depth = x & kDepthMask;
  if ((x & 0x80000000u) != 0) {
    uint32_t kept = (x >> 10) & 0xFFC00;
    uint32_t now = x & 0xFFC00;
    return 0x80000000u | (kept > now ? kept : now) << 10 | depth;
  }
  uint32_t greatest = x >> 20;
  return (greatest > depth ? greatest : depth) << 20 | depth;
}

// Appends the code's bytes from the high byte down to the first zero byte.
void AppCodeChars(int32_t code) {
  for (int32_t shift = 24; shift >= 0; shift -= 8) {
    int32_t c = static_cast<int32_t>(static_cast<uint32_t>(code) >> shift & 0xFF);
    if (c == 0) return;
    AppChar(PstrBuf(), c);
  }
}

}  // namespace

TraceName TraceName::Of(const char* name) {
  int32_t first = TextToCode(name);
  bool longer = name[0] != 0 && name[1] != 0 && name[2] != 0 && name[3] != 0 && name[4] != 0;
  return TraceName(first, longer ? TextToCode(name + 4) : 0);
}

int32_t PushTraceEntry(TraceName name, Location location) {
  IntArray* trace = TraceForPush();
  if (trace == nullptr) return 0;
  int32_t* w = trace->Data();
  auto count = CountAfterPush(static_cast<uint32_t>(w[0]));
  w[0] = static_cast<int32_t>(count);
  auto d = static_cast<int32_t>(count & kDepthMask);
  if (d <= kTraceEntries) {
    w[3 * d - 2] = name.first;
    w[3 * d - 1] = name.rest;
    w[3 * d] = location;
  }
  return d;
}

void PushTrace(const char* name, Location location) { PushTraceEntry(TraceName::Of(name), location); }

void PopTrace() {
  IntArray* trace = CurrentTrace();
  if (trace == nullptr) return;
  int32_t* w = trace->Data();
  if ((w[0] & kDepthMask) != 0) --w[0];
}

void StepTrace(int32_t depth, Location location) {
  IntArray* trace = CurrentTrace();
  if (trace == nullptr || depth <= 0) return;
  PopTraceTo(depth);
  if (depth <= kTraceEntries) trace->Data()[3 * depth] = location;
}

void PopTraceTo(int32_t depth) {
  IntArray* trace = CurrentTrace();
  if (trace == nullptr || depth < 0) return;
  int32_t* w = trace->Data();
  w[0] = static_cast<int32_t>((static_cast<uint32_t>(w[0]) & ~kDepthMask) | (static_cast<uint32_t>(depth) & kDepthMask));
}

int32_t MaxTraceDepth() {
  IntArray* trace = CurrentTrace();
  if (trace == nullptr) return 0;
  auto count = static_cast<uint32_t>(trace->Data()[0]);
  if ((count & 0x80000000u) == 0) return static_cast<int32_t>(count >> 20);
  // The coarse form is entered at 2048 with the kept step at 0; it is at
  // least 2 from then on.
  uint32_t step = (count >> 20) & 0x3FF;
  return static_cast<int32_t>((step > 2 ? step : 2) * 1024 - 1);
}

void AppLocation(Ref<IntArray> buf, Location location) {
  static constexpr char kModuleDigits[] = "0123456789ABCDEF";
  AppChar(buf.Share(), ' ');
  AppChar(buf.Share(), kModuleDigits[(location >> 16) & 15]);
  AppChar(buf.Share(), '+');
  AppNum(std::move(buf), location & 0xFFFF);
}

Ref<Str> TraceEntry(Ref<Str> prefix, Ref<IntArray> trace, int32_t d) {
  if (!trace || 3 * static_cast<int64_t>(d) >= trace->Size()) return nullptr;
  if (d <= 0) return StrCatText(0, std::move(prefix), "..");
  const int32_t* w = trace->Data();
  PstrClear(PstrBuf());
  AppCodeChars(w[3 * d - 2]);
  if (w[3 * d - 1] != 0) AppCodeChars(w[3 * d - 1]);
  AppLocation(PstrBuf(), w[3 * d]);
  return CatAroundPstr(std::move(prefix), nullptr);
}

Ref<Str> TraceLine(Ref<Str> prefix, int32_t n) {
  IntArray* trace = CurrentTrace();
  if (trace == nullptr) return nullptr;
  auto depth = static_cast<int32_t>(static_cast<uint32_t>(trace->Data()[0]) & kDepthMask);
  Ref<Str> line = TraceEntry(std::move(prefix), Ref<IntArray>::Retain(trace), depth - (n & 15));
  if (n < 0) line = StrCat(0, std::move(line), LogTimeStamp());
  return line;
}

IntArray** CurrentTraceSlot() { return Slot(); }

void BindTraceSlot(IntArray** slot) { current_slot = slot; }

}  // namespace mox
