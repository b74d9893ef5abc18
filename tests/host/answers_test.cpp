#include "host/answers/answers.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "host/answers/answer_options.h"
#include "host/system/paths.h"
#include "scoped_env.h"
#include "temp_folder.h"

namespace {

using host::AlertButton;
using host::AnswerSource;

constexpr int32_t Code(const char (&s)[5]) {
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<unsigned char>(s[0])) << 24 |
                              static_cast<uint32_t>(static_cast<unsigned char>(s[1])) << 16 |
                              static_cast<uint32_t>(static_cast<unsigned char>(s[2])) << 8 |
                              static_cast<uint32_t>(static_cast<unsigned char>(s[3])));
}

const char kGrammarFilter[] = "Mox Grammar:\t*.mox;*.txt\t";

host::MessageQuestion CancelCompile() {
  return {"Cancel compile?", "MOX2V2m14 Message", Code("Qstn"), {AlertButton::kYes, AlertButton::kNo},
          AlertButton::kNo};
}

host::AnswerScript ScriptOf(const std::string& text) {
  host::AnswerScript script;
  EXPECT_EQ(script.AddAnswerText(text, "answers.txt"), "");
  return script;
}

// An answerer over a folder holding "g.mox", "exists.v2" and the folder
// "sub"; every log entry is kept.
class Answers : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteText(dir_ / "g.mox", "grammar");
    WriteText(dir_ / "exists.v2", "old");
    ASSERT_EQ(mkdir((dir_ / "sub").c_str(), 0700), 0);
    answerer_.SetLogSink([this](const host::AnswerLogEntry& entry) { log_.push_back(entry); });
    answerer_.SetStop([this] { ++stops_; });
  }

  host::OpenFileQuestion InputFile() const { return {"Input file..", kGrammarFilter, "mox", dir_.path()}; }
  host::SaveFileQuestion OutputFile() const { return {"Output file..", "MOXout.v2", "", "v2", dir_.path()}; }

  // Answers from this script text alone.
  void Script(const std::string& text) { answerer_.SetScript(ScriptOf(text)); }

  std::shared_ptr<host::ScriptedTerminal> Terminal(std::vector<std::string> lines) {
    auto terminal = std::make_shared<host::ScriptedTerminal>(std::move(lines));
    answerer_.SetTerminal(terminal);
    return terminal;
  }

  const host::AnswerLogEntry& LastEntry() const { return log_.back(); }

  TempFolder dir_;
  host::Answerer answerer_;
  std::vector<host::AnswerLogEntry> log_;
  int stops_ = 0;  // runs of the stop a message box's refused value asks for
};

TEST_F(Answers, OpenFileAnswers) {
  ScopedEnv home("HOME", dir_.path());
  struct Case {
    std::string value;
    std::optional<std::string> expected;  // relative to the folder
    bool refused;
  } cases[] = {
      {"g.mox", "g.mox", false},
      {dir_ / "g.mox", "g.mox", false},
      {"g", "g.mox", false},                  // the default extension
      {"~/g.mox", "g.mox", false},            // the home folder
      {"./sub/../g.mox", "sub/../g.mox", false},
      {"missing.mox", std::nullopt, true},    // no such file: refused
      {"sub", std::nullopt, true},            // a folder is not a file
      {"", std::nullopt, false},              // an empty value cancels
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    Script("Input file..=" + c.value);
    std::optional<std::string> answer = answerer_.AskOpenFile(InputFile());
    if (c.expected) {
      ASSERT_TRUE(answer.has_value());
      EXPECT_EQ(std::filesystem::path(*answer).lexically_normal(),
                std::filesystem::path(dir_ / *c.expected).lexically_normal());
    } else {
      EXPECT_EQ(answer, std::nullopt);
    }
    EXPECT_EQ(LastEntry().refused, c.refused);
    EXPECT_EQ(LastEntry().source, AnswerSource::kAnswerFile);
  }
}

TEST_F(Answers, SaveFileAnswers) {
  struct Case {
    std::string value;
    std::optional<std::string> expected;  // relative to the folder
    bool replaces;
  } cases[] = {
      {"new.v2", "new.v2", false},
      {"new", "new.v2", false},            // the default extension is added
      {"new.txt", "new.txt", false},       // a name with an extension keeps it
      {"exists.v2", "exists.v2", true},    // over an existing file: confirmed
      {"exists", "exists.v2", true},
      {"sub/new.v2", "sub/new.v2", false},
      {"nowhere/new.v2", std::nullopt, false},  // no such folder: refused
      {"sub/", std::nullopt, false},            // no file name: refused
      {"", std::nullopt, false},                // cancel
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    Script("Output file..=" + c.value);
    std::optional<std::string> answer = answerer_.AskSaveFile(OutputFile());
    EXPECT_EQ(answer, c.expected ? std::optional(dir_ / *c.expected) : std::nullopt);
    EXPECT_EQ(LastEntry().refused, !c.expected && !c.value.empty());
    EXPECT_EQ(LastEntry().line.find("over an existing file") != std::string::npos, c.replaces);
  }
  // A save answer naming a folder is refused too.
  Script("Output file..=sub");
  EXPECT_EQ(answerer_.AskSaveFile({"Output file..", "", "", "", dir_.path()}), std::nullopt);
  EXPECT_TRUE(LastEntry().refused);
}

TEST_F(Answers, SaveAnswersRefuseReadOnlyResults) {
  WriteText(dir_ / "locked.v2", "kept");
  ASSERT_EQ(chmod((dir_ / "locked.v2").c_str(), 0444), 0);
  ASSERT_EQ(mkdir((dir_ / "shut").c_str(), 0500), 0);
  for (const char* value : {"locked.v2", "locked"}) {
    SCOPED_TRACE(value);
    Script(std::string("Output file..=") + value);
    EXPECT_EQ(answerer_.AskSaveFile(OutputFile()), std::nullopt);
    EXPECT_TRUE(LastEntry().refused);
    EXPECT_NE(LastEntry().line.find("is read-only"), std::string::npos) << LastEntry().line;
  }
  // A new name in a folder this user cannot write (every user but root).
  if (geteuid() != 0) {
    Script("Output file..=shut/new.v2");
    EXPECT_EQ(answerer_.AskSaveFile(OutputFile()), std::nullopt);
    EXPECT_TRUE(LastEntry().refused);
  }
  // At the terminal the refusal is told and the question asked again.
  auto terminal = Terminal({"locked.v2", "new.v2"});
  EXPECT_EQ(answerer_.AskSaveFile(OutputFile()), dir_ / "new.v2");
  ASSERT_EQ(terminal->shown().size(), 3u);  // the question, the note, the question again
  EXPECT_NE(terminal->shown()[1].find("is read-only"), std::string::npos) << terminal->shown()[1];
  ASSERT_EQ(chmod((dir_ / "shut").c_str(), 0700), 0);
}

TEST_F(Answers, RelativeAnswersWithoutAFolderAreTakenFromTheCurrentFolder) {
  std::string old = host::CurrentFolder();
  ASSERT_TRUE(host::SetCurrentFolder(dir_.path()));
  Script("Input file..=g.mox\nOutput file..=new.v2\n");
  std::optional<std::string> opened = answerer_.AskOpenFile({"Input file..", "", "", ""});
  std::optional<std::string> saved = answerer_.AskSaveFile({"Output file..", "", "", "", ""});
  ASSERT_TRUE(host::SetCurrentFolder(old));
  ASSERT_TRUE(opened && saved);
  EXPECT_TRUE(std::filesystem::equivalent(*opened, dir_ / "g.mox"));
  EXPECT_EQ(std::filesystem::path(*saved).filename(), "new.v2");
  EXPECT_TRUE(std::filesystem::equivalent(std::filesystem::path(*saved).parent_path(), dir_.path()));
}

TEST_F(Answers, MessageBoxAnswers) {
  const std::vector<AlertButton> yes_no_cancel = {AlertButton::kYes, AlertButton::kNo, AlertButton::kCancel};
  struct Case {
    std::vector<AlertButton> buttons;
    AlertButton default_button;
    std::string value;
    AlertButton expected;
    bool refused;
  } cases[] = {
      {{AlertButton::kYes, AlertButton::kNo}, AlertButton::kNo, "yes", AlertButton::kYes, false},
      {{AlertButton::kYes, AlertButton::kNo}, AlertButton::kNo, "YES", AlertButton::kYes, false},
      {{AlertButton::kYes, AlertButton::kNo}, AlertButton::kYes, "no", AlertButton::kNo, false},
      {{AlertButton::kYes, AlertButton::kNo}, AlertButton::kNo, "4", AlertButton::kYes, false},
      {{AlertButton::kYes, AlertButton::kNo}, AlertButton::kNo, "ok", AlertButton::kNo, true},      // not shown
      {{AlertButton::kYes, AlertButton::kNo}, AlertButton::kNo, "maybe", AlertButton::kNo, true},   // no button
      {{AlertButton::kYes, AlertButton::kNo}, AlertButton::kNo, "5", AlertButton::kNo, true},
      {{AlertButton::kYes, AlertButton::kNo}, AlertButton::kNo, "", AlertButton::kNo, false},       // the default
      {yes_no_cancel, AlertButton::kYes, "cancel", AlertButton::kCancel, false},
      {yes_no_cancel, AlertButton::kYes, "2", AlertButton::kCancel, false},
      {{AlertButton::kOk, AlertButton::kCancel}, AlertButton::kCancel, "Ok", AlertButton::kOk, false},
      {{AlertButton::kOk, AlertButton::kCancel}, AlertButton::kYes, "", AlertButton::kOk, false},  // first button
      {{}, AlertButton::kCancel, "", AlertButton::kOk, false},                                       // OK alone
      {{}, AlertButton::kOk, "1", AlertButton::kOk, false},
      // Yes and no answer only a box with Yes and No buttons: a guessed
      // meaning of OK or Cancel is refused.
      {{AlertButton::kOk, AlertButton::kCancel}, AlertButton::kOk, "no", AlertButton::kCancel, true},
      {{AlertButton::kOk, AlertButton::kCancel}, AlertButton::kCancel, "yes", AlertButton::kCancel, true},
      {{AlertButton::kOk, AlertButton::kCancel}, AlertButton::kOk, "3", AlertButton::kCancel, true},
      // Every refusal stops the run; should the stop return, the box takes
      // cancel, else no, never the default OK or yes.
      {{AlertButton::kOk, AlertButton::kCancel}, AlertButton::kOk, "maybe", AlertButton::kCancel, true},
      {{AlertButton::kYes, AlertButton::kNo}, AlertButton::kYes, "ok", AlertButton::kNo, true},
      {{AlertButton::kYes, AlertButton::kNo}, AlertButton::kYes, "cancel", AlertButton::kNo, true},
      {yes_no_cancel, AlertButton::kYes, "ok", AlertButton::kCancel, true},
      {{}, AlertButton::kOk, "no", AlertButton::kOk, true},  // OK alone: nothing else to take
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value + " default " + std::to_string(static_cast<int>(c.default_button)));
    Script("Cancel compile?=" + c.value);
    host::MessageQuestion question = CancelCompile();
    question.buttons = c.buttons;
    question.default_button = c.default_button;
    int stops = stops_;
    EXPECT_EQ(answerer_.AskMessage(question), c.expected);
    EXPECT_EQ(LastEntry().refused, c.refused);
    EXPECT_EQ(stops_ - stops, c.refused ? 1 : 0);
    EXPECT_EQ(LastEntry().line.find("= stop, exit status 2 [answers.txt:1 refused: ") != std::string::npos, c.refused)
        << LastEntry().line;
  }
}

// Without a stop of its own the answerer ends the process with status 2
// after the one line that names the question, the value and its source.
TEST_F(Answers, ARefusedButtonEndsTheProcessWithStatus2) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        host::Answerer alone;
        alone.SetScript(ScriptOf("Compile=no"));
        alone.AskMessage({"Compile /src/g.txt?", "MOX2V2m14 Message", Code("Qstn"),
                          {AlertButton::kOk, AlertButton::kCancel}, AlertButton::kOk});
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(2),
      "^moxc\\? message \"Compile /src/g.txt\\?\" kind \"Qstn\" buttons ok/cancel default ok = stop, exit status 2 "
      "\\[answers.txt:1 refused: \"no\" names no button of the box\\]\n$");
}

TEST_F(Answers, TextAnswers) {
  const host::TextQuestion phase{"Log which startup phase?", "-1"};
  struct Case {
    std::string script;
    std::string expected;
  } cases[] = {
      {"Log which startup phase?=3", "3"},
      {"Log which startup phase?=a = b", "a = b"},  // split at the first "="
      {"Log which startup phase?=", "-1"},         // an empty value: the default
      {"", "-1"},                                  // no answer: the default
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    Script(c.script);
    EXPECT_EQ(answerer_.AskText(phase), c.expected);
  }
}

TEST_F(Answers, PopupAnswers) {
  const host::PopupQuestion pick_one{"Pick one", {"First", "Second", "Third"}};
  struct Case {
    std::string value;
    int32_t expected;
    bool refused;
  } cases[] = {
      {"1", 0, false},  {"3", 2, false},        {"third", 2, false},  {"Second", 1, false},
      {"0", -1, true},  {"4", -1, true},        {"Fourth", -1, true}, {"99999999999", -1, true},
      {"", -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    Script("Pick one=" + c.value);
    EXPECT_EQ(answerer_.AskPopup(pick_one), c.expected);
    EXPECT_EQ(LastEntry().refused, c.refused);
  }
}

TEST_F(Answers, WithNoSourceEveryQuestionGetsItsDefault) {
  EXPECT_EQ(answerer_.AskOpenFile(InputFile()), std::nullopt);
  EXPECT_EQ(answerer_.AskSaveFile(OutputFile()), std::nullopt);
  EXPECT_EQ(answerer_.AskMessage(CancelCompile()), AlertButton::kNo);
  EXPECT_EQ(answerer_.AskText({"Log which startup phase?", "-1"}), "-1");
  EXPECT_EQ(answerer_.AskPopup({"Pick one", {"First"}}), -1);
  ASSERT_EQ(log_.size(), 5u);
  for (const host::AnswerLogEntry& entry : log_) {
    EXPECT_EQ(entry.source, AnswerSource::kDefault);
    EXPECT_FALSE(entry.refused);
  }
}

TEST_F(Answers, TheLogLineOfEachKind) {
  host::AnswerScript script;
  script.SetFirstOpenAnswer(dir_ / "g.mox");
  ASSERT_EQ(script.AddAnswer("Cancel compile?=yes", AnswerSource::kCommandLine, "--answer"), "");
  ASSERT_EQ(script.AddAnswerText("# answers\nPick one = third\nOutput file..=nowhere/x\n", "a.txt"), "");
  answerer_.SetScript(std::move(script));
  answerer_.AskOpenFile(InputFile());
  answerer_.AskSaveFile(OutputFile());
  answerer_.AskMessage(CancelCompile());
  answerer_.AskText({"Say \"hi\"", "a\\b"});
  answerer_.AskPopup({"Pick one", {"First", "Second", "Third"}});
  const std::string d = dir_.path();
  const std::vector<std::string> expected = {
      "moxc? open \"Input file..\" filter \"Mox Grammar:\\t*.mox;*.txt\\t\" ext \"mox\" folder \"" + d + "\" = \"" + d +
          "/g.mox\" [grammar path]",
      "moxc? save \"Output file..\" name \"MOXout.v2\" filter \"\" ext \"v2\" folder \"" + d +
          "\" = cancel [a.txt:3 refused: no folder \"" + d + "/nowhere\"]",
      "moxc? message \"Cancel compile?\" kind \"Qstn\" buttons yes/no default no = yes (4) [--answer]",
      "moxc? text \"Say \\\"hi\\\"\" default \"a\\\\b\" = \"a\\\\b\" [default]",
      "moxc? popup \"Pick one\" lines 3 = line 3 \"Third\" [a.txt:2]",
  };
  ASSERT_EQ(log_.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(log_[i].line, expected[i]);
  std::vector<host::QuestionKind> kinds;
  for (const host::AnswerLogEntry& entry : log_) kinds.push_back(entry.kind);
  EXPECT_EQ(kinds, (std::vector<host::QuestionKind>{host::QuestionKind::kOpenFile, host::QuestionKind::kSaveFile,
                                                    host::QuestionKind::kMessage, host::QuestionKind::kText,
                                                    host::QuestionKind::kPopup}));
}

TEST_F(Answers, TheGrammarPathAnswersOnlyTheFirstOpenQuestion) {
  WriteText(dir_ / "lib.bml", "");
  host::AnswerScript script = ScriptOf("Input file..=lib.bml\n");
  script.SetFirstOpenAnswer(dir_ / "g.mox");
  answerer_.SetScript(std::move(script));
  // The grammar path comes before an answer that names the prompt.
  EXPECT_EQ(answerer_.AskOpenFile(InputFile()), dir_ / "g.mox");
  EXPECT_EQ(answerer_.AskOpenFile(InputFile()), dir_ / "lib.bml");
  EXPECT_EQ(answerer_.AskOpenFile(InputFile()), std::nullopt);
  // It answers the first open question whatever its prompt, and a missing
  // grammar file is refused like any other.
  host::AnswerScript missing;
  missing.SetFirstOpenAnswer(dir_ / "missing.mox");
  answerer_.SetScript(std::move(missing));
  EXPECT_EQ(answerer_.AskMessage(CancelCompile()), AlertButton::kNo);
  EXPECT_EQ(answerer_.AskOpenFile({"Use Libry file:", "", "bml", dir_.path()}), std::nullopt);
  EXPECT_TRUE(LastEntry().refused);
  EXPECT_EQ(LastEntry().source, AnswerSource::kCommandLine);
}

TEST_F(Answers, TheScriptComesBeforeTheTerminal) {
  Script("Cancel compile?=yes\nInput file..=missing.mox\n");
  auto terminal = Terminal({"no"});
  EXPECT_EQ(answerer_.AskMessage(CancelCompile()), AlertButton::kYes);
  // A refused scripted answer takes the default; the terminal is not asked.
  EXPECT_EQ(answerer_.AskOpenFile(InputFile()), std::nullopt);
  EXPECT_TRUE(terminal->shown().empty());
  // Without a scripted answer the terminal answers.
  EXPECT_EQ(answerer_.AskMessage(CancelCompile()), AlertButton::kNo);
  EXPECT_EQ(LastEntry().source, AnswerSource::kTerminal);
  EXPECT_EQ(terminal->shown().size(), 1u);
}

TEST_F(Answers, TheTerminal) {
  auto terminal = Terminal({"missing.mox", " g ", "", "Second", "yes"});
  // A typed answer that cannot be taken is refused with a note and asked
  // again; blanks around a typed answer do not count.
  EXPECT_EQ(answerer_.AskOpenFile(InputFile()), dir_ / "g.mox");
  EXPECT_FALSE(LastEntry().refused);
  // An empty line takes the default.
  EXPECT_EQ(answerer_.AskText({"Log which startup phase?", "-1"}), "-1");
  EXPECT_EQ(LastEntry().source, AnswerSource::kTerminal);
  EXPECT_EQ(answerer_.AskPopup({"Pick one", {"First", "Second"}}), 1);
  EXPECT_EQ(answerer_.AskMessage(CancelCompile()), AlertButton::kYes);
  // Its input has ended: the default, and the terminal is not asked again.
  EXPECT_EQ(answerer_.AskText({"Log which startup phase?", "-1"}), "-1");
  EXPECT_EQ(LastEntry().source, AnswerSource::kDefault);
  size_t asked = terminal->shown().size();
  EXPECT_EQ(answerer_.AskMessage(CancelCompile()), AlertButton::kNo);
  EXPECT_EQ(terminal->shown().size(), asked);

  const std::vector<std::string>& shown = terminal->shown();
  ASSERT_GE(shown.size(), 5u);
  EXPECT_EQ(shown[0], "Input file.. (open a file; Mox Grammar: *.mox;*.txt; default extension mox; folder " +
                          dir_.path() + ")\nfile, or an empty line to cancel: ");
  EXPECT_EQ(shown[1], "no file \"" + (dir_ / "missing.mox") + "\"; answer again");
  EXPECT_EQ(shown[3], "Log which startup phase? (an empty line for \"-1\"): ");
  EXPECT_EQ(shown[4], "Pick one\n  1 First\n  2 Second\nline number or text, or an empty line to cancel: ");
  EXPECT_EQ(shown[5], "MOX2V2m14 Message [Qstn]: Cancel compile?\nyes/no, or an empty line for no: ");
}

// A message box with one button asks nothing: the terminal is told its text,
// reads no line, and the box takes its button; a script still answers it.
TEST_F(Answers, AOneButtonAlertIsShownNotAsked) {
  host::MessageQuestion stop{"Runaway Recursion", "MOX2V2m14 Message", Code("Stop"), {AlertButton::kOk},
                             AlertButton::kOk};
  auto terminal = Terminal({"yes"});
  EXPECT_EQ(answerer_.AskMessage(stop), AlertButton::kOk);
  ASSERT_EQ(terminal->shown().size(), 1u);
  EXPECT_EQ(terminal->shown()[0], "MOX2V2m14 Message [Stop]: Runaway Recursion");
  // The typed line is still there for the next real question.
  EXPECT_EQ(answerer_.AskMessage(CancelCompile()), AlertButton::kYes);
  EXPECT_EQ(LastEntry().source, AnswerSource::kTerminal);
  Script("Runaway=ok");
  EXPECT_EQ(answerer_.AskMessage(stop), AlertButton::kOk);
  EXPECT_EQ(LastEntry().source, AnswerSource::kAnswerFile);
  EXPECT_EQ(terminal->shown().size(), 2u);
}

TEST_F(Answers, QuestionsFromSeveralThreadsEachTakeOneAnswer) {
  Script("Which?=1\nWhich?=2\nWhich?=3\nWhich?=4\n");
  std::vector<std::string> answers(4);
  std::vector<std::thread> threads;
  for (size_t i = 0; i < answers.size(); ++i) {
    threads.emplace_back([this, &answers, i] { answers[i] = answerer_.AskText({"Which?", "none"}); });
  }
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(std::set<std::string>(answers.begin(), answers.end()), (std::set<std::string>{"1", "2", "3", "4"}));
  EXPECT_EQ(log_.size(), 4u);
}

// The program's own answerer runs in a child process, its standard error
// read back through a pipe.
enum class ChildInput { kDevNull, kClosed, kTerminal };

// Runs `questions` in a child whose standard input is /dev/null, closed, or
// the terminal `tty`; the child ends 0 when the questions return true.
template <typename Questions>
std::string RunChild(ChildInput input, int* status, Questions questions, const char* tty = nullptr) {
  int pipe_fds[2];
  EXPECT_EQ(pipe(pipe_fds), 0);
  pid_t child = fork();
  if (child == 0) {
    if (input == ChildInput::kClosed) {
      close(STDIN_FILENO);
    } else {
      dup2(open(input == ChildInput::kDevNull ? "/dev/null" : tty, O_RDONLY), STDIN_FILENO);
    }
    dup2(pipe_fds[1], STDERR_FILENO);
    close(pipe_fds[0]);
    _exit(questions(host::ProgramAnswerer()) ? 0 : 1);
  }
  close(pipe_fds[1]);
  std::string text;
  char buffer[4096];
  ssize_t n;
  while ((n = read(pipe_fds[0], buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(n));
  close(pipe_fds[0]);
  EXPECT_EQ(waitpid(child, status, 0), child);
  return text;
}

// Without a terminal every question is answered at once, from the command
// line or by its default, and each answer line reaches standard error.
bool AskEveryKind(host::Answerer& answerer, const std::string& grammar) {
  const char* argv[] = {"moxc", "--answer", "Cancel compile?=yes", grammar.c_str()};
  host::AnswerOptions options = host::ParseAnswerOptions(4, argv);
  answerer.SetScript(std::move(options.script));
  bool ok = options.error.empty();
  ok &= answerer.AskOpenFile({"Input file..", kGrammarFilter, "mox", ""}) == grammar;
  ok &= answerer.AskOpenFile({"Use Libry file:", "", "bml", ""}) == std::nullopt;
  ok &= answerer.AskSaveFile({"Output file..", "MOXout.v2", "", "v2", ""}) == std::nullopt;
  ok &= answerer.AskMessage(CancelCompile()) == AlertButton::kYes;
  ok &= answerer.AskMessage(CancelCompile()) == AlertButton::kNo;
  ok &= answerer.AskText({"Log which startup phase?", "-1"}) == "-1";
  ok &= answerer.AskPopup({"Pick one", {"First"}}) == -1;
  return ok;
}

TEST(AnswersWithoutATerminal, NothingWaits) {
  TempFolder dir;
  WriteText(dir / "g.mox", "grammar");
  for (ChildInput input : {ChildInput::kDevNull, ChildInput::kClosed}) {
    SCOPED_TRACE(input == ChildInput::kDevNull ? "/dev/null" : "closed");
    int status = -1;
    std::string grammar = dir / "g.mox";
    std::string text = RunChild(input, &status, [&grammar](host::Answerer& answerer) {
      return AskEveryKind(answerer, grammar);
    });
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << text;
    std::vector<std::string> origins;
    size_t start = 0;
    while (start < text.size()) {
      size_t end = text.find('\n', start);
      std::string line = text.substr(start, end - start);
      EXPECT_EQ(line.rfind("moxc? ", 0), 0u) << line;
      origins.push_back(line.substr(line.rfind('[')));
      start = end == std::string::npos ? text.size() : end + 1;
    }
    EXPECT_EQ(origins, (std::vector<std::string>{"[grammar path]", "[default]", "[default]", "[--answer]",
                                                 "[default]", "[default]", "[default]"}));
  }
}

// At a terminal one line is read for each question; a refused line is asked
// again, an empty line takes the default and at the end of input (control-D)
// the default is taken without asking again.
TEST(AnswersAtATerminal, ALineIsReadForEachQuestion) {
  int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) GTEST_SKIP() << "no pseudo-terminal here";
  std::string tty = ptsname(master);
  const char typed[] = "maybe\nyes\n\n\x04";
  ASSERT_EQ(write(master, typed, sizeof typed - 1), static_cast<ssize_t>(sizeof typed - 1));
  int status = -1;
  std::string text = RunChild(
      ChildInput::kTerminal, &status,
      [](host::Answerer& answerer) {
        bool ok = answerer.AskMessage(CancelCompile()) == AlertButton::kYes;
        ok &= answerer.AskText({"Log which startup phase?", "-1"}) == "-1";
        ok &= answerer.AskPopup({"Pick one", {"First"}}) == -1;
        ok &= answerer.AskPopup({"Pick one", {"First"}}) == -1;
        return ok;
      },
      tty.c_str());
  close(master);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << text;
  const std::string asked = "MOX2V2m14 Message [Qstn]: Cancel compile?\nyes/no, or an empty line for no: ";
  EXPECT_EQ(text, asked + "moxc: no button is called \"maybe\"; answer again\n" + asked +
                      "moxc? message \"Cancel compile?\" kind \"Qstn\" buttons yes/no default no = yes (4) [terminal]\n"
                      "Log which startup phase? (an empty line for \"-1\"): "
                      "moxc? text \"Log which startup phase?\" default \"-1\" = \"-1\" [terminal]\n"
                      "Pick one\n  1 First\nline number or text, or an empty line to cancel: "
                      "moxc? popup \"Pick one\" lines 1 = cancel [default]\n"
                      "moxc? popup \"Pick one\" lines 1 = cancel [default]\n");
}

}  // namespace
