// Operations on the sets of the set store, by id.
#include "grammar_lib/sets/set_ops.h"

#include <algorithm>
#include <vector>

#include "grammar_lib/channels/debug_channel.h"
#include "grammar_lib/sets/set_store.h"

namespace mox {
namespace {

// An id not in use reads as the empty set.
int32_t Operand(int32_t id) { return ValidSet(id) ? id : 0; }

int32_t SetSize(int32_t set) {
  int32_t n = 0;
  for (int32_t cur = Operand(set); cur != 0; cur = SetTail(cur)) ++n;
  return n;
}

// Puts the elements (in list order) in front of base. Each lands in front of
// what is already there, so the last one goes first; elements of equal keys
// go in their own order, since an insertion puts an element after those
// of its key.
int32_t PutInFront(const std::vector<int32_t>& taken, int32_t base) {
  size_t end = taken.size();
  while (end > 0) {
    size_t first = end - 1;
    while (first > 0 && SetKey(taken[first - 1]) == SetKey(taken[end - 1])) --first;
    for (size_t i = first; i < end; ++i) base = myaddset(taken[i], base);
    end = first;
  }
  return base;
}

// The elements at the head of set whose key is the head's: the set moves
// past them.
std::vector<int32_t> TakeKeyRun(int32_t& set) {
  std::vector<int32_t> run{SetHead(set)};
  set = SetTail(set);
  while (set != 0 && SetKey(SetHead(set)) == SetKey(run.front())) {
    run.push_back(SetHead(set));
    set = SetTail(set);
  }
  return run;
}

bool Holds(const std::vector<int32_t>& run, int32_t e) { return std::find(run.begin(), run.end(), e) != run.end(); }

enum class Merge { kUnion, kIntersection, kDifference };

// The merges walk both lists together in their own order (keys descending);
// the elements taken go in front of the set that is left when one list ends
// (or both meet). Elements of one key are compared as a group.
int32_t MergeSets(Merge merge, int32_t a, int32_t b) {
  std::vector<int32_t> taken;
  for (;;) {
    if (a == b) return PutInFront(taken, merge == Merge::kDifference ? 0 : a);
    if (a == 0) return PutInFront(taken, merge == Merge::kUnion ? b : 0);
    if (b == 0) return PutInFront(taken, merge == Merge::kIntersection ? 0 : a);
    int32_t ka = SetKey(SetHead(a));
    int32_t kb = SetKey(SetHead(b));
    if (ka > kb) {
      std::vector<int32_t> run = TakeKeyRun(a);
      if (merge != Merge::kIntersection) taken.insert(taken.end(), run.begin(), run.end());
    } else if (kb > ka) {
      std::vector<int32_t> run = TakeKeyRun(b);
      if (merge == Merge::kUnion) taken.insert(taken.end(), run.begin(), run.end());
    } else {
      std::vector<int32_t> ra = TakeKeyRun(a);
      std::vector<int32_t> rb = TakeKeyRun(b);
      for (int32_t e : ra) {
        bool keep = merge == Merge::kUnion || (merge == Merge::kIntersection) == Holds(rb, e);
        if (keep) taken.push_back(e);
      }
      if (merge == Merge::kUnion) {
        for (int32_t e : rb) {
          if (!Holds(ra, e)) taken.push_back(e);
        }
      }
    }
  }
}

}  // namespace

bool fninset(int32_t e, int32_t set) {
  bool in = InSet(e, set);
  if (Debugging > 3) {
    sWriteText("*inset:");
    sWriteI(e);
    sWriteC(in ? 'T' : 'F');
  }
  return in;
}

bool fnnotinset(int32_t e, int32_t set) {
  bool absent = !InSet(e, set);
  if (Debugging > 1) {
    sWriteText("*notinset: ");
    sWriteI(e);
    sWriteC(' ');
    if (absent) {
      sWriteC('T');
    } else {
      sWriteC('F');
      myShoSet(set, Debugging < 3 ? 10 : 0);
    }
  }
  return absent;
}

bool fnaddset(int32_t e, int32_t set, __int__* box) {
  if (IsNullRef(box)) return false;
  if (SetTraceFlag) sWriteText("addset");
  int32_t result = InSet(e, set) ? set : myaddset(e, set);
  PutBox(box, result);
  if (Debugging > 2) {
    sWriteText("*addset:");
    sWriteI(e);
    ShoSett(result);
  }
  return true;
}

bool fnintersect(int32_t a, int32_t b, __int__* box) {
  if (IsNullRef(box)) return false;
  PutBox(box, MergeSets(Merge::kIntersection, Operand(a), Operand(b)));
  return true;
}

bool fnunion(int32_t a, int32_t b, __int__* box) {
  if (IsNullRef(box)) return false;
  PutBox(box, MergeSets(Merge::kUnion, Operand(a), Operand(b)));
  return true;
}

bool fndifference(int32_t a, int32_t b, __int__* box) {
  int32_t level = Debugging;
  if (level > 1) {
    sWriteText("*diff:");
    if (level > 2) {
      myShoSet(a, level > 3 ? -130 : 0);
      sWriteText(" -");
      myShoSet(b, level > 3 ? -130 : 0);
    }
  }
  bool ok = !IsNullRef(box);
  if (ok) {
    // The steps run quietly below level 4, and trace their insertions above 5.
    bool trace = SetTraceFlag;
    if (level < 4) Debugging = 0;
    if (level > 5) SetTraceFlag = true;
    int32_t result = MergeSets(Merge::kDifference, Operand(a), Operand(b));
    Debugging = level;
    SetTraceFlag = trace;
    PutBox(box, result);
    if (level > 1) {
      sWriteText(" =");
      ShoSett(result);
    }
  } else if (level > 1) {
    sWriteC('F');
  }
  if (level > 1) sWriteLn();
  return ok;
}

bool FirstFreeInt(int32_t set, __int__* box) {
  // Only the elements 1..size can keep the answer above 1.
  int32_t size = SetSize(set);
  std::vector<bool> present(static_cast<size_t>(size) + 2, false);
  for (int32_t cur = Operand(set); cur != 0; cur = SetTail(cur)) {
    int32_t h = SetHead(cur);
    if (h >= 1 && h <= size) present[static_cast<size_t>(h)] = true;
  }
  int32_t free = 1;
  while (present[static_cast<size_t>(free)]) ++free;
  PutBox(box, free);
  return true;
}

bool fnsetelem(int32_t n, int32_t set, __int__* box) {
  if (IsNullRef(box) || set <= 0 || n < 0 || !ValidSet(set)) return false;
  int32_t cur = set;
  for (int32_t i = 0; i < n && cur != 0; ++i) cur = SetTail(cur);
  if (cur == 0) return false;
  PutBox(box, SetHead(cur));
  return true;
}

bool IsSubset(int32_t a, int32_t b) {
  for (int32_t cur = Operand(a); cur != 0; cur = SetTail(cur)) {
    if (!InSet(SetHead(cur), b)) return false;
  }
  return true;
}

bool fnsetsize(int32_t set, __int__* box) {
  if (IsNullRef(box)) return false;
  PutBox(box, SetSize(set));
  return true;
}

bool fnsetbox(int32_t set, __int__* box) {
  PutBox(box, set);
  return true;
}

bool fnsetcheck(int32_t set, __int__* box) {
  if (!ValidSet(set)) return false;
  PutBox(box, set);
  return true;
}

void myShoSet(int32_t set, int32_t limit) {
  sWriteC(' ');
  sWriteI(set);
  sWriteC('{');
  int32_t shown = 0;
  bool hidden = false;
  for (int32_t cur = Operand(set); cur != 0; cur = SetTail(cur)) {
    int32_t h = SetHead(cur);
    if (limit > 0 && shown == limit) {
      sWriteText("..");
      break;
    }
    if (limit < 0 && h > -limit && h < 255) {
      if (!hidden) sWriteText("..");
      hidden = true;
      continue;
    }
    if (shown > 0) sWriteC(' ');
    sWriteI(h);
    ++shown;
  }
  sWriteC('}');
}

void ShoSett(int32_t set) { myShoSet(set, Debugging > 1 ? 0 : 9); }

}  // namespace mox
