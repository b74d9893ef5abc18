/*
 * Turns source characters into tokens with a state table and a table of numbered actions.
 * ActionBuilder fills the action table at compile time; at run time Getoken steps the state
 * machine and sends each action number through its ActSet procedure to RunAction. The loop ends
 * when an action sets NexToken. State, lookahead and accumulator are globals that outlive a call,
 * so each Getoken resumes where the last one stopped.
 */
#include "compiler/frontend/scanner.h"

#include <array>

#include "compiler/frontend/scanner_tables.h"
#include "compiler/frontend/token_codes.h"
#include "compiler/kit/scan_step.h"
#include "grammar_lib/compile/abort_guard.h"
#include "grammar_lib/trees/boxes.h"
#include "grammar_lib/channels/debug_channel.h"
#include "grammar_lib/channels/scanner_reader.h"
#include "grammar_lib/tables/string_table.h"
#include "grammar_lib/tables/token_match.h"
#include "runtime/trace/checkpoints.h"
#include "runtime/objects/int32.h"

namespace mox {
namespace {

constexpr int32_t kThisModule = kModCompiler;

// What an action does, and what a variant does after it whether or not the
// action's library calls succeeded.
enum class Effect : uint8_t {
  kNothing,
  kToken,         // NexToken := code
  kAccumulate,    // accumulator := accumulator * 10 + digit
  kClearAccum,    // accumulator := 0
  kAddChar,       // LastCharacter to the text
  kNewTextAdd,    // a new text, LastCharacter added
  kNewText,       // a new text
  kNumber,        // accumulate, NUMBER
  kIdent,         // add, IDENT
  kOneLetter,     // a new text, add, IDENT
  kDoubleString,  // STRING, quote flag 1
  kSingleString,  // STRING, quote flag 0
};
enum class After : uint8_t { kNothing, kBadChar, kClearAccum };

// The defaults describe an action without effect, which is what a number that was never defined
// does when run.
struct Action {
  Effect effect = Effect::kNothing;
  After after = After::kNothing;
  int32_t code = 0;
  // Read only by the builder, to catch duplicates.
  bool defined = false;
};

// Eight action procedures of sixteen numbers each: 0 to 127.
constexpr int32_t kActions = 128;

class ActionBuilder {
 public:
  constexpr std::array<Action, kActions> Build() {
    for (const Punctuation& p : kPunctuation) Accepts(p.accept, Effect::kToken, p.code);
    for (const ValueAccept& v : kValueAccepts) Accepts(v.accept, ValueEffect(v.state), 0);
    // Sets no token itself: the loop in Getoken goes round once more, finds badChar set and gives
    // kEnd.
    Define(72, Effect::kNothing, After::kBadChar, 0);
    Define(112, Effect::kAccumulate, After::kNothing, 0);
    Define(113, Effect::kClearAccum, After::kNothing, 0);
    Define(114, Effect::kAddChar, After::kNothing, 0);
    Define(115, Effect::kNewTextAdd, After::kNothing, 0);
    Define(116, Effect::kNewText, After::kNothing, 0);
    Define(73, Effect::kAddChar, After::kNothing, 0);  // single-quoted body
    Define(75, Effect::kAddChar, After::kNothing, 0);  // double-quoted body
    return actions_;
  }

 private:
  static constexpr Effect ValueEffect(int32_t state) {
    switch (state) {
      case kStateNumber: return Effect::kNumber;
      case kStateIdent: return Effect::kIdent;
      case kStateOneLetter: return Effect::kOneLetter;
      case kStateDoubleEnd: return Effect::kDoubleString;
      // Any state not named above lands here, so a new kind of value token needs its own case.
      default: return Effect::kSingleString;
    }
  }

  // One accept has up to three action numbers with the same effect, differing in what follows it.
  // The digit variant clears the accumulator after the effect, so a kNumber effect has already
  // copied its value by then; a negative digit means there is no such variant.
  constexpr void Accepts(AcceptActions accept, Effect effect, int32_t code) {
    Define(accept.plain, effect, After::kNothing, code);
    Define(accept.last, effect, After::kBadChar, code);
    if (accept.digit >= 0) Define(accept.digit, effect, After::kClearAccum, code);
  }

  constexpr void Define(int32_t number, Effect effect, After after, int32_t code) {
    // Reached in constant evaluation, the throw stops the build, for a number out of range as well
    // as for a duplicate. Number 0 is refused because Getoken runs it as the idle action once
    // badChar is set.
    if (number <= 0 || number >= kActions || actions_[number].defined) throw "an action number used twice";
    actions_[number] = {effect, after, code, true};
  }

  std::array<Action, kActions> actions_{};
};

constexpr std::array<Action, kActions> kActionTable = ActionBuilder().Build();

// The text under construction looked up in the string table (equivalence
// 0: exactly as written); false when the lookup failed.
bool LookUp(int32_t category, int32_t* id) {
  __int__ box{kStackRecord};
  if (!fnstrindex(0, category, &box)) return false;
  *id = box.value;
  return true;
}

void Accumulate() {
  // With 12 accumulated, the character '3' gives 12 * 10 + 3 = 123. Overflow wraps: 429496729
  // followed by '6' gives 0.
  NumAccum = static_cast<uint32_t>(WrapAdd(WrapMul(static_cast<int32_t>(NumAccum), 10), LastCharacter - '0'));
}

void IdentToken() {
  int32_t id = 0;
  // A failed lookup leaves NexToken at kNone, so Getoken goes on scanning instead of returning a
  // token with a stale id.
  if (!LookUp(2, &id)) return;
  NexToken = tok::kIdent;
  IdentValue = id;
}

void StringToken(int32_t quote) {
  int32_t id = 0;
  if (!LookUp(1, &id)) return;
  QuoteValue = quote;
  NexToken = tok::kString;
  StringValue = id;
}

// The effect of an action; a failing library call ends it early.
void RunEffect(const Action& a) {
  switch (a.effect) {
    case Effect::kNothing:
      return;
    case Effect::kToken:
      NexToken = a.code;
      return;
    case Effect::kAccumulate:
      Accumulate();
      return;
    case Effect::kClearAccum:
      NumAccum = 0;
      return;
    case Effect::kAddChar:
      fnaddtbl(LastCharacter);
      return;
    case Effect::kNewTextAdd:
      if (fninitbl()) fnaddtbl(LastCharacter);
      return;
    case Effect::kNewText:
      fninitbl();
      return;
    case Effect::kNumber:
      // The last digit is still pending in LastCharacter and must go in before the copy: 4
      // accumulated and '2' pending give 42. Values from 2147483648 up come out negative in
      // NumberValue.
      Accumulate();
      NexToken = tok::kNumber;
      NumberValue = static_cast<int32_t>(NumAccum);
      return;
    case Effect::kIdent:
      if (fnaddtbl(LastCharacter)) IdentToken();
      return;
    case Effect::kOneLetter:
      // No earlier action has begun a text for a one-letter name, so it is begun here; kIdent adds
      // to one already begun.
      if (fninitbl() && fnaddtbl(LastCharacter)) IdentToken();
      return;
    case Effect::kDoubleString:
      StringToken(1);
      return;
    case Effect::kSingleString:
      StringToken(0);
      return;
  }
}

void RunAction(int32_t number) {
  const Action& a = kActionTable[static_cast<size_t>(number)];
  RunEffect(a);
  if (a.after == After::kBadChar) {
    badChar = true;
  } else if (a.after == After::kClearAccum) {
    NumAccum = 0;
  }
}

template <int32_t K>
void RunActionSet(int32_t action) {
  errnx = 0;
  // Action 72 passes only for K = 4, as 72 >> 4 is 4. The test also keeps the table index within 0
  // to 127, whatever number a caller gives.
  if ((action >> 4) == K) RunAction(action);
}

using ActionSet = void (*)(int32_t);
constexpr ActionSet kActionSets[8] = {&ActSet0, &ActSet1, &ActSet2, &ActSet3,
                                      &ActSet4, &ActSet5, &ActSet6, &ActSet7};

// The next lookahead: NUL at the end of input (scanning ends) and at a line
// end (the line is skipped), else the character read.
int32_t ReadLookahead() {
  // badChar is set while the last character is still pending. The current step runs once more with
  // NUL as lookahead and can finish that token; kEnd comes on the next round.
  if (EndFi() != 0) {
    badChar = true;
    return 0;
  }
  if (EndLine() != 0) {
    ReadLin();
    return 0;
  }
  return ReadCh() & 0xFF;
}

// " `" state, "+" and the character (33 to 126) or "-" and its code, "/"
// class, "=" action, "," next state.
void TraceStep(int32_t state, int32_t ch, int32_t cls, int32_t ix) {
  sWriteText(" `");
  sWriteI(state);
  if (ch >= 33 && ch <= 126) {
    sWriteC('+');
    sWriteC(static_cast<char>(ch));
  } else {
    sWriteC('-');
    sWriteI(ch);
  }
  sWriteC('/');
  sWriteI(cls);
  sWriteC('=');
  // ix holds the action above its low 12 bits and the next state in them: 294917 is 72 * 4096 + 5,
  // traced as "=72,5".
  sWriteI(ix >> 12);
  sWriteC(',');
  sWriteI(ix & 0xFFF);
}

}  // namespace

int32_t CurrentState = 0;
int32_t ScanNextCh = 0;
bool badChar = false;
int32_t errnx = 0;

uint32_t NumAccum = 0;
int32_t NumberValue = 0;
int32_t IdentValue = 0;
int32_t StringValue = 0;
int32_t QuoteValue = 0;

void ActSet0(int32_t action) { RunActionSet<0>(action); }
void ActSet1(int32_t action) { RunActionSet<1>(action); }
void ActSet2(int32_t action) { RunActionSet<2>(action); }
void ActSet3(int32_t action) { RunActionSet<3>(action); }
void ActSet4(int32_t action) { RunActionSet<4>(action); }
void ActSet5(int32_t action) { RunActionSet<5>(action); }
void ActSet6(int32_t action) { RunActionSet<6>(action); }
void ActSet7(int32_t action) { RunActionSet<7>(action); }

void Getoken() {
  Checkpoints cp("Getoken", MOX_HERE);
  errnx = 0;
  if (DeferAbort != 0) Abortit(nullptr);
  cp.At(MOX_HERE);
  ShoTokSwap();
  NexToken = tok::kNone;
  // Read once, so a token is traced from start to end or not at all.
  bool noisy = NoisyScan != 0;
  while (NexToken == tok::kNone) {
    int32_t ix = 0;
    // The old lookahead becomes the character to act on before a new one is read. On the very
    // first step it is the initial NUL.
    LastCharacter = ScanNextCh;
    EchoCh(LastCharacter <= ' ' || LastCharacter > 127 ? ' ' : LastCharacter);
    if (badChar) {
      // ix stays 0 here, so the machine returns to state 0 and runs action 0, which does nothing.
      NexToken = tok::kEnd;
    } else {
      ScanNextCh = ReadLookahead();
      ix = ScanStep(StateTable, kScanColumns, CurrentState, charClass[static_cast<size_t>(ScanNextCh & 0xFF)]);
    }
    // Must come before CurrentState changes, since the trace shows the state being left.
    if (noisy) TraceStep(CurrentState, ScanNextCh, charClass[static_cast<size_t>(ScanNextCh & 0xFF)], ix);
    CurrentState = ScanNext(ix);
    int32_t action = ScanAction(ix);
    kActionSets[(action >> 4) & 7](action);
  }
  if (noisy) {
    sWriteC('/');
    sWriteI(NexToken);
  }
}

// NexToken and LastCharacter are not among the variables cleared here.
void ResetScannerState() {
  CurrentState = 0;
  ScanNextCh = 0;
  badChar = false;
  errnx = 0;
  NumAccum = 0;
  NumberValue = 0;
  IdentValue = 0;
  StringValue = 0;
  QuoteValue = 0;
}

}  // namespace mox
