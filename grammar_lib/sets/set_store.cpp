// The set store: every set of small ints of a compile.
#include "grammar_lib/sets/set_store.h"

#include <array>
#include <vector>

#include "grammar_lib/compile/abort_guard.h"
#include "grammar_lib/trees/capacities.h"
#include "grammar_lib/channels/debug_channel.h"
#include "runtime/objects/static_data.h"

namespace mox {
namespace {

constinit StaticString kSetOflo("***Set Oflo***");

Ref<IntArray> store;
int32_t capacity = kDefaultSetCells;
int32_t used = 0;

int32_t* Words() { return store->Data(); }

// Answers of earlier insertions, direct-mapped by (e, set). An insertion's
// answer never changes while the store lives (cells are only added), and
// asking again would find every cell and make none, so a remembered answer
// is the same id. Untraced insertions only: a traced one shows its steps.
struct Remembered {
  int32_t e = 0;
  int32_t set = -1;  // no set id is negative: an empty slot
  int32_t result = 0;
};
constexpr uint32_t kRememberedSlots = 1u << 14;
std::array<Remembered, kRememberedSlots> remembered;

Remembered& RememberedSlot(int32_t e, int32_t set) {
  uint32_t h = static_cast<uint32_t>(e) * 0x9E3779B1u ^ static_cast<uint32_t>(set) * 0x85EBCA77u;
  return remembered[(h ^ h >> 16) & (kRememberedSlots - 1)];
}

void ForgetRemembered() { remembered.fill(Remembered{}); }

// The chain of the cell (e, tail): its head is word 3 of the cell numbered by
// the hash of the pair. Hashing the tail with the element keeps the chains
// short however many sets share an element.
int32_t ChainOf(int32_t e, int32_t tail) {
  uint32_t h = static_cast<uint32_t>(e) * 0x9E3779B1u ^ static_cast<uint32_t>(tail) * 0x85EBCA77u;
  return static_cast<int32_t>((h ^ h >> 15) % static_cast<uint32_t>(capacity));
}

int32_t& ChainHead(int32_t e, int32_t tail) { return Words()[4 * ChainOf(e, tail) + 3]; }

bool EnsureStore() {
  if (store) return true;
  auto* array = static_cast<IntArray*>(NewObj(capacity * 4, kKindWords, 0));
  if (array == nullptr) return false;
  store = Ref<IntArray>::Adopt(array);
  return true;
}

// The trace of one insertion step: " $" set [":" first element] "+" e.
void TraceStep(int32_t set, int32_t e) {
  sWriteText(" $");
  sWriteI(set);
  if (set != 0) {
    sWriteC(':');
    sWriteI(SetHead(set));
  }
  sWriteC('+');
  sWriteI(e);
}

void TraceCell(char what, int32_t cell) {
  sWriteC(what);
  sWriteI(cell);
  sWriteC(' ');
}

// The cell (e, tail), found through its hash chain or made at its head.
int32_t FindOrMakeCell(int32_t e, int32_t tail) {
  int32_t* words = Words();
  int32_t& head = ChainHead(e, tail);
  for (int32_t c = head; c != 0; c = words[4 * c + 2]) {
    if (words[4 * c] == e && words[4 * c + 1] == tail) {
      if (SetTraceFlag) TraceCell('=', c);
      return c;
    }
    if (SetTraceFlag) TraceCell('-', c);
  }
  int32_t next = used + 1;
  if (next >= capacity) Abortit(kSetOflo.ref());
  words[4 * next] = e;
  words[4 * next + 1] = tail;
  words[4 * next + 2] = head;
  head = next;
  used = next;
  if (SetTraceFlag) TraceCell('+', next);
  return next;
}

}  // namespace

bool SetTraceFlag = false;

bool InitSets() {
  if (SetTraceFlag) sWriteText(" *InitSets* ");
  if (store) {
    int32_t* words = Words();
    for (int32_t c = 1; c <= used; ++c) {
      ChainHead(words[4 * c], words[4 * c + 1]) = 0;
      words[4 * c] = words[4 * c + 1] = words[4 * c + 2] = 0;
    }
  }
  used = 0;
  ForgetRemembered();
  return true;
}

bool SetSetCapacity(int32_t k) {
  if (store || k < kMinSetCapacityUnits || k > kMaxSetCapacityUnits) return false;
  capacity = k * kSetCapacityUnit;
  return true;
}

// Insertion keeps the canonical form: the elements whose keys are not below
// e's key are passed (unless e is among them), e goes in front of the rest,
// and the passed elements are put back in front one by one, each through the
// hash chain so that an existing cell is found again. A passed element goes
// straight into its cell, which also serves an element whose key equals e's
// (e then goes after it).
int32_t myaddset(int32_t e, int32_t set) {
  if (!EnsureStore()) return MemoryFailed();
  if (!ValidSet(set)) set = 0;
  Remembered* slot = nullptr;
  if (SetTraceFlag) {
    TraceStep(set, e);
  } else {
    slot = &RememberedSlot(e, set);
    if (slot->e == e && slot->set == set) return slot->result;
  }
  static std::vector<int32_t> passed;
  passed.clear();
  int32_t result;
  for (int32_t cur = set;;) {
    if (cur == 0 || SetKey(SetHead(cur)) < SetKey(e)) {
      result = FindOrMakeCell(e, cur);
      break;
    }
    if (SetHead(cur) == e) {
      if (SetTraceFlag) sWriteText("= ");
      result = cur;
      break;
    }
    if (SetTraceFlag) sWriteC('[');
    passed.push_back(SetHead(cur));
    cur = SetTail(cur);
    if (SetTraceFlag) TraceStep(cur, e);
  }
  for (auto it = passed.rbegin(); it != passed.rend(); ++it) {
    if (SetTraceFlag) {
      sWriteText("] ");
      TraceStep(result, *it);
    }
    result = FindOrMakeCell(*it, result);
  }
  if (slot != nullptr) *slot = Remembered{e, set, result};
  return result;
}

bool InSet(int32_t e, int32_t set) {
  if (!ValidSet(set)) return false;
  for (int32_t cur = set; cur != 0; cur = SetTail(cur)) {
    int32_t h = SetHead(cur);
    if (h == e) return true;
    if (SetKey(h) < SetKey(e)) return false;
  }
  return false;
}

int32_t SetCellsInUse() { return used; }

int32_t SetCapacity() { return capacity; }

bool ValidSet(int32_t id) { return id >= 0 && id <= used; }

int32_t SetKey(int32_t e) { return e & 0xFFFFFF; }

int32_t SetHead(int32_t id) { return Words()[4 * id]; }

int32_t SetTail(int32_t id) { return Words()[4 * id + 1]; }

IntArray* SetStoreArray() { return store.get(); }

void ResetSetStore() {
  store.Reset();
  used = 0;
  ForgetRemembered();
}

}  // namespace mox
