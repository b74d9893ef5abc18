// The string table: every text of a compile entered once and known by an int id from then on.
#include "grammar_lib/tables/string_table.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>
#include <vector>

#include "grammar_lib/compile/abort_guard.h"
#include "grammar_lib/trees/capacities.h"
#include "grammar_lib/channels/debug_channel.h"
#include "grammar_lib/tables/string_text.h"
#include "runtime/objects/int32.h"
#include "runtime/objects/static_data.h"

namespace mox {
namespace {

constinit StaticString kTableFull("String table full");
constinit StaticString kNoStartInit("*-- EndChars=0 --* ");
constinit StaticString kNoStartIndex("*-- EndChars==0 --* ");

constexpr int32_t kMaxTableWords = 1 << 24;

Ref<IntArray> pool;
Ref<IntArray> index_words;
Ref<IntArray> equiv_tables;
int32_t pool_size = kStringPoolWords;
int32_t index_size = kStringIndexWords;
std::array<int32_t, kStringHashHeads> heads{};
int32_t hash = -1;  // of the text under construction; -1 when none

int32_t* Ix() { return index_words->Data(); }
uint8_t* Bytes() { return pool->Bytes(); }
int32_t IndexSize() { return index_words->Size(); }
// The last offset a character may be stored at.
int32_t PoolLimit() { return 4 * pool->Size() - 9; }
bool TableExists() { return pool && index_words; }

bool IsText(int32_t s) {
  return TableExists() && MultipleOf3(s) && s >= kFirstStringId && s < EndStrs && s + 3 < IndexSize();
}
int32_t Start(int32_t s) { return Ix()[s]; }
int32_t Len(int32_t s) { return Ix()[s + 3] - Ix()[s] - 1; }

// A text or an id refused for lack of room ends the compile at the next
// guard instead of changing names silently.
bool RefuseFull() {
  DeferAbortWith(kTableFull.ref());
  return false;
}

void TraceHex8(int32_t word) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  for (int shift = 28; shift >= 0; shift -= 4) sWriteC(kDigits[(static_cast<uint32_t>(word) >> shift) & 15]);
}

// Walks a hash chain from candidate (next gives the following id) for a
// text equal to the one just ended: the id of an equal text of the
// category, or 0.
template <class Next>
int32_t FindEqual(int32_t k, int32_t n, int32_t category, int32_t start, int32_t candidate, Next next) {
  bool noisy = NoisyScan != 0;
  bool loud = Debugging > 2 || noisy;
  while (IsText(candidate)) {
    if (noisy) {
      sWriteC('n');
      sWriteI(Len(candidate));
      sWriteC('`');
      sWriteI(Ix()[candidate + 2]);
    }
    if (Ix()[candidate + 2] == category && Len(candidate) + 1 == EndChars - start &&
        EquivEqualStr(k, n, candidate, NoisyScan)) {
      return candidate;
    }
    candidate = next(candidate);
    if (loud) {
      sWriteC('`');
      sWriteI(candidate);
    }
  }
  return 0;
}

// The hash of a text's characters as equivalence table k maps them, so that
// texts equal under the table have one hash. A character whose entry lies
// beyond the array equals any character (EquivEqualStr), so under a table
// that does not lie wholly inside the array no character may count: such a
// table hashes a text by its length alone.
int32_t EquivHash(const IntArray* classes, int32_t k, int32_t start, int32_t length) {
  int64_t base = (static_cast<int64_t>(k) - 1) * 256;
  bool whole = base + 255 < classes->Size();
  int32_t h = 0;
  for (int32_t i = 0; i < length; ++i) {
    int32_t c = whole ? classes->Data()[base + Bytes()[start + i]] & 0xFF : 0;
    h = WrapAdd(WrapAdd(c, h >> 10), WrapMul(h, 2)) & (kStringHashHeads - 1);
  }
  return h;
}

// Every text is in the chain of its own bytes' hash (index word s+1), so an
// exact lookup always finds it. For lookups under an equivalence table each
// table keeps chains of its own over the mapped hashes, brought up to date
// with the texts committed since its last lookup.
struct EquivChains {
  int32_t table = 0;
  int32_t upto = kFirstStringId;  // the texts below this id are linked
  std::array<int32_t, kStringHashHeads> heads{};
  std::vector<int32_t> next;  // by id / 3
};
std::vector<EquivChains> equiv_chains;

EquivChains& ChainsOf(int32_t k, int32_t below) {
  auto it = std::find_if(equiv_chains.begin(), equiv_chains.end(), [k](const EquivChains& c) { return c.table == k; });
  if (it == equiv_chains.end()) {
    equiv_chains.emplace_back();
    it = std::prev(equiv_chains.end());
    it->table = k;
  }
  EquivChains& c = *it;
  c.next.resize(static_cast<size_t>(below / 3) + 1, 0);
  for (int32_t id = c.upto; id < below; id += 3) {
    if (Len(id) <= 0) continue;  // the skipped ids
    int32_t& head = c.heads[static_cast<size_t>(EquivHash(equiv_tables.get(), k, Start(id), Len(id)))];
    c.next[static_cast<size_t>(id / 3)] = head;
    head = id;
  }
  c.upto = std::max(c.upto, below);
  return c;
}

// The equal text under table k of the text n just ended, through the
// table's chains.
int32_t FindEquivalent(int32_t k, int32_t n, int32_t category, int32_t start) {
  if (k <= 0 || !equiv_tables) return 0;
  EquivChains& c = ChainsOf(k, n);
  int32_t h = EquivHash(equiv_tables.get(), k, start, EndChars - start - 1);
  return FindEqual(k, n, category, start, c.heads[static_cast<size_t>(h)],
                   [&c](int32_t id) { return id / 3 < static_cast<int32_t>(c.next.size()) ? c.next[static_cast<size_t>(id / 3)] : 0; });
}

void TraceFound(char letter, int32_t id) {
  if (Debugging > 2 || NoisyScan != 0) {
    sWriteC('`');
    sWriteC(letter);
    if (letter == 'r') {
      ShoStrn(id);
    } else {
      sWriteI(id);
    }
    sWriteC('`');
  } else if (Debugging > 0) {
    sWriteI(id);
  }
}

}  // namespace

int32_t EndChars = 0;
int32_t EndStrs = 0;
int32_t RecentStrx = 0;
int32_t LastCharacter = 0;

void SetEquivClassTables(Ref<IntArray> tables) {
  equiv_tables = std::move(tables);
  equiv_chains.clear();
}

IntArray* EquivClassTables() { return equiv_tables.get(); }

bool SetStringTableSize(int32_t pool_words, int32_t index_word_count) {
  if (pool_words < 3 || pool_words > kMaxTableWords) return false;
  if (index_word_count < kFirstStringId + 6 || index_word_count > kMaxTableWords) return false;
  pool_size = pool_words;
  index_size = index_word_count;
  return true;
}

bool InitStrings() {
  pool.Reset();
  index_words.Reset();
  auto* p = static_cast<IntArray*>(NewObj(pool_size, kKindWords, 0));
  auto* x = static_cast<IntArray*>(NewObj(index_size, kKindWords, 0));
  pool = Ref<IntArray>::Adopt(p);
  index_words = Ref<IntArray>::Adopt(x);
  if (!TableExists()) {
    pool.Reset();
    index_words.Reset();
    return false;
  }
  EndChars = 1;
  EndStrs = kFirstStringId;
  Ix()[kFirstStringId] = 1;
  hash = -1;
  heads.fill(0);
  equiv_chains.clear();
  if (Debugging > 2 || NoisyScan != 0) sWriteText("*InitStr ");
  return true;
}

bool MultipleOf3(int32_t x) { return x >= 0 && x % 3 == 0; }

int32_t myLength(int32_t s) { return IsText(s) ? Len(s) : 0; }

const char* StringChars(int32_t s) {
  if (!IsText(s) || Len(s) <= 0) return nullptr;
  return reinterpret_cast<const char*>(Bytes() + Start(s));
}

int32_t StringCategory(int32_t s) { return IsText(s) ? Ix()[s + 2] : 0; }

bool fninitbl() {
  bool ok = false;
  if (TableExists()) {
    ok = EndChars <= PoolLimit() && EndStrs >= 0 && EndStrs + 2 < IndexSize();
    if (!ok) {
      RefuseFull();
    } else {
      Ix()[EndStrs + 1] = 0;
      Ix()[EndStrs + 2] = 0;
      EndChars = Ix()[EndStrs];
      hash = 0;
      if (EndChars == 0) AbortInt(kNoStartInit.ref(), 0, EndStrs);
    }
  }
  if (Debugging > 2 || NoisyScan != 0) {
    sWriteText("*initbl ");
    sWriteB(ok);
    sWriteText(" (EndChars=");
    sWriteI(EndChars);
    sWriteText(", EndStrs=");
    sWriteI(EndStrs);
    sWriteC(')');
    sWriteLn();
  }
  return ok;
}

void StuffChar(int32_t ch) {
  if (!TableExists() || EndChars < 1 || EndChars > PoolLimit()) return;
  Bytes()[EndChars] = static_cast<uint8_t>(ch);
  if (NoisyScan != 0) {
    sWriteLn();
    sWriteC('@');
    sWriteI(EndChars);
    sWriteC('=');
    TraceHex8(pool->Data()[EndChars >> 2]);
  }
}

bool fnaddtbl(int32_t ch) {
  int32_t byte = ch & 0xFF;  // a byte 0 inside a text would cut it short
  if (byte == 0 || byte == 255 || !TableExists()) return false;
  if (EndChars > PoolLimit()) return RefuseFull();
  StuffChar(byte);
  hash = WrapAdd(WrapAdd(byte, hash >> 10), WrapMul(hash, 2)) & (kStringHashHeads - 1);
  ++EndChars;
  if (Debugging > 2 || NoisyScan != 0) {
    sWriteC('`');
    sWriteC(static_cast<char>(byte));
    sWriteC('$');
  }
  return true;
}

bool fnstrindex(int32_t k, int32_t category, __int__* box) {
  bool noisy = NoisyScan != 0;
  bool loud = Debugging > 2 || noisy;
  int32_t n = EndStrs;
  if (noisy) sWriteText("*strindex");
  StuffChar(0);
  int32_t reason = 0;
  if (!TableExists()) {
    reason = 1;
  } else if (n < 0) {
    reason = 2;
  } else if (n + 2 >= IndexSize()) {
    reason = 3;
  } else if (n + 3 >= IndexSize()) {
    reason = 4;
  } else if (n + 5 >= IndexSize()) {
    reason = 5;  // no room for the entries of the next id
  }
  if (reason != 0) {
    if (Debugging > 0 || noisy) {
      if (!noisy) sWriteText("*strindex");
      sWriteText("=F/");
      sWriteI(reason);
      sWriteC('u');
      sWriteI(n);
      sWriteText("o0*");
    }
    if (reason >= 3) RefuseFull();
    return false;
  }
  ++EndChars;
  EndStrs = n + 3;
  Ix()[n + 3] = EndChars;
  Ix()[n + 2] = category;
  int32_t start = Ix()[n];
  int32_t& head = heads[static_cast<size_t>(hash & (kStringHashHeads - 1))];
  if (loud) {
    sWriteC('`');
    sWriteI(EndChars);
    sWriteC('e');
    sWriteI(EndStrs);
    sWriteC('a');
    sWriteI(start);
    sWriteC('h');
    sWriteI(hash);
    sWriteC('o');
    sWriteI(head);
    sWriteC('`');
  }
  int32_t found = FindEqual(k, n, category, start, head, [](int32_t id) { return Ix()[id + 1]; });
  if (found == 0) found = FindEquivalent(k, n, category, start);
  hash = -1;
  if (found != 0) {
    EndStrs = n;
    EndChars = Ix()[n];
    if (EndChars == 0) AbortInt(kNoStartIndex.ref(), 0, n);
    RecentStrx = found;
    PutBox(box, found);
    TraceFound('r', found);
    return true;
  }
  Ix()[n + 1] = head;
  head = n;
  RecentStrx = n;
  PutBox(box, n);
  TraceFound('R', n);
  // An id of the form 2^m - 1 becomes an empty text of category 0.
  if ((EndStrs & (EndStrs + 1)) == 0 && EndStrs + 3 < IndexSize()) {
    Ix()[EndStrs + 1] = 0;
    Ix()[EndStrs + 2] = 0;
    StuffChar(0);
    Ix()[EndStrs + 3] = ++EndChars;
    EndStrs += 3;
  }
  return true;
}

bool EquivEqualStr(int32_t k, int32_t s, int32_t t, int32_t trace) {
  if (k < 0 || !IsText(s) || !IsText(t)) return false;
  int32_t ls = Len(s);
  int32_t lt = Len(t);
  if (trace != 0) {
    sWriteC('[');
    sWriteI(s);
    sWriteC('+');
    sWriteI(ls);
    sWriteC(':');
    sWriteI(t);
    sWriteC('+');
    sWriteI(lt);
    sWriteC(']');
    sWriteI(k);
    sWriteC('/');
    sWriteI(Start(s));
    sWriteC('/');
    sWriteI(Ix()[s + 2]);
    sWriteC(':');
    sWriteI(Start(t));
    sWriteC('/');
    sWriteI(Ix()[t + 2]);
    sWriteC('?');
  }
  if (ls != lt) return false;
  const uint8_t* a = Bytes() + Start(s);
  const uint8_t* b = Bytes() + Start(t);
  IntArray* classes = equiv_tables.get();
  for (int32_t i = ls - 1; i >= 0; --i) {
    if (trace != 0) {
      sWriteI(a[i]);
      sWriteC(':');
      sWriteI(b[i]);
      sWriteC(',');
    }
    if (a[i] == b[i]) continue;
    if (k == 0 || classes == nullptr) return false;
    int64_t base = (static_cast<int64_t>(k) - 1) * 256;
    int64_t ia = base + a[i];
    int64_t ib = base + b[i];
    if (ia < classes->Size() && ib < classes->Size() &&
        classes->Data()[ia] != classes->Data()[ib]) {
      return false;
    }
  }
  if (trace != 0) sWriteText("=T");
  return true;
}

IntArray* StringPool() { return pool.get(); }

IntArray* StringIndex() { return index_words.get(); }

void ResetStringTable() {
  pool.Reset();
  index_words.Reset();
  equiv_tables.Reset();
  EndChars = 0;
  EndStrs = 0;
  RecentStrx = 0;
  LastCharacter = 0;
  hash = -1;
  heads.fill(0);
  equiv_chains.clear();
}

}  // namespace mox
