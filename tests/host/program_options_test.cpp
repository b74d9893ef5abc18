/*
 * Feeds command lines to the option parser and checks the fields or the error text that come back.
 * Parse supplies the program name, so the tables list only the arguments after it. The parser
 * reports a fault as text in the error field, and a good command line leaves that field empty. The
 * grammar file and the --answer pairs are not plain fields: they are read back by taking answers
 * from the script.
 */
#include "host/answers/program_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The vector is taken by value so that the program name can be put in front. The count includes
// it: two arguments give an argc of 3.
host::ProgramOptions Parse(std::vector<const char*> args) {
  args.insert(args.begin(), "moxc");
  return host::ParseProgramOptions(static_cast<int>(args.size()), args.data());
}

TEST(ProgramOptions, EveryOptionInBothForms) {
  struct Case {
    std::vector<const char*> args;
    std::string display, keys, registry, log_dir, dest_root;
  };
  const Case cases[] = {
      {{}, "headless", "", "", "", ""},
      {{"--display", "headless", "--keys", "caps,shift"}, "headless", "caps,shift", "", "", ""},
      {{"--display=headless", "--keys=ctrl,esc"}, "headless", "ctrl,esc", "", "", ""},
      {{"--registry", "/r.txt", "--log-dir", "/logs", "--dest-root", "/out"}, "headless", "", "/r.txt", "/logs", "/out"},
      {{"--registry=/r.txt", "--log-dir=/logs", "--dest-root=/out"}, "headless", "", "/r.txt", "/logs", "/out"},
  };
  for (const Case& c : cases) {
    host::ProgramOptions o = Parse(c.args);
    EXPECT_EQ(o.error, "");
    EXPECT_EQ(o.display.display, c.display);
    EXPECT_EQ(o.display.keys, c.keys);
    EXPECT_EQ(o.registry, c.registry);
    EXPECT_EQ(o.log_dir, c.log_dir);
    EXPECT_EQ(o.dest_root, c.dest_root);
  }
}

TEST(ProgramOptions, TheAnswerScriptTakesItsOptionsAndTheGrammarFile) {
  host::ProgramOptions o = Parse({"--log-dir", "/logs", "--answer", "Compile=ok", "/src/g.mox"});
  EXPECT_EQ(o.error, "");
  EXPECT_EQ(o.log_dir, "/logs");  // the value is not taken for the grammar file
  // The bare argument comes back as the first open answer, the one not tied to a prompt.
  std::optional<host::ScriptedAnswer> first = o.script.TakeFirstOpenAnswer();
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->value, "/src/g.mox");
  // The scripted prompt may be shorter than the one asked: "Compile" answers "Compile
  // /src/g.mox?".
  std::optional<host::ScriptedAnswer> compile = o.script.Take("Compile /src/g.mox?");
  ASSERT_TRUE(compile.has_value());
  EXPECT_EQ(compile->value, "ok");
}

TEST(ProgramOptions, Faults) {
  struct Case {
    std::vector<const char*> args;
    const char* error;
  };
  const Case cases[] = {
      {{"--frobnicate"}, "unknown option --frobnicate"},
      {{"--log-dir"}, "--log-dir needs a value"},
      {{"--answer"}, "--answer needs PROMPT=VALUE"},
      {{"a.mox", "b.mox"}, "more than one grammar file: \"a.mox\", \"b.mox\""},
      // The display options are checked here, not at start-up.
      {{"--display", "x11"}, "the x11 display is not available yet"},
      {{"--display=foo"}, "unknown display: foo"},
      {{"--keys", "caps,foo"}, "unknown key in --keys: foo"},
  };
  // Only the error text is compared, so the wording in the table is part of what the parser must
  // keep.
  for (const Case& c : cases) EXPECT_EQ(Parse(c.args).error, c.error);
}

}  // namespace
