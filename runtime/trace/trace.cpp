// The checkpoint trace.
#include "runtime/trace/trace.h"

#include "runtime/format/log_time.h"
#include "runtime/text/pstr_buf.h"
#include "runtime/text/pstr_cat.h"
#include "runtime/text/str_concat.h"

namespace mox {
namespace {
constexpr int32_t kThisModule = kModRuntime;

// The thread's own trace, freed when the thread ends.
struct OwnTrace {
  IntArray* trace = nullptr;
  ~OwnTrace();
};

using trace_detail::current_slot;
using trace_detail::kDepthMask;

constinit thread_local bool own_trace_gone = false;  // the thread is ending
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

// Appends the code's bytes from the high byte down to the first zero byte.
void AppCodeChars(int32_t code) {
  for (int32_t shift = 24; shift >= 0; shift -= 8) {
    int32_t c = static_cast<int32_t>(static_cast<uint32_t>(code) >> shift & 0xFF);
    if (c == 0) return;
    AppChar(PstrBuf(), c);
  }
}

}  // namespace

namespace trace_detail {

constinit thread_local IntArray** current_slot = nullptr;

int32_t PushOnNewTrace(TraceName name, Location location) {
  IntArray* trace = TraceForPush();
  return trace != nullptr ? PushOn(trace->Data(), name, location) : 0;
}

}  // namespace trace_detail

TraceName TraceName::Of(const char* name) {
  // The characters up to the NUL, at most eight, blank-padded, in one word.
  uint64_t chars = 0;
  int32_t n = 0;
  for (; n < 8 && name[n] != 0; ++n) chars = chars << 8 | static_cast<uint8_t>(name[n]);
  if (n == 0) {
    chars = 0x2020202020202020u;
  } else if (n < 8) {
    chars = chars << (8 * (8 - n)) | 0x2020202020202020u >> (8 * n);
  }
  return TraceName(static_cast<int32_t>(chars >> 32), n > 4 ? static_cast<int32_t>(chars) : 0);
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
