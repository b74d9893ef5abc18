#include "compiler/frontend/token_matchers.h"

#include <algorithm>
#include <array>

#include "compiler/frontend/scanner.h"
#include "compiler/frontend/scanner_tables.h"
#include "compiler/frontend/token_codes.h"
#include "compiler/kit/companion.h"
#include "grammar_lib/compile/abort_guard.h"
#include "grammar_lib/channels/debug_channel.h"
#include "grammar_lib/tables/reserved_words.h"
#include "grammar_lib/compile/scanner_start.h"
#include "grammar_lib/tables/string_table.h"
#include "grammar_lib/tables/string_text.h"
#include "grammar_lib/tables/token_match.h"
#include "runtime/trace/checkpoints.h"
#include "runtime/objects/int32.h"

namespace mox {
namespace {

constexpr int32_t kThisModule = kModCompiler;

constexpr int32_t kResWordCells = 68;
constexpr int32_t kIdentCategory = 2;

struct ResWordEntry {
  const char* text;
  int32_t code;
};

// In the order they are registered, which fixes their string ids.
constexpr std::array<ResWordEntry, 22> kReservedWords{{
    {"mox", tok::kMox},
    {"scanner", tok::kScanner},
    {"equivalent", tok::kEquivalent},
    {"ignore", tok::kIgnore},
    {"parser", tok::kParser},
    {"transformer", tok::kTransformer},
    {"end", tok::kEndWord},
    {"type", tok::kType},
    {"global", tok::kGlobal},
    {"false", tok::kFalse},
    {"true", tok::kTrue},
    {"funct", tok::kFunct},
    {"table", tok::kTable},
    {"set", tok::kSet},
    {"int", tok::kInt},
    {"bool", tok::kBool},
    {"tree", tok::kTree},
    {"str", tok::kStr},
    {"empty", tok::kEmpty},
    {"otherwise", tok::kOtherwise},
    {"vacant", tok::kVacant},
    {"nome", tok::kNome},
}};

struct ResWordBlock {
  ObjectHeader header;
  int32_t words[kResWordCells];
};
constinit ResWordBlock res_word_block{
    {kMarkStaticArray, static_cast<uint32_t>(kKindWords) << 16 | 0xFF00u, kResWordCells}, {}};

// The steps every matcher shares: the pending abort, the trace of the
// attempt, the token class and the reserved-word test, then the values, the
// count, the trace of the match and the next token.
template <class Write, class Show>
bool MatchClass(const Checkpoints& cp, int32_t n, Write write, Show show) {
  if (DeferAbort != 0) Abortit(nullptr);
  cp.At(MOX_HERE);
  if (NoisyScan != 0) SayMach(-n);
  if (NexToken != n) return false;
  if (ReservedWord(RecentStrx) != 0) return false;
  write();
  Taken = WrapAdd(Taken > 0 ? Taken : 0, 1);
  if (Debugging > 0) {
    show();
    if (NoisyScan != 0) {
      sWriteText(" T");
      sWriteI(Taken);
      sWriteC('.');
    }
    sWriteLn();
  }
  cp.At(MOX_HERE);
  Getoken();
  return true;
}

}  // namespace

IntArray* ResWords() { return reinterpret_cast<IntArray*>(&res_word_block.header); }

bool InitzScanner() {
  Checkpoints cp("InitzScanner", MOX_HERE);
  std::fill(std::begin(res_word_block.words), std::end(res_word_block.words), 0);
  SetEquivClassTables(Ref<IntArray>::Adopt(EquivTbls()));  // permanent: never counted
  SetResWordList(Ref<IntArray>::Adopt(ResWords()));
  ScanNextCh = 0;
  cp.At(MOX_HERE);
  for (const ResWordEntry& w : kReservedWords) AddResWord(w.code, kIdentCategory, MakeStr(w.text, 0, 0));
  // The last lookup was the registration of "nome", not a token: left as
  // it is, a first token that is no identifier or string would match
  // MatchToken of that word's code and fail every MachTok.
  RecentStrx = 0;
  badChar = false;
  cp.At(MOX_HERE);
  return fnStartScanner(false);
}

bool MachTok2(__int__* id, __bool__* quote) {
  Checkpoints cp("MachTok2", MOX_HERE);
  return MatchClass(
      cp, tok::kString,
      [&] {
        PutBox(id, StringValue);
        PutBox(quote, QuoteValue != 0);
      },
      [] {
        sWriteText("=STR");
        ShoStrn(StringValue);
        ShoBool(QuoteValue != 0);
      });
}

bool MachTok3(__int__* id) {
  Checkpoints cp("MachTok3", MOX_HERE);
  return MatchClass(
      cp, tok::kIdent, [&] { PutBox(id, IdentValue); },
      [] {
        sWriteText("=ID");
        ShoStrn(IdentValue);
      });
}

bool MachTok4(__int__* value) {
  Checkpoints cp("MachTok4", MOX_HERE);
  return MatchClass(
      cp, tok::kNumber, [&] { PutBox(value, NumberValue); },
      [] {
        sWriteText("=NUM");
        ShoInt(NumberValue);
      });
}

bool do_serr() { return NoMessages(errnx); }

}  // namespace mox
