// The compiler tests' runner: front-end code runs on a process of its own
// (the application's 256 MB stack) inside a begun compile, with its tokens
// from a script; the run hands back its result or its abort message, the
// output and the debug text it wrote, and the state of both stacks.
#pragma once

#include <unistd.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "grammar_lib/compile/abort_guard.h"
#include "grammar_lib/compile/compile_lifecycle.h"
#include "grammar_lib/compile/library_classes.h"
#include "grammar_lib/tables/mox_stack.h"
#include "grammar_lib/tables/string_table.h"
#include "grammar_lib/tables/token_match.h"
#include "host/system/files.h"
#include "tests/grammar_lib/compile_test_support.h"

namespace mox::testing {

// One token of a script: its code and the string id of its text (0: none).
struct ScriptToken {
  int32_t code;
  int32_t strx = 0;
};

// A scanner that delivers the tokens of a script, so that MatchToken runs
// unchanged: each GoGetIt sets NexToken and RecentStrx to the next token;
// past the end NexToken is -1 and RecentStrx 0.
class ScriptedTokens : public __Getoken__ {
 public:
  void GoGetIt() override {
    ++reads;
    if (next < tokens.size()) {
      NexToken = tokens[next].code;
      RecentStrx = tokens[next].strx;
      ++next;
    } else {
      NexToken = -1;
      RecentStrx = 0;
    }
  }
  std::vector<ScriptToken> tokens;
  size_t next = 0;   // the token the next GoGetIt delivers
  size_t reads = 0;  // GoGetIt calls: the first token, then one per token taken
};

// The string id of the text in the string table (category 2: identifiers
// and reserved words); 0 when the table is full. Inside a run.
inline int32_t StringId(const std::string& text, int32_t category = 2) {
  __int__ id{kStackRecord};
  if (!fninitbl()) return 0;
  for (char c : text) fnaddtbl(static_cast<unsigned char>(c));
  return fnstrindex(0, category, &id) ? id.value : 0;
}

// The text's last line that is not empty (line ends after it ignored).
inline std::string LastLine(const std::string& text) {
  size_t end = text.find_last_not_of('\n');
  if (end == std::string::npos) return "";
  size_t start = text.rfind('\n', end);
  start = start == std::string::npos ? 0 : start + 1;
  return text.substr(start, end + 1 - start);
}

// What a run left.
struct KitRun {
  bool returned = false;      // the body came back: no abort
  bool result = false;        // its answer
  std::string abort_message;  // the stop alert less "====>> " ("" without an abort)
  std::string output;         // the output file, CR LF read as LF
  std::string debug;          // the debug log from the body's start
  int32_t mox_stack_top = -1; // when the body came back
  int32_t nt_depth = -1;
};

class KitTest : public CompileTest {
 protected:
  void SetUp() override {
    CompileTest::SetUp();
    tokens_ = NewClassObj<ScriptedTokens>();
    Gitoken = Ref<__Getoken__>::Adopt(tokens_);
  }
  void TearDown() override {
    CompileTest::TearDown();
    TypedDeleter<ScriptedTokens>(tokens_);
  }

  // The tokens the next run reads.
  void Script(std::initializer_list<ScriptToken> tokens) { tokens_->tokens.assign(tokens); }
  void Script(const std::vector<ScriptToken>& tokens) { tokens_->tokens = tokens; }
  // The tokens the run took (every read after the first follows a match).
  size_t TokensTaken() const { return tokens_->reads > 0 ? tokens_->reads - 1 : 0; }

  // Begins a compile on a new process, reads the first token, runs the body
  // there and ends the compile when the body comes back.
  KitRun Run(const std::function<bool()>& body) {
    Grammar("");
    KitRun run;
    size_t from = 0;
    RunOnProcess("kit", [&](ProcessRec*) {
      ASSERT_EQ(MoxBegin(), 1);
      tokens_->next = 0;
      tokens_->reads = 0;
      Gitoken->GoGetIt();
      from = Log().size();
      run.result = body();
      run.returned = true;
      run.mox_stack_top = MoxStackTop();
      run.nt_depth = NtDepth;
      run.debug = Log().substr(from);
      MoxEnd();
    });
    if (!run.returned) run.debug = Log().substr(from);
    if (!alerts_shown.empty()) {
      const std::string& alert = alerts_shown.front();
      run.abort_message = alert.starts_with("====>> ") ? alert.substr(7) : alert;
    }
    run.output = OutputText();
    return run;
  }

  // The output file as written so far (beside its name while the channel is
  // open), CR LF read as LF.
  std::string OutputText() const {
    std::string beside = host::PathBeside(Output());
    std::string raw = ReadText(access(beside.c_str(), F_OK) == 0 ? beside : Output());
    std::string text;
    for (size_t i = 0; i < raw.size(); ++i) {
      if (raw[i] != '\r' || i + 1 >= raw.size() || raw[i + 1] != '\n') text.push_back(raw[i]);
    }
    return text;
  }

  ScriptedTokens* tokens_ = nullptr;
};

}  // namespace mox::testing
