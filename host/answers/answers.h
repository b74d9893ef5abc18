// The answer script: the one place that answers every question a person
// would answer (host/answers/questions.h). An answer comes, in this order, from
//   1. the answer script of the command line (host/answers/answer_script.h): the
//      grammar path answers the first open-file question; then the
//      --answer options and answer files, matched by prompt;
//   2. the terminal, when there is one (standard input is a terminal);
//   3. the fixed default: file dialogs and popups cancel, a message box
//      answers its default button, the text question its default text.
// Blanks around a value do not count; an empty value, scripted or typed,
// takes the default. A scripted value that cannot answer its question
// (host/answers/answer_values.h: an open answer naming no existing file, ...)
// is refused and the question gets its default; but a scripted value that
// names no button of a message box stops the run (the stop, exit status 2
// in the program), so a guessed meaning never answers a question. A typed
// value is refused with a note and the question is asked again. When the
// terminal's input ends it is not asked again. Nothing waits when there is
// no terminal.
//
// Each question with its answer is written to standard error as one line
//   moxc? QUESTION = ANSWER [ORIGIN]
//   moxc? QUESTION = ANSWER [ORIGIN refused: REASON]
//   moxc? QUESTION = stop, exit status 2 [ORIGIN refused: REASON]
// (a stop's REASON quotes the value; QUESTION names the box's buttons)
// (QUESTION as QuestionLine in host/answers/question_text.h; ORIGIN "grammar path",
// "--answer", "FILE:LINE", "terminal" or "default") and handed to the log
// sink. Questions are answered one at a time, from any thread; the sink runs
// while the next question waits and must not ask one.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "host/answers/answer_script.h"
#include "host/answers/answer_terminal.h"
#include "host/answers/questions.h"

namespace host {

struct AnswerLogEntry {
  QuestionKind kind;
  AnswerSource source;  // where the value came from (also when it was refused)
  bool refused;
  std::string line;  // as written to standard error, without the line end
};

using AnswerLogSink = std::function<void(const AnswerLogEntry& entry)>;

class Answerer {
 public:
  // No script, no terminal, no sink: every question gets its default.
  Answerer() = default;

  void SetScript(AnswerScript script);
  void SetTerminal(std::shared_ptr<AnswerTerminal> terminal);  // null: none
  void SetLogSink(AnswerLogSink sink);                          // empty: none
  // What a message box's refused scripted value runs once its line is
  // written, outside the lock; empty: standard output and error flushed and
  // the process ended with status 2. Should the stop return, the box gets
  // its cancel, else its no, else its default button.
  void SetStop(std::function<void()> stop);

  // The chosen file's path, nullopt when cancelled.
  std::optional<std::string> AskOpenFile(const OpenFileQuestion& question);
  std::optional<std::string> AskSaveFile(const SaveFileQuestion& question);
  // The button pressed, under the codes the program's Alert answers.
  AlertButton AskMessage(const MessageQuestion& question);
  std::string AskText(const TextQuestion& question);
  // The chosen line's index from 0, or -1.
  int32_t AskPopup(const PopupQuestion& question);

 private:
  template <typename Question>
  // stop: where a message box tells that its refused value stops the run.
  auto Answer(const Question& question, QuestionKind kind, bool* stop = nullptr);
  std::optional<ScriptedAnswer> TakeScripted(const OpenFileQuestion& question);
  template <typename Question>
  std::optional<ScriptedAnswer> TakeScripted(const Question& question);

  std::mutex mu_;  // held while a question is answered
  AnswerScript script_;
  std::shared_ptr<AnswerTerminal> terminal_;
  AnswerLogSink sink_;
  std::function<void()> stop_;
};

// The program's answer script; at first use it takes the terminal of
// standard input when that is one. app/ gives it the command line's script.
Answerer& ProgramAnswerer();

}  // namespace host
