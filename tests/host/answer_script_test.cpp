/*
 * Checks how scripted answers are stored and matched to prompts, and how command line arguments
 * fill such a script. Text, files and options become pairs of prompt and value; Take then finds a
 * pair for a question and uses it up, so the order of calls decides the results. The grammar path
 * is held apart and has its own call. Faults come back as text, with an empty string for success.
 */
#include "host/answers/answer_script.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "host/answers/answer_options.h"
#include "host/system/paths.h"
#include "temp_folder.h"

namespace {

using host::AnswerSource;

// The values the script gives, in turn, to questions with these prompts
// ("-" where none).
std::vector<std::string> Answers(host::AnswerScript& script, const std::vector<std::string>& prompts) {
  std::vector<std::string> values;
  for (const std::string& prompt : prompts) {
    // Take changes the script: asking the same prompt again moves on to the next matching answer,
    // or to none.
    std::optional<host::ScriptedAnswer> answer = script.Take(prompt);
    values.push_back(answer ? answer->value : "-");
  }
  return values;
}

// With "Input=a" followed by two "Input file.." answers, four equal questions get b and c by exact
// match, then a by its beginning, then nothing.
TEST(AnswerScript, MatchingPrompts) {
  struct Case {
    const char* script;
    std::vector<std::string> prompts;
    std::vector<std::string> values;
  } cases[] = {
      // Case does not matter.
      {"cancel COMPILE?=yes", {"Cancel compile?"}, {"yes"}},
      // A prompt may be given by its beginning.
      {"Compile=no", {"Compile /src/g.txt?", "Compile /src/h.txt?"}, {"no", "-"}},
      // An exact prompt comes before an earlier beginning.
      {"Compile=no\nCompile /src/h.txt?=yes", {"Compile /src/h.txt?", "Compile /src/g.txt?"}, {"yes", "no"}},
      // Otherwise the answers are used in order, each once.
      {"Input=a\nInput file..=b\nInput file..=c", {"Input file..", "Input file..", "Input file..", "Input file.."},
       {"b", "c", "a", "-"}},
      // Of two beginnings, the earlier.
      {"Compile=1\nCompile /src=2", {"Compile /src/g.txt?", "Compile /src/g.txt?"}, {"1", "2"}},
      // Not a beginning: longer than the prompt, or inside it.
      {"Cancel compile?!=yes\ncompile=yes", {"Cancel compile?", "Recompile"}, {"-", "-"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    // Each case needs a fresh script, as answers left over from one case could match the prompts
    // of the next.
    host::AnswerScript script;
    ASSERT_EQ(script.AddAnswerText(c.script, "a.txt"), "");
    EXPECT_EQ(Answers(script, c.prompts), c.values);
  }
}

TEST(AnswerScript, TheAnswerFileFormat) {
  host::AnswerScript script;
  // A "#" opens a comment only as the first character after any blanks, so "#yes" stays a value.
  // The first "=" splits the line, which gives "Text" the value "a=b". The last line needs no line
  // end.
  ASSERT_EQ(script.AddAnswerText("# answers for a run\r\n"
                                 "\n"
                                 "   # an indented comment\n"
                                 "  Input file.. =  /src/g.mox  \r\n"
                                 "Cancel compile?=#yes\n"
                                 "\tText=a=b",
                                 "run.txt"),
            "");
  std::optional<host::ScriptedAnswer> input = script.Take("Input file..");
  ASSERT_TRUE(input);
  EXPECT_EQ(input->value, "/src/g.mox");
  EXPECT_EQ(input->source, AnswerSource::kAnswerFile);
  EXPECT_EQ(input->origin, "run.txt:4");
  EXPECT_EQ(Answers(script, {"Cancel compile?", "Text"}), (std::vector<std::string>{"#yes", "a=b"}));
}

// Line numbers start at 1, and the message quotes the faulty line without its outer blanks, as the
// "  = value" case shows.
TEST(AnswerScript, FaultsOfAnAnswerFile) {
  struct Case {
    const char* text;
    std::string fault;
  } cases[] = {
      {"Input file..=a\nno equals sign\nText=b",
       "f.txt:2: no \"=\" between the prompt and the value in \"no equals sign\""},
      {"  = value", "f.txt:1: no prompt before the \"=\" in \"= value\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    host::AnswerScript script;
    EXPECT_EQ(script.AddAnswerText(c.text, "f.txt"), c.fault);
  }
  TempFolder dir;
  // A folder exists but cannot be read as text, so it must give the same fault as a missing file.
  ASSERT_EQ(mkdir((dir / "folder").c_str(), 0700), 0);
  host::AnswerScript script;
  for (const std::string& path : {dir / "missing.txt", dir / "folder"}) {
    EXPECT_EQ(script.AddAnswerFile(path), "cannot read the answer file \"" + path + "\"");
  }
  WriteText(dir / "answers.txt", "Text=from the file\n");
  EXPECT_EQ(script.AddAnswerFile(dir / "answers.txt"), "");
  // The joined name ends in ":1", so this expects the full path followed by the line number.
  EXPECT_EQ(script.Take("Text")->origin, dir / "answers.txt:1");
}

TEST(AnswerScript, TheFirstOpenAnswerIsGivenOnce) {
  host::AnswerScript script;
  script.SetFirstOpenAnswer("/src/g.mox");
  EXPECT_EQ(script.Take("Input file.."), std::nullopt);  // prompts never reach it
  std::optional<host::ScriptedAnswer> first = script.TakeFirstOpenAnswer();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->value, "/src/g.mox");
  EXPECT_EQ(first->origin, "grammar path");
  EXPECT_EQ(script.TakeFirstOpenAnswer(), std::nullopt);
}

class AnswerOptions : public ::testing::Test {
 protected:
  // The pointers in argv borrow from args, which lives until the return. The list passed on names
  // options whose value may be the next word, so that "headless" after "--display" is not read as
  // a grammar file.
  host::AnswerOptions Parse(std::vector<std::string> args) {
    std::vector<const char*> argv = {"moxc"};
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    return host::ParseAnswerOptions(static_cast<int>(argv.size()), argv.data(), {"--display", "--keys"});
  }

  TempFolder dir_;
};

TEST_F(AnswerOptions, WhatIsTakenAndWhatIsPassedOn) {
  WriteText(dir_ / "answers.txt", "Output file..=out.v2\n");
  // A relative grammar path is made absolute against the current folder, so "g.mox" is expected as
  // this folder plus "/g.mox".
  const std::string cwd = host::CurrentFolder();
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> rest;
    std::string grammar;  // the first-open answer, "" for none
    std::vector<std::string> values;  // for "Cancel compile?", "Output file.."
  } cases[] = {
      {{"g.mox"}, {"moxc"}, cwd + "/g.mox", {"-", "-"}},
      {{"/src/g.mox"}, {"moxc"}, "/src/g.mox", {"-", "-"}},
      // The values of other options are not taken for the grammar file.
      {{"--display", "headless", "--keys=caps", "g.mox", "--registry"},
       {"moxc", "--display", "headless", "--keys=caps", "--registry"},
       cwd + "/g.mox",
       {"-", "-"}},
      {{"--answer", "Cancel compile?=yes", "--answers", dir_ / "answers.txt"}, {"moxc"}, "", {"yes", "out.v2"}},
      {{"--answer=Cancel compile?=no", "--answers=" + (dir_ / "answers.txt")}, {"moxc"}, "", {"no", "out.v2"}},
      // After "--" a name that looks like an option is the grammar file.
      {{"--", "--odd.mox"}, {"moxc"}, cwd + "/--odd.mox", {"-", "-"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.front());
    host::AnswerOptions options = Parse(c.args);
    EXPECT_EQ(options.error, "");
    // The program name stays first and options meant for others keep their order; the answer
    // options, their values, the grammar path and a bare "--" are gone.
    EXPECT_EQ(options.rest, c.rest);
    std::optional<host::ScriptedAnswer> first = options.script.TakeFirstOpenAnswer();
    EXPECT_EQ(first ? first->value : "", c.grammar);
    EXPECT_EQ(Answers(options.script, {"Cancel compile?", "Output file.."}), c.values);
  }
}

// Faults found by the script itself get the option's name in front, which tells the user which
// argument caused them.
TEST_F(AnswerOptions, Faults) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  } cases[] = {
      {{"--answer"}, "--answer needs PROMPT=VALUE"},
      {{"--answers"}, "--answers needs a file"},
      {{"--answer", "yes"}, "--answer: no \"=\" between the prompt and the value in \"yes\""},
      {{"--answers", dir_ / "none.txt"}, "--answers: cannot read the answer file \"" + (dir_ / "none.txt") + "\""},
      {{"a.mox", "b.mox"}, "more than one grammar file: \"a.mox\", \"b.mox\""},
      // The first fault is told.
      {{"--answer=x", "a.mox", "b.mox"}, "--answer: no \"=\" between the prompt and the value in \"x\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    EXPECT_EQ(Parse(c.args).error, c.error);
  }
}

}  // namespace
