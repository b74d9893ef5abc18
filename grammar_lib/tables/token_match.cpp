// Token matching of generated parsers.
#include "grammar_lib/tables/token_match.h"

#include "grammar_lib/compile/abort_guard.h"
#include "grammar_lib/channels/debug_channel.h"
#include "grammar_lib/tables/reserved_words.h"
#include "grammar_lib/tables/string_table.h"
#include "runtime/objects/int32.h"

namespace mox {

// The shown code only reads NexToken, apart from the reset to 0; Gitoken->GoGetIt() is the step
// that moves on to the next token.
int32_t NexToken = 0;
int32_t Taken = 0;
Ref<__Getoken__> Gitoken;
Ref<__Moxgem__> RunMe;

void SayMach(int32_t code) {
  bool noisy = NoisyScan != 0;
  sWriteText(" M");
  if (code > 0) sWriteC('=');
  if (noisy) {
    sWriteI(code);
    sWriteC('=');
  }
  sWriteI(NexToken);
  if (noisy) {
    sWriteC('/');
    sWriteI(RecentStrx);
    sWriteC(code < 0 ? ' ' : '=');
  }
}

bool MatchToken(int32_t code) {
  if (DeferAbort != 0) Abortit(nullptr);
  bool noisy = NoisyScan != 0;
  // Traced before the comparison, because a reserved-word match clears RecentStrx and the trace
  // prints it.
  if (noisy) SayMach(code);
  if (code == NexToken) {
    LastMatchResult = -code;
  } else if (code != 0 && ReservedWord(RecentStrx) == code) {
    // Code 0 is what an unregistered text looks up to: it never takes a token.
    RecentStrx = 0;
  } else {
    LastMatchResult = 0;
    if (noisy) sWriteC('F');
    return false;
  }
  // A zero or negative Taken restarts the count, so -3 becomes 1 while 4 becomes 5.
  Taken = WrapAdd(Taken > 0 ? Taken : 0, 1);
  if (noisy) {
    sWriteC('T');
    sWriteI(Taken);
    sWriteC('.');
  } else if (Debugging > 0) {
    SayMach(code);
  }
  // With no scanner object the match still succeeds, but NexToken stays as it is and the same
  // token can match again.
  if (Gitoken) Gitoken->GoGetIt();
  return true;
}

void ResetTokenState() {
  NexToken = 0;
  RecentStrx = 0;
  LastCharacter = 0;
  LastMatchResult = 0;
  SetResWordList(nullptr);
}

}  // namespace mox
