// The text sorter.
#include "runtime/text/text_sort.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <new>

#include "runtime/text/compare_bytes.h"
#include "runtime/files/debug_log.h"
#include "runtime/format/form_int.h"
#include "runtime/objects/int32.h"
#include "runtime/text/str_access.h"
#include "runtime/text/str_concat.h"
#include "runtime/hooks/window_hooks.h"
#include "runtime/text/word_helpers.h"

namespace mox {
namespace {

constexpr int32_t kQuietBit = 3;  // system flag bit 3 quiets the sorter's log
constexpr int32_t kLoggedSorts = 8;
constexpr int32_t kMostSmallSorts = 22;
constexpr int32_t kBigClass = 9;

// Consecutive small sorts (size class 0), to keep a run of them out of the log.
std::atomic<int32_t> sort_log_count{0};

// A work array of item offsets holding runs that end with -1. Runs are
// written alternately from the low end upward and from the high end downward,
// each end starting inside a -1 sentinel. Sized so that the ends never meet:
// every run but the last holds two items or more.
class RunArray {
 public:
  explicit RunArray(int32_t size) : size_(size), words_(new (std::nothrow) int32_t[static_cast<size_t>(size)]) {}
  bool ok() const { return words_ != nullptr; }
  int32_t size() const { return size_; }

  void Reset() {
    words_[0] = -1;
    words_[size_ - 1] = -1;
    low_ = 1;
    high_ = size_ - 2;
    at_low_ = true;
    runs_ = 0;
  }
  void Put(int32_t item) {
    if (at_low_) {
      words_[low_++] = item;
    } else {
      words_[high_--] = item;
    }
  }
  void EndRun() {
    Put(-1);
    at_low_ = !at_low_;
    ++runs_;
  }
  int32_t runs() const { return runs_; }
  int32_t FreeWords() const { return high_ - low_ + 1; }

  // Readers of the runs written since Reset: from the low end upward and from
  // the high end downward.
  int32_t LowAt(int32_t i) const { return words_[1 + i]; }
  int32_t HighAt(int32_t i) const { return words_[size_ - 2 - i]; }
  int32_t LowWritten() const { return low_ - 1; }

  // The item list before the first pass: m offsets between -1 ends.
  int32_t* List(int32_t m) {
    words_[0] = -1;
    words_[m + 1] = -1;
    return words_.get() + 1;
  }

 private:
  int32_t size_;
  std::unique_ptr<int32_t[]> words_;
  int32_t low_ = 1;
  int32_t high_ = 0;
  bool at_low_ = true;
  int32_t runs_ = 0;
};

struct Items {
  const uint8_t* text;
  int32_t end;  // items lie in text[0, end): the last one ends there
  uint8_t sep;

  // 1 when the item at b sorts before the item at a.
  int32_t Greater(int32_t a, int32_t b) const { return RunGreaterNoCase(text + a, end - a, text + b, end - b, sep); }
  // Items are read in run order, far apart in the text: the next one of a
  // run is fetched while the current one is compared. -1 ends a run.
  void Prefetch(int32_t at) const {
    if (at >= 0) __builtin_prefetch(text + at);
  }
  int32_t Length(int32_t at) const {
    const void* stop = std::memchr(text + at, sep, static_cast<size_t>(end - at));
    return static_cast<int32_t>((stop != nullptr ? static_cast<const uint8_t*>(stop) : text + end) - text) - at;
  }
};

// First pass: natural runs of the item list (read backwards with reverse),
// each at least two items long but for the last.
void FormRuns(const Items& items, const int32_t* list, int32_t m, bool reverse, RunArray* out) {
  auto item = [&](int32_t k) { return list[reverse ? m - 1 - k : k]; };
  out->Reset();
  int32_t k = 0;
  while (k < m) {
    if (k + 1 == m) {
      out->Put(item(k++));
      out->EndRun();
      break;
    }
    int32_t a = item(k), b = item(k + 1);
    k += 2;
    if (items.Greater(a, b) == 0) {
      out->Put(a);
      out->Put(b);
      int32_t prev = b;
      while (k < m && items.Greater(prev, item(k)) == 0) {
        prev = item(k++);
        out->Put(prev);
      }
    } else {
      out->Put(b);
      out->Put(a);
    }
    out->EndRun();
  }
}

// One merge pass: the runs at the low end of `from` paired in order with the
// runs at its high end; equal items take the low end's first, so the sort
// stays stable. Returns the number of runs written.
int32_t MergePass(const Items& items, const RunArray& from, RunArray* to) {
  to->Reset();
  int32_t low_runs = (from.runs() + 1) / 2;
  int32_t li = 0, hi = 0;
  for (int32_t r = 0; r < low_runs; ++r) {
    bool partner = r < from.runs() / 2;
    int32_t l = from.LowAt(li);
    int32_t h = partner ? from.HighAt(hi) : -1;
    while (l >= 0 && h >= 0) {
      if (items.Greater(l, h) != 0) {
        to->Put(h);
        h = from.HighAt(++hi);
        if (h >= 0) items.Prefetch(from.HighAt(hi + 1));
      } else {
        to->Put(l);
        l = from.LowAt(++li);
        if (l >= 0) items.Prefetch(from.LowAt(li + 1));
      }
    }
    for (; l >= 0; l = from.LowAt(++li)) to->Put(l);
    for (; h >= 0; h = from.HighAt(++hi)) to->Put(h);
    ++li;
    if (partner) ++hi;
    to->EndRun();
  }
  return to->runs();
}

// The first byte c in [p, end), or null.
const uint8_t* Find(const uint8_t* p, const uint8_t* end, uint8_t c) {
  return static_cast<const uint8_t*>(std::memchr(p, c, static_cast<size_t>(end - p)));
}

Ref<Str> Text(const char* s) { return MakeStr(s, 0, 0); }

bool SortLogQuiet() { return (ChangeSysFlag(kQuietBit) & (1 << kQuietBit)) != 0; }

}  // namespace

Ref<Str> SortText(Ref<Str> text, int32_t sep, int32_t flags) {
  const int32_t length = StrLength(text.get());
  if (length == 0) return text;
  const bool descending = (flags & kSortDescending) != 0;
  const bool reverse = (flags & kSortReverseScan) != 0;
  const bool drop = (flags & kSortDropEmpty) != 0;
  const int32_t count_at_entry = RefCount(text.get());
  Items items{reinterpret_cast<const uint8_t*>(text->Chars()), length, static_cast<uint8_t>(sep)};
  const uint8_t* t = items.text;
  int32_t budget = length;

  const bool trailing = t[length - 1] == items.sep;
  if (length == 1) return trailing && drop ? nullptr : std::move(text);
  if (trailing) {
    items.end = length - 1;
    if (drop) --budget;
  }

  int32_t seps = 0, empty = t[0] == items.sep ? 1 : 0;
  for (const uint8_t* p = t; (p = Find(p, t + items.end, items.sep)) != nullptr;) {
    ++seps;
    ++p;
    if (p == t + items.end || *p == items.sep) ++empty;
  }
  if (drop) budget -= empty;
  if (seps == 0 || empty > seps || budget <= 0) {
    if (trailing && drop) return empty > seps ? nullptr : SubStr(0, length - 1, std::move(text));
    return text;
  }

  char* out = AllocStr(budget + 1, 0);
  if (out == nullptr) return text;
  Ref<Str> output = Ref<Str>::Adopt(StrOfChars(out));
  RunArray a(seps + seps / 2 + 8), b(seps + seps / 4 + 8);
  if (!a.ok() || !b.ok()) return text;

  // The item list in B: the offsets of the non-empty items in text order.
  const int32_t m = seps + 1 - empty;
  int32_t* list = b.List(m);
  int32_t n = 0;
  if (t[0] != items.sep) list[n++] = 0;
  for (const uint8_t* p = t; (p = Find(p, t + items.end, items.sep)) != nullptr;) {
    ++p;
    if (p < t + items.end && *p != items.sep) list[n++] = static_cast<int32_t>(p - t);
  }

  FormRuns(items, list, m, reverse, &a);
  const int32_t size_class = (a.size() + b.size() - 4 + 128) / 256;
  if (size_class >= kBigClass) {
    sort_log_count.store(0);
  } else if (size_class == 0) {
    int32_t c = sort_log_count.load();
    sort_log_count.store(std::min(c + 1, kMostSmallSorts));
  }
  const bool logging = DebugLogOpen() && !SortLogQuiet();
  if (logging && (sort_log_count.load() < kLoggedSorts || RefCount(text.get()) != count_at_entry)) {
    Ref<Str> line = CatNum(Text("Sorteet "), flags, Text(": "));
    line = CatNum(std::move(line), seps, Text("-"));
    line = CatNum(std::move(line), empty, Text("/"));
    line = CatNum(std::move(line), a.runs(), Text(", "));
    line = CatNum(std::move(line), size_class, Text("K +"));
    line = CatNum(std::move(line), a.FreeWords(), Text(" "));
    line = CatNum(std::move(line), RefCount(text.get()), Text("/"));
    DebugLogLine(CatNum(std::move(line), count_at_entry, nullptr));
  }

  // Merge passes, A to B and back, until one run is left.
  int32_t passes = -1;
  RunArray* from = &a;
  RunArray* to = &b;
  if (from->runs() > 1) {
    passes = 0;
    do {
      ++passes;
      MergePass(items, *from, to);
      std::swap(from, to);
    } while (from->runs() > 1);
  }

  const int32_t output_count_before = RefCount(output.get());
  char* o = out;
  auto put_item = [&](int32_t at) {
    int32_t len = items.Length(at);
    std::memcpy(o, t + at, static_cast<size_t>(len));
    o += len;
    *o++ = static_cast<char>(items.sep);
  };
  auto put_empty = [&] {
    if (!drop) o = static_cast<char*>(std::memset(o, items.sep, static_cast<size_t>(empty))) + empty;
  };
  const int32_t run_length = from->LowWritten() - 1;  // without its -1
  if (!descending) {
    put_empty();
    for (int32_t i = 0; i < run_length; ++i) put_item(from->LowAt(i));
  } else {
    for (int32_t i = run_length - 1; i >= 0; --i) put_item(from->LowAt(i));
    put_empty();
  }
  if (!(trailing && !drop)) --o;
  *o = 0;
  output->Data()[0] = static_cast<int32_t>(o - out);

  const int32_t count_now = RefCount(text.get());
  const int32_t output_count = RefCount(output.get());
  if (logging && (sort_log_count.load() < kLoggedSorts || count_now != count_at_entry ||
              output_count != output_count_before)) {
    Ref<Str> line = CatFormInt(Text("  == "), passes, Text("*"));
    line = CatFormInt(std::move(line), 0, Text(" +"));
    line = CatFormInt(std::move(line), count_now, Text("/"));
    line = CatFormInt(std::move(line), count_at_entry, Text(" "));
    DebugLogLine(CatFormInt(std::move(line), ShiftLeft(output_count_before, 16) | (output_count & 0xFFFF), nullptr));
  }
  return output;
}

Ref<Str> SortLines(Ref<Str> text) { return SortText(std::move(text), '\n', 0); }

Ref<Str> SortWords(Ref<Str> text) { return SortText(std::move(text), ' ', kSortDropEmpty); }

Ref<Str> SortItems(Ref<Str> text, int32_t sep) { return SortText(std::move(text), sep, 0); }

Ref<Str> SortItemsBy(Ref<Str> text, int32_t sep, bool descending, bool reverse_scan, bool drop_empty) {
  int32_t flags = (descending ? kSortDescending : 0) | (reverse_scan ? kSortReverseScan : 0) |
                  (drop_empty ? kSortDropEmpty : 0);
  return SortText(std::move(text), sep, flags);
}

Ref<Str> UnsplitText(Ref<Str> text, int32_t sep) {
  int32_t n = StrLength(text.get());
  if (n == 0 || std::memchr(text->Chars(), 0, static_cast<size_t>(n)) == nullptr) return text;
  Ref<Str> copy = MakeStr(text->Chars(), n, 0);
  if (!copy) return text;
  std::replace(copy->Chars(), copy->Chars() + n, '\0', static_cast<char>(sep));
  return copy;
}

}  // namespace mox
