// Reserved words, token matching and the start of the scanner.
#include <string>
#include <vector>

#include "grammar_fixture.h"
#include "host/system/threads.h"
#include "grammar_lib/tables/reserved_words.h"
#include "grammar_lib/compile/scanner_start.h"
#include "runtime/files/debug_log_hook.h"

namespace mox::testing {
namespace {

constexpr int32_t kIdentifier = 1;  // the scanner's code of an identifier

// A scanner that hands out a fixed list of token codes, then -1.
class ListScanner : public __Getoken__ {
 public:
  // Goes back to the first token but keeps the tokens and the read count, so a test can compare
  // reads across a restart.
  void ReInit() override {
    ++reinits;
    next = 0;
  }
  void GoGetIt() override {
    ++reads;
    // At the end of the list the index stays put, so further reads keep giving -1.
    NexToken = next < tokens.size() ? tokens[next++] : -1;
  }

  std::vector<int32_t> tokens;
  size_t next = 0;
  // Counts calls, including those past the end of the list.
  int reads = 0;
  int reinits = 0;
};

// Gives a test an empty string table, a ListScanner as the current scanner and an empty reserved
// word list. A match that succeeds reads its next token from the scanner's list.
class TokenMatch : public GrammarLibTest {
 protected:
  void SetUp() override {
    GrammarLibTest::SetUp();
    ASSERT_TRUE(InitStrings());
    scanner = NewClassObj<ListScanner>();
    // Gitoken and the scanner field refer to the same object: the library reads through the one,
    // while tests fill the list and check the counters through the other.
    Gitoken = Ref<__Getoken__>::Adopt(scanner);
    SetResWordList(Ref<IntArray>::Adopt(static_cast<IntArray*>(NewObj(68, kKindWords, 0))));
  }

  void TearDown() override {
    // The global is emptied before the object is destroyed, so Gitoken isn't left pointing at a
    // dead scanner.
    Gitoken.Reset();
    TypedDeleter<ListScanner>(scanner);
    GrammarLibTest::TearDown();
  }

  // The id of the text as the identifier scanner enters it.
  static int32_t ScanIdentifier(const std::string& text, int32_t category) {
    __int__ id{kStackRecord};
    fninitbl();
    for (char c : text) fnaddtbl(c);
    fnstrindex(0, category, &id);
    // With the identifier code as current token and the new id in RecentStrx, the state is the one
    // in which MatchToken can recognise a reserved word.
    NexToken = kIdentifier;
    return id.value;
  }

  ListScanner* scanner = nullptr;
};

TEST_F(TokenMatch, TheCurrentTokenIsTakenAndCounted) {
  struct Case {
    int32_t taken_before;
    int32_t taken_after;
  } cases[] = {{-1, 1}, {0, 1}, {3, 4}};
  // A count that isn't positive restarts at 1, so -1 goes to 1 and not to 0; 3 simply goes on to
  // 4.
  for (const Case& c : cases) {
    NexToken = 5;
    Taken = c.taken_before;
    int reads = scanner->reads;
    EXPECT_TRUE(MatchToken(5));
    EXPECT_EQ(Taken, c.taken_after) << c.taken_before;
    EXPECT_EQ(scanner->reads, reads + 1);
    // A match on the token's own code is reported as the negated code, while a match through a
    // reserved word gives the positive one, as 40 in a later test.
    EXPECT_EQ(LastMatchResult, -5);
  }
  NexToken = 5;
  Taken = 2;
  EXPECT_FALSE(MatchToken(6));
  EXPECT_EQ(Taken, 2);
  EXPECT_EQ(LastMatchResult, 0);
  EXPECT_EQ(scanner->reads, 3) << "no token read after a mismatch";
}

TEST_F(TokenMatch, WithoutAScannerTheTokenIsStillCounted) {
  Gitoken.Reset();
  NexToken = 5;
  EXPECT_TRUE(MatchToken(5));
  EXPECT_EQ(Taken, 1);
  // Nothing replaces the token, so 5 stays current after it has been taken.
  EXPECT_EQ(NexToken, 5);
}

TEST_F(TokenMatch, AReservedWordIsMatchedOnce) {
  AddResWord(40, 2, MakeStr("while", 0, 0));
  int32_t id = RecentStrx;
  EXPECT_EQ(id, 30);
  // Id 30 is the first string of a fresh table, and its registration fills the first two words of
  // the list: the category 2, then the code 40.
  EXPECT_EQ(ResWordList()->Data()[0], 2);
  EXPECT_EQ(ResWordList()->Data()[1], 40);
  EXPECT_EQ(ScanIdentifier("while", 2), id) << "the scanner finds the registered text";
  // The token read after the match is again an identifier. The second match therefore fails
  // because RecentStrx was set to 0, not because the token code changed.
  scanner->tokens = {kIdentifier};
  EXPECT_TRUE(MatchToken(40));
  EXPECT_EQ(RecentStrx, 0);
  EXPECT_EQ(LastMatchResult, 40);
  EXPECT_EQ(Taken, 1);
  EXPECT_EQ(NexToken, kIdentifier);
  EXPECT_FALSE(MatchToken(40)) << "a second match before the next text fails";
  EXPECT_EQ(Taken, 1);
  EXPECT_EQ(scanner->reads, 1);
}

TEST_F(TokenMatch, ReservedWordLookups) {
  AddResWord(40, 2, MakeStr("while", 0, 0));
  int32_t other_category = ScanIdentifier("while", 3);  // an equal text of another category
  int32_t unregistered = ScanIdentifier("whilst", 2);
  EXPECT_EQ(ReservedWord(30), 40);
  EXPECT_EQ(LastMatchResult, 40);
  EXPECT_EQ(ReservedWord(other_category), 0);
  EXPECT_EQ(LastMatchResult, 0);
  EXPECT_EQ(ReservedWord(unregistered), 0);
  EXPECT_EQ(ReservedWord(0), 0);
  // Between two ids lie a code and a zero word: never a registration.
  EXPECT_EQ(ReservedWord(32), 0);
  EXPECT_EQ(ReservedWord(29), 0);
  EXPECT_EQ(ReservedWord(30 + 67), 0) << "beyond the list";

  // A word whose id lies beyond the list is entered but not registered.
  SetResWordList(Ref<IntArray>::Adopt(static_cast<IntArray*>(NewObj(4, kKindWords, 0))));
  AddResWord(41, 2, MakeStr("until", 0, 0));
  int32_t until = RecentStrx;
  // The string table is not reset along with the list, so the new text gets an id after the
  // earlier ones and falls outside the short list.
  EXPECT_GT(until, 30 + 2);
  EXPECT_EQ(ReservedWord(until), 0);
  EXPECT_EQ(ReservedWord(30), 0) << "the new list holds nothing yet";
  SetResWordList(nullptr);
  EXPECT_EQ(ReservedWord(30), 0);
}

TEST_F(TokenMatch, CodeZeroNeverTakesATokenWithoutMatching) {
  int32_t id = ScanIdentifier("name", 2);
  ASSERT_EQ(RecentStrx, id);
  NexToken = 5;
  // ReservedWord gives 0 for this unregistered name, which equals the code asked for. That 0 means
  // no reserved word and must not count as a match; 5 is not 0 either, so the token stays.
  EXPECT_FALSE(MatchToken(0));
  EXPECT_EQ(Taken, 0);
  EXPECT_EQ(RecentStrx, id);
  EXPECT_EQ(scanner->reads, 0);
  NexToken = 0;
  EXPECT_TRUE(MatchToken(0)) << "a current token of code 0 still matches";
}

TEST_F(TokenMatch, MatchTraces) {
  AddResWord(40, 2, MakeStr("while", 0, 0));
  NexToken = 5;
  Debugging = 1;
  // The scanner's list is empty, so this match leaves -1 as the current token, which is the code
  // the next call asks for.
  MatchToken(5);
  MatchToken(-1);
  EXPECT_EQ(Log(), " M=5 M-1") << "the trace shows the token after the match";
  ClearDebugChannel();
  NoisyScan = 1;
  NexToken = 5;
  Taken = 0;
  MatchToken(5);
  MatchToken(7);
  RecentStrx = 30;
  NexToken = kIdentifier;
  MatchToken(40);
  // An entry shows the code asked for, the current token and the recent string id, and ends in F
  // or in T with the new count. In the last one 40 is asked for, the token is 1, the string is 30
  // and the count goes from 1 to 2.
  EXPECT_EQ(Log(), " M=5=5/30=T1. M=7=-1/30=s30:2/F M=40=1/30=s30:2/T2.");
  ClearDebugChannel();
  AddResWord(41, 2, MakeStr("do-it", 0, 0));
  const std::string trace = "*AddResWd `do-it` 41@4 true ";  // after the string table's own trace
  // The sizes are unsigned: with a log shorter than the trace the subtraction below would wrap and
  // substr would throw, so the test stops here instead.
  ASSERT_GE(Log().size(), trace.size());
  EXPECT_EQ(Log().substr(Log().size() - trace.size()), trace);
}

TEST_F(TokenMatch, APendingAbortEndsTheCompileAtTheNextMatch) {
  NexToken = 5;
  // This call only leaves the abort pending. The token 5 would match, and Taken still being 0
  // shows that the abort comes before the token is counted.
  DeferAbortWith(MakeStr("User killed", 0, 0));
  EXPECT_THROW(MatchToken(5), host::ThreadEnd);
  EXPECT_EQ(Taken, 0);
}

std::vector<std::string> log_lines;
// Copies the characters, so the kept lines don't depend on the life of the library's string.
void KeepLogLine(Ref<Str> line) { log_lines.emplace_back(line->Chars()); }

// The input reader as a restart sees it.
int32_t input_position = 0;
int restores = 0;
bool InMemory() { return true; }
int32_t Position() { return input_position; }
void Restore(int32_t p) {
  input_position = p;
  ++restores;
}
// The entries are plain function pointers without a context argument, which is why the reader's
// position and counter are globals that SetUp has to set again for each test.
const InputRewind kRewind{&InMemory, &Position, &Restore};

// Adds to TokenMatch a log handler that keeps its lines, a simulated input reader and two tokens
// to hand out.
class ScannerStart : public TokenMatch {
 protected:
  void SetUp() override {
    TokenMatch::SetUp();
    log_lines.clear();
    SetDebugLogHandler(&KeepLogLine);
    SetInputRewind(&kRewind);
    input_position = 0x1000004;
    restores = 0;
    scanner->tokens = {7, 8};
  }
  void TearDown() override {
    SetDebugLogHandler(nullptr);
    TokenMatch::TearDown();
  }
};

TEST_F(ScannerStart, AFirstStartReadsTheFirstTokenAtTheDriverPosition) {
  DriverStartPos = 40 << 12;
  // Stale values on purpose: the start has to overwrite both positions and clear the last
  // character.
  SrcPos = 99;
  TokenStart = 98;
  LastCharacter = 'x';
  EXPECT_TRUE(fnStartScanner(false));
  EXPECT_EQ(SrcPos, 40 << 12);
  EXPECT_EQ(TokenStart, 40 << 12);
  EXPECT_EQ(LastCharacter, 0);
  EXPECT_EQ(NexToken, 7);
  EXPECT_EQ(scanner->reads, 1);
  EXPECT_EQ(scanner->reinits, 0);
  EXPECT_EQ(Log(), "F");
  EXPECT_EQ(log_lines, std::vector<std::string>{"- StartScan"});
}

TEST_F(ScannerStart, ARestartGoesBackToTheSavedPosition) {
  // The first start saves the input position 0x1000004, which the restart below returns to. The
  // extra read then uses up the second token, so getting 7 again needs ReInit before the next
  // read.
  fnStartScanner(false);
  scanner->GoGetIt();
  input_position = 0x400;  // the reader went on
  SrcPos = 5 << 12;
  Debugging = 1;
  ClearDebugChannel();
  EXPECT_TRUE(fnStartScanner(true));
  EXPECT_EQ(input_position, 0x1000004);
  EXPECT_EQ(restores, 1);
  EXPECT_EQ(scanner->reinits, 1);
  EXPECT_EQ(NexToken, 7) << "reset, then the first token again";
  EXPECT_EQ(SrcPos, 5 << 12) << "a restart leaves the positions to the reader";
  EXPECT_EQ(Log(), "*StartScanner* T");
  EXPECT_EQ(log_lines.size(), 2u);

  SetInputRewind(nullptr);  // no input held: nothing to go back to
  EXPECT_TRUE(fnStartScanner(true));
  // Without a rewind the input stays where it is, yet the scanner itself is still reset and read.
  EXPECT_EQ(restores, 1);
  EXPECT_EQ(scanner->reinits, 2);
}

TEST_F(ScannerStart, ALogPhaseAbove999TurnsOnTheScannerTrace) {
  LogPhase = 1003;
  Gitoken.Reset();
  EXPECT_TRUE(fnStartScanner(false));
  // The phase switches the trace on before the start writes its line, so the log shows the long
  // form instead of the bare F. Without a scanner the start still succeeds and reads nothing.
  EXPECT_EQ(NoisyScan, 1);
  EXPECT_EQ(Log(), "*StartScanner* F");
  EXPECT_EQ(scanner->reads, 0);
}

TEST_F(ScannerStart, TheTokenPosition) {
  // A position keeps the line above the low 12 bits and the character within them, so this one is
  // traced as 3.17.
  TokenStart = 3 << 12 | 17;
  __int__ box{kStackRecord};
  EXPECT_TRUE(fnsrctoklinch(&box));
  EXPECT_EQ(box.value, 3 << 12 | 17);
  EXPECT_EQ(Log(), "");
  Debugging = 2;
  EXPECT_FALSE(fnsrctoklinch(nullptr));
  EXPECT_EQ(Log(), "#3.17 ");
}

}  // namespace
}  // namespace mox::testing
