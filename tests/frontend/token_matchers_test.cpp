// The scanner's start, the reserved words, the token matchers of the
// nonterminals, the scanner object's slots, and a full string table ending
// the compile before the token after the lost one is taken.
#include <functional>
#include <string>
#include <vector>

#include "compiler/frontend/scanner_tables.h"
#include "compiler/frontend/token_codes.h"
#include "grammar_lib/tables/reserved_words.h"
#include "grammar_lib/compile/scanner_start.h"
#include "runtime/trace/run_status.h"
#include "scanner_fixture.h"

namespace mox::testing {
namespace {

using Matchers = ScannerTest;

TEST_F(Matchers, TheReservedWordsTakeTheFirstIdsInsideTheArray) {
  badChar = true;  // a scanner that ended in an earlier compile starts again
  Start("mox");
  EXPECT_EQ(ResWordList(), ResWords());
  EXPECT_EQ(EquivClassTables(), EquivTbls());
  ASSERT_EQ(ResWords()->Size(), 68);
  EXPECT_TRUE(ResWords()->IsPermanent());
  const char* words[] = {"mox",   "scanner", "equivalent", "ignore", "parser", "transformer", "end",   "type",
                         "global", "false",  "true",       "funct",  "table",  "set",         "int",   "bool",
                         "tree",  "str",     "empty",      "otherwise", "vacant", "nome"};
  const int32_t codes[] = {999,  1083, 1095, 1125, 1176, 1185, 1245, 1266, 1323, 1359, 1362,
                           1371, 1431, 1434, 1437, 1440, 1443, 1446, 2235, 2382, 2472, 2475};
  int32_t id = 30;
  for (size_t i = 0; i < 22; ++i, id += 3) {
    if (id == 63) id += 3;  // never given
    EXPECT_EQ(Text(id), words[i]);
    EXPECT_EQ(ResWords()->Data()[id - 30], 2) << words[i];
    EXPECT_EQ(ResWords()->Data()[id - 29], codes[i]) << words[i];
    EXPECT_EQ(ReservedWord(id), codes[i]) << words[i];
  }
  EXPECT_EQ(id - 3, 96) << "the last word's cells are the array's last";
  EXPECT_EQ(Describe(), "IDENT mox") << "the first token is read";
  EXPECT_EQ(IdentValue, 30);
  EXPECT_FALSE(badChar);
}

TEST_F(Matchers, TheStartKeepsTheStateTheLastScanLeft) {
  CurrentState = 5;  // as after an "=": the next ">" continues it
  Start(">x");
  EXPECT_EQ(TokensToEnd(), "2007 | IDENT x | -1");
}

// Which matcher takes a word: MatchToken only with the reserved word's
// code, MachTok3 only an identifier that is no reserved word, MachTok2 only
// a string.
TEST_F(Matchers, ReservedWordsIdentifiersAndStrings) {
  enum Matcher { kWord, kIdent, kString };
  struct Case {
    std::string text;
    Matcher matcher;
    bool taken;
    std::string value;
  } cases[] = {
      {"end x", kWord, true, ""},        {"end x", kIdent, false, ""},   {"end x", kString, false, ""},
      {"End x", kWord, false, ""},       {"End x", kIdent, true, "End"}, {"'end' x", kWord, false, ""},
      {"'end' x", kIdent, false, ""},    {"'end' x", kString, true, "end 0"},
      {"\"end\" x", kString, true, "end 1"}, {"set x", kIdent, false, ""},   {"sets x", kIdent, true, "sets"},
  };
  for (const Case& c : cases) {
    Start(c.text);
    std::string before = Describe();
    Taken = 0;
    __int__ id{kStackRecord};
    __bool__ quote{kStackRecord};
    bool taken = false;
    switch (c.matcher) {
      case kWord: taken = MatchToken(tok::kEndWord); break;
      case kIdent: taken = MachTok3(&id); break;
      case kString: taken = MachTok2(&id, &quote); break;
    }
    EXPECT_EQ(taken, c.taken) << c.text << " / " << c.matcher;
    if (taken) {
      EXPECT_EQ(Describe(), "IDENT x") << c.text << ": the next token is current";
      EXPECT_EQ(Taken, 1);
      std::string value = Text(id.value);
      if (c.matcher == kString) value += " " + std::to_string(quote.value);
      EXPECT_EQ(value, c.value) << c.text;
    } else {
      EXPECT_EQ(Describe(), before) << c.text << ": nothing taken";
      EXPECT_EQ(Taken, 0);
      EXPECT_EQ(id.value, 0) << "the box untouched";
    }
  }
}

TEST_F(Matchers, TheRegistrationOfTheWordsIsNoLookupOfAToken) {
  Start("; 5");
  EXPECT_EQ(RecentStrx, 0);
  EXPECT_FALSE(MatchToken(tok::kNome)) << "the last word registered";
  EXPECT_TRUE(MatchToken(tok::kSemicolon));
  Start("5");
  EXPECT_TRUE(MachTok4(nullptr)) << "a number as the first token";
}

TEST_F(Matchers, ANumberBeforeLettersLeavesTheIdentifierCurrent) {
  Start("12ab");
  __int__ value{kStackRecord};
  Taken = -1;
  ASSERT_TRUE(MachTok4(&value));
  EXPECT_EQ(value.value, 12);
  EXPECT_EQ(Taken, 1);
  EXPECT_EQ(Describe(), "IDENT ab");
  EXPECT_FALSE(MachTok4(&value)) << "an identifier is no number";
  ASSERT_TRUE(MachTok3(nullptr)) << "a null box is allowed";
  EXPECT_EQ(Taken, 2);
  EXPECT_EQ(NexToken, -1);
}

TEST_F(Matchers, AfterTheEndEveryMatcherFails) {
  Start("x");
  ASSERT_TRUE(MachTok3(nullptr));
  ASSERT_EQ(NexToken, -1);
  EXPECT_FALSE(MachTok2(nullptr, nullptr));
  EXPECT_FALSE(MachTok3(nullptr));
  EXPECT_FALSE(MachTok4(nullptr));
  const int32_t codes[] = {tok::kString, tok::kIdent, tok::kNumber, tok::kMinus, tok::kSemicolon, tok::kArrow,
                           tok::kDotDot, tok::kLessGreater, tok::kMox, tok::kEndWord, tok::kNome, tok::kColon};
  for (int32_t code : codes) EXPECT_FALSE(MatchToken(code)) << code;
  EXPECT_EQ(NexToken, -1);
}

TEST_F(Matchers, TheScannerObjectsSlots) {
  EXPECT_EQ(scanner_->Kind(), kGoTokenCode);
  EXPECT_EQ(scanner_->nwords, 2u);
  EXPECT_TRUE(IsA(scanner_, &kGetokenBlock));
  EXPECT_EQ(scanner_->class_block, &kGoTokenBlock);
  Start("ab;x");
  Getoken();
  ASSERT_EQ(NexToken, 1116);
  ASSERT_EQ(CurrentState, 35) << "the x is under way";
  scanner_->ReInit();
  EXPECT_EQ(CurrentState, 0);
  EXPECT_EQ(ScanNextCh, 0);
  EXPECT_EQ(NexToken, 1116) << "the token stays";
  // A restart rewinds the input and resets the scanner: the first token
  // comes again.
  ASSERT_TRUE(fnStartScanner(true));
  EXPECT_EQ(TokensToEnd(), "IDENT ab | 1116 | IDENT x | -1");
  // After the end badChar stays: ReInit does not touch it.
  scanner_->ReInit();
  EXPECT_TRUE(badChar);
  scanner_->GoGetIt();
  EXPECT_EQ(NexToken, -1);
  ASSERT_TRUE(fnStartScanner(true));
  EXPECT_EQ(NexToken, -1) << "a restart does not start an ended scanner";
  EXPECT_EQ(scanner_->InitScan(), 1);
  EXPECT_EQ(Describe(), "IDENT ab") << "InitScan does, on the input as the restart left it";
}

TEST_F(Matchers, TracesOfAMatch) {
  struct Case {
    std::string text;
    int32_t noisy;
    std::function<bool()> match;
    std::string trace;
  } cases[] = {
      {"'s' x", 0, [] { return MachTok2(nullptr, nullptr); }, "=STR 99=s false\n"},
      {"\"s\" x", 0, [] { return MachTok2(nullptr, nullptr); }, "=STR 99=s true\n"},
      {"y x", 0, [] { return MachTok3(nullptr); }, "=ID 99=y\n"},
      {"42 x", 0, [] { return MachTok4(nullptr); }, "=NUM 42\n"},
      {"42 x", 1, [] { return MachTok4(nullptr); }, " M-4=4/0 s0:=NUM 42 T1.\n"},
  };
  for (const Case& c : cases) {
    Start(c.text);
    Taken = 0;
    Debugging = 1;
    NoisyScan = c.noisy;
    ClearDebugChannel();
    ASSERT_TRUE(c.match()) << c.text;
    Debugging = 0;
    NoisyScan = 0;
    std::string log = Log();
    EXPECT_EQ(log.substr(0, c.trace.size()), c.trace) << c.text;
  }
}

TEST_F(Matchers, TheActionsCompanionAbortsOnlyForAnErrorNumber) {
  errnx = 0;
  EXPECT_TRUE(do_serr());
  EXPECT_EQ(Log(), "");
  KitRun run = Run([] {
    errnx = 3;
    return do_serr();
  });
  EXPECT_FALSE(run.returned);
  EXPECT_EQ(run.abort_message, "Syntax error .. ..") << "the error line holds nothing";
  EXPECT_TRUE(RunFailed());
}

// The string store shrunk so that it fills while a token is scanned: the
// token is lost, and the next matcher ends the compile with the abort the
// string table left pending, before it takes the token after the lost one.
TEST_F(Matchers, AFullStringTableEndsTheCompile) {
  struct Case {
    std::string name;
    int32_t pool_words, index_words;
    std::string text;
    std::vector<std::string> taken;
  } cases[] = {
      // The reserved words end at offset 139: the pool of 40 words takes
      // texts up to offset 151, so the long name fills it.
      {"the pool fills inside an identifier", 40, 30720, "a b abcdefghijklmnopqrstuvwxyz c d", {"a", "b"}},
      // Ids 99 and 102 fit; the string's id 105 has no room for its entries.
      {"no id for a string", 32772, 108, "a 'b' 'c' d", {"a", "'b'"}},
      // The first step of Getoken: the reserved words themselves do not fit.
      {"the reserved words do not fit", 20, 30720, "a b", {}},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(SetStringTableSize(c.pool_words, c.index_words));
    std::vector<std::string> taken;
    KitRun run = Run([&] {
      ScanText(c.text);
      for (;;) {
        __int__ id{kStackRecord};
        if (MachTok3(&id)) {
          taken.push_back(Text(id.value));
        } else if (MachTok2(&id, nullptr)) {
          taken.push_back("'" + Text(id.value) + "'");
        } else {
          return false;
        }
      }
    });
    EXPECT_FALSE(run.returned) << c.name;
    EXPECT_EQ(run.abort_message, "String table full") << c.name;
    EXPECT_EQ(taken, c.taken) << c.name;
    EXPECT_TRUE(Has(run.debug, "* Aborting String table full")) << c.name;
    alerts_shown.clear();
  }
}

}  // namespace
}  // namespace mox::testing
