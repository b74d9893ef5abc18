// The checkpoint trace: every function brackets its steps with a checkpoint
// carrying its own name and the location of the statement, so the trace holds,
// from the bottom up, the statement each active function stands at. A failure
// report reads it. Functions use the Checkpoints guard (checkpoints.h) rather
// than calling PushTrace and PopTrace themselves.
//
// The trace is a kind-1 object of 999 data words, made at the first push:
//   word 0          the count word: bits 0-19 the depth; bits 20-30 the
//                   greatest depth while it stays below 2048, after that bit 31
//                   set and bits 20-29 the greatest depth div 1024
//   words 3d-2, 3d-1  entry d (1..332): the name's first four characters as a
//                   code (blank-padded) and characters 5 to 8 (0 for a name of
//                   at most four)
//   word 3d         the location of the statement
// Deeper pushes are counted in the depth but not recorded; the depth stops
// at 2^20 - 1, so no push ever writes outside the entries.
//
// Each thread writes its checkpoints into the trace held in its current trace
// slot, without a lock. A thread starts with a slot of its own (its trace is
// freed when the thread ends); the process layer points the slot into the
// process record when it binds a thread to a process.
#pragma once

#include <cstddef>
#include <cstdint>

#include "runtime/objects/location.h"
#include "runtime/objects/ref.h"
#include "runtime/text/strings.h"

namespace mox {

constexpr int32_t kTraceWords = 999;
constexpr int32_t kTraceEntries = 332;  // 3 * 332 < 999

// A function name packed as the trace keeps it.
struct TraceName {
  int32_t first;  // characters 1-4, blank-padded
  int32_t rest;   // characters 5-8, blank-padded; 0 for a name of at most four

  template <size_t N>
  consteval TraceName(const char (&name)[N])  // NOLINT: implicit from a literal
      : first(Pack(name, 0, N - 1)), rest(N - 1 > 4 ? Pack(name, 4, N - 1) : 0) {}
  // The same packing at run time, for a NUL-terminated name.
  static TraceName Of(const char* name);

 private:
  constexpr TraceName(int32_t f, int32_t r) : first(f), rest(r) {}
  static constexpr int32_t Pack(const char* name, size_t from, size_t length) {
    uint32_t code = 0;
    for (size_t i = from; i < from + 4; ++i) code = code << 8 | (i < length ? static_cast<uint8_t>(name[i]) : 0x20u);
    return static_cast<int32_t>(code);
  }
};

// Pushes a checkpoint of the named function at the statement's location. A
// literal name is packed when the program is compiled; a name known only at
// run time goes in as TraceName::Of(name).
inline void PushTrace(TraceName name, Location location);

// Drops the top checkpoint (its words stay as they are).
inline void PopTrace();

// The greatest depth this trace reached: exact below 2048; from 2048 on the
// count word keeps it by steps of 1024 and this reads one less than the step
// reached (2048 .. 3071 reads 2047, 3072 .. 4095 reads 3071); 0 without a
// trace.
int32_t MaxTraceDepth();

// prefix + the printed entry d of the trace: its name, then " module+line".
// Consumes prefix and trace. Null when the trace is null or entry d lies past
// its words; prefix + ".." for d <= 0.
Ref<Str> TraceEntry(Ref<Str> prefix, Ref<IntArray> trace, int32_t d);

// TraceEntry of the current trace, n & 15 entries below the top; a negative n
// adds the log time stamp. Consumes prefix; null without a trace.
Ref<Str> TraceLine(Ref<Str> prefix, int32_t n);

// Appends the print form of a location: a blank, the module (1..9, A..F), a
// plus sign and the decimal line (" 1+481", " A+5").
void AppLocation(Ref<IntArray> buf, Location location);

// The guard's side of the trace (see checkpoints.h), inline below.
// Pushes and returns the new depth; 0 when there is no trace to push on.
inline int32_t PushTraceEntry(TraceName name, Location location);
// The function whose entry is at depth goes on at location: the depth comes
// back to it (entries an exception left above are dropped) and the entry's
// location is rewritten.
inline void StepTrace(int32_t depth, Location location);
// Sets the depth (the greatest depth stays).
inline void PopTraceTo(int32_t depth);

// The current trace slot and the trace in it (null before the first push).
IntArray** CurrentTraceSlot();
// Points this thread's checkpoints at a slot of a process record; null gives
// the thread its own slot back.
void BindTraceSlot(IntArray** slot);

namespace trace_detail {

constexpr uint32_t kDepthMask = 0xFFFFF;

// This thread's current slot; null until the first push binds the thread's
// own.
extern constinit thread_local IntArray** current_slot;

// The first push on a thread, or on a slot without a trace yet.
int32_t PushOnNewTrace(TraceName name, Location location);

// The count word after one more push: the greatest depth follows the depth;
// from 2048 on bit 31 marks the coarse form, which keeps the greatest depth
// div 1024 in bits 20-29.
inline uint32_t CountAfterPush(uint32_t count) {
  if ((count & kDepthMask) == kDepthMask) return count;  // the depth stops at its limit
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

// The trace's data words, or null without a trace.
inline int32_t* TraceWords() {
  IntArray** slot = current_slot;
  if (slot == nullptr || *slot == nullptr) return nullptr;
  return (*slot)->Data();
}

inline int32_t PushOn(int32_t* w, TraceName name, Location location) {
  uint32_t count = CountAfterPush(static_cast<uint32_t>(w[0]));
  w[0] = static_cast<int32_t>(count);
  auto d = static_cast<int32_t>(count & kDepthMask);
  if (d >= 1 && d <= kTraceEntries) {
    w[3 * d - 2] = name.first;
    w[3 * d - 1] = name.rest;
    w[3 * d] = location;
  }
  return d;
}

}  // namespace trace_detail

inline int32_t PushTraceEntry(TraceName name, Location location) {
  int32_t* w = trace_detail::TraceWords();
  if (w == nullptr) return trace_detail::PushOnNewTrace(name, location);
  return trace_detail::PushOn(w, name, location);
}

inline void PushTrace(TraceName name, Location location) { PushTraceEntry(name, location); }

inline void PopTrace() {
  int32_t* w = trace_detail::TraceWords();
  if (w != nullptr && (w[0] & trace_detail::kDepthMask) != 0) --w[0];
}

inline void PopTraceTo(int32_t depth) {
  int32_t* w = trace_detail::TraceWords();
  if (w == nullptr || depth < 0) return;
  auto count = static_cast<uint32_t>(w[0]);
  w[0] = static_cast<int32_t>((count & ~trace_detail::kDepthMask) | (static_cast<uint32_t>(depth) & trace_detail::kDepthMask));
}

inline void StepTrace(int32_t depth, Location location) {
  int32_t* w = trace_detail::TraceWords();
  if (w == nullptr || depth <= 0) return;
  auto count = static_cast<uint32_t>(w[0]);
  w[0] = static_cast<int32_t>((count & ~trace_detail::kDepthMask) | (static_cast<uint32_t>(depth) & trace_detail::kDepthMask));
  if (depth <= kTraceEntries) w[3 * depth] = location;
}

}  // namespace mox
