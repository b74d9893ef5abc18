#include "compiler/scanner_gen/tranlist/reserved_word_lines.h"

#include <utility>
#include <vector>

#include "compiler/kit/companion.h"
#include "compiler/kit/frame.h"
#include "compiler/kit/node_codes.h"
#include "grammar_lib/compile/compile_services.h"
#include "grammar_lib/channels/output_channel.h"
#include "grammar_lib/channels/output_writers.h"
#include "grammar_lib/trees/tree_access.h"
#include "runtime/objects/int32.h"
#include "runtime/objects/static_data.h"

namespace mox {
namespace {

constinit StaticString kAddResWord(" AddResWord(");
constinit StaticString kComma(",");
constinit StaticString kLineEnd(");");

// The entries of the chain, newest first; false when one is neither nn nor tk.
bool ChainEntries(trees* words, std::vector<trees*>* entries) {
  for (trees* t = words; !IsNullRef(t); t = t->slots[1]) {
    if (!IsCode(t, code::kNn) && !IsCode(t, code::kTk)) return false;
    entries->push_back(t);
  }
  return true;
}

// One registration line (a word without text is spelled as nothing, as
// the counting pass cannot tell).
void WriteResWord(int32_t word, int32_t category_code) {
  WriteS(kAddResWord.ref());
  WriteI(word);
  WriteS(kComma.ref());
  WriteI(category_code / 256);
  WriteS(kComma.ref());
  fnascii('"');
  fnspell(word);
  fnascii('"');
  WriteS(kLineEnd.ref());
  WriteLx();
}

}  // namespace

// doreswds(bool write; tree words) -> int count, int code:
//   nn[w](rest): doreswds(rest), count + 3, the line of w | tk[n](rest): doreswds(rest), code n | -: 0, 0
bool ntdoreswds(bool write, __int__* count, __int__* code, Ref<trees> words) {
  NtFrame nt("ntdoreswds", doreswds_err, AsBool(write), AsTree(words.get()));
  std::vector<trees*> entries;
  nt.ok = ChainEntries(words.get(), &entries);
  int32_t n = 0;
  int32_t category_code = 0;
  // From the oldest entry up: where the recursion comes back.
  for (auto it = entries.rbegin(); nt.ok && it != entries.rend(); ++it) {
    fntcheckpoint();
    if (IsCode(*it, code::kTk)) {
      category_code = TreeIntOf(*it);
    } else {
      n = WrapAdd(n, 3);
      if (write) WriteResWord(TreeIntOf(*it), category_code);
    }
  }
  return nt.Exit(OutInt(count, n), OutInt(code, category_code));
}

bool doreswds_err(int32_t k) { return NoMessages(k); }

}  // namespace mox
