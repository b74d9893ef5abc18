/*
 * Set operations that take and give sets as ids, working on the descending element lists of the
 * set store. The merges walk two lists side by side, collect elements in a vector and rebuild the
 * answer with myaddset in front of a shared remainder, so no operand is changed. The public
 * operations put their id or number in a box and return a success flag, while the membership tests
 * answer directly. Debugging sets how much they trace, and fndifference changes it for a while and
 * restores it.
 */
#include "grammar_lib/set_ops.h"

#include <vector>

#include "grammar_lib/debug_channel.h"
#include "grammar_lib/set_store.h"

namespace mox {
namespace {

// An id not in use reads as the empty set.
int32_t Operand(int32_t id) { return ValidSet(id) ? id : 0; }

// Counts by walking the whole list, so the cost grows with the set; an id not in use counts 0.
int32_t SetSize(int32_t set) {
  int32_t n = 0;
  for (int32_t cur = Operand(set); cur != 0; cur = SetTail(cur)) ++n;
  return n;
}

// Puts the elements in front of base, the last one first; they are in
// descending order, so each lands in front of what is already there.
int32_t PutInFront(const std::vector<int32_t>& heads, int32_t base) {
  // With heads 9, 7 and base {4}, 7 goes in first and then 9, giving {9 7 4}.
  for (auto it = heads.rbegin(); it != heads.rend(); ++it) base = myaddset(*it, base);
  return base;
}

// The merges walk both descending lists together; the elements taken go in
// front of the set that is left when one list ends (or both meet).
int32_t Intersect(int32_t a, int32_t b) {
  std::vector<int32_t> taken;
  for (;;) {
    if (a <= 0 || b <= 0) return PutInFront(taken, 0);
    // Two equal ids share everything from here on, so the rest is reused without walking it. {9 5
    // 2} and {7 5 2} drop 9 and 7, take 5, and stop here if both tails are the same id.
    if (a == b) return PutInFront(taken, a);
    int32_t ha = SetHead(a);
    int32_t hb = SetHead(b);
    if (ha == hb) {
      taken.push_back(ha);
      a = SetTail(a);
      b = SetTail(b);
    } else if (ha > hb) {
      a = SetTail(a);
    } else {
      b = SetTail(b);
    }
  }
}

int32_t Union(int32_t a, int32_t b) {
  std::vector<int32_t> taken;
  for (;;) {
    // When one list has ended, the other is the remainder; when both meet, either will do.
    if (a == 0 || b == 0 || a == b) return PutInFront(taken, a != 0 ? a : b);
    int32_t ha = SetHead(a);
    int32_t hb = SetHead(b);
    if (ha < hb) {
      taken.push_back(hb);
      b = SetTail(b);
    } else if (hb < ha) {
      taken.push_back(ha);
      a = SetTail(a);
    } else {
      taken.push_back(ha);
      a = SetTail(a);
      b = SetTail(b);
    }
  }
}

int32_t Difference(int32_t a, int32_t b) {
  std::vector<int32_t> taken;
  for (;;) {
    // Equal ids cancel out completely, so only the elements already taken survive.
    if (a == b || a == 0) return PutInFront(taken, 0);
    // Nothing is left to remove, so the rest of a stays whole: {9 5 2} minus {5} takes 9, drops 5
    // and puts 9 in front of {2}.
    if (b == 0) return PutInFront(taken, a);
    int32_t ha = SetHead(a);
    int32_t hb = SetHead(b);
    if (hb < ha) {
      taken.push_back(ha);
      a = SetTail(a);
    } else if (ha == hb) {
      a = SetTail(a);
      b = SetTail(b);
    } else {
      b = SetTail(b);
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
  // An element already present leaves the id as it was, with no insertion.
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
  PutBox(box, Intersect(Operand(a), Operand(b)));
  return true;
}

bool fnunion(int32_t a, int32_t b, __int__* box) {
  if (IsNullRef(box)) return false;
  PutBox(box, Union(Operand(a), Operand(b)));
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
    int32_t result = Difference(Operand(a), Operand(b));
    // Both must be restored before ShoSett, which reads Debugging to choose its limit: a level
    // still at 0 would cut the result to 9 elements.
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
  // Slot size + 1 is never marked, so the search below must end. {5 2 1} has size 3, marks 1 and 2
  // and gives 3; {3 2 1} gives 4 and the empty set 1.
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
  // The list ended at or before position n, so the box keeps its value: {9 5 2} has positions 0 to
  // 2, and n = 3 fails here.
  if (cur == 0) return false;
  PutBox(box, SetHead(cur));
  return true;
}

// An empty a, or one not in use, is a subset of every b.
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

// Stores the id as given, without the check that fnsetcheck makes.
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
    // Tested before writing, so a set of exactly limit elements shows no dots.
    if (limit > 0 && shown == limit) {
      sWriteText("..");
      break;
    }
    // With limit -130, the elements 131 to 254 are hidden and not counted as shown: 300, 200, 140,
    // 7 comes out as "300.. 7".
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
