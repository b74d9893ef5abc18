// Following a TreePath down a tree and testing the node it reaches.
#include "grammar_lib/trees/tree_path.h"

#include "grammar_lib/compile/abort_guard.h"
#include "grammar_lib/channels/debug_channel.h"
#include "grammar_lib/trees/node_names.h"
#include "grammar_lib/trees/tree_dump.h"

namespace mox {
namespace {

int32_t HexDigits(uint32_t path) {
  // Starts at 1 so that path 0 still shows one digit; 0x21 gives 2.
  int32_t n = 1;
  while ((path >>= 4) != 0) ++n;
  return n;
}

void TracePath(const trees* t, uint32_t path, int32_t mark) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  sWriteText("*treeparx: ");
  int32_t digits = HexDigits(path);
  for (int32_t k = digits - 1; k >= 0; --k) sWriteC(kDigits[(path >> (4 * k)) & 15]);
  sWriteC(',');
  SpellNodeName(0, mark);
  sWriteC(',');
  // One level more than the path has digits, so the dump reaches the node at its end.
  ShoTreDeep(t, digits + 1, 99);
}

}  // namespace

bool treeparx(Ref<trees> t, int32_t path, int32_t mark, __tree__* box) {
  if (DeferAbort != 0) Abortit(nullptr);
  if (IsNullRef(box)) return false;
  PutBox(box, nullptr);
  // Unsigned, so that the shifts bring in zeros and a path ends after eight digits at most, even
  // with the top bit set.
  auto rest = static_cast<uint32_t>(path);
  if (Debugging > 2) TracePath(t.get(), rest, mark);
  trees* q = t.get();
  bool result = true;
  // Path 0x21 goes to child 1, then to child 2 of that, and stops at the zero above.
  for (uint32_t k = rest & 15; result && k != 0; rest >>= 4, k = rest & 15) {
    if (IsNullRef(q)) {
      // A missing node passes only for digit 9 with a negative mark, which is the test for
      // absence.
      result = k == 9 && mark < 0;
      break;
    }
    if ((KindByte(q) & 15) != kKindTree) {
      result = false;
    } else if (k <= 8) {
      // The mask turns 8 into slot 0 and leaves 1..7 alone.
      q = q->slots[k & 7];
    } else {
      result = mark >= 0 && mark == NodeCode(q);
      break;
    }
  }
  // q is only borrowed from t, so the box needs a reference of its own before t is dropped on
  // return.
  PutBox(box, Ref<trees>::Retain(q));
  if (Debugging > 2) {
    sWriteC(result ? '=' : '#');
    ShoTreDeep(q, 2, 99);
    sWriteLn();
  }
  return result;
}

}  // namespace mox
