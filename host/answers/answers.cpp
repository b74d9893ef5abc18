// The answer script.
#include "host/answers/answers.h"

#include <type_traits>

#include <cstdio>
#include <cstdlib>

#include "host/answers/answer_values.h"
#include "host/answers/question_text.h"
#include "host/system/standard_error.h"
#include "host/system/text_helpers.h"

namespace host {

// Answers questions one at a time: a single mutex is held from the moment a question looks for a
// scripted value until its line is written and the sink has returned. The Ask methods go through
// the template Answer, which starts from the default answer, tries the script, then the terminal,
// and logs the outcome. The setters take the same lock, so a change made while a question waits at
// the terminal takes effect only for the next one. AskMessage also acts after the lock is
// released, because a refused scripted value may have to run the stop.
void Answerer::SetScript(AnswerScript script) {
  std::lock_guard<std::mutex> lock(mu_);
  script_ = std::move(script);
}

void Answerer::SetTerminal(std::shared_ptr<AnswerTerminal> terminal) {
  std::lock_guard<std::mutex> lock(mu_);
  terminal_ = std::move(terminal);
}

void Answerer::SetLogSink(AnswerLogSink sink) {
  std::lock_guard<std::mutex> lock(mu_);
  sink_ = std::move(sink);
}

void Answerer::SetStop(std::function<void()> stop) {
  std::lock_guard<std::mutex> lock(mu_);
  stop_ = std::move(stop);
}

// Overload resolution prefers this non-template form for open-file questions, so no other kind can
// use up the first-open answer.
std::optional<ScriptedAnswer> Answerer::TakeScripted(const OpenFileQuestion& question) {
  if (std::optional<ScriptedAnswer> first = script_.TakeFirstOpenAnswer()) return first;
  return script_.Take(question.prompt);
}

template <typename Question>
std::optional<ScriptedAnswer> Answerer::TakeScripted(const Question& question) {
  return script_.Take(PromptOf(question));
}

namespace {

// A message box with one button asks nothing: the terminal is told its text.
template <typename Question>
std::optional<std::string> OneButtonNotice(const Question& question) {
  if constexpr (std::is_same_v<Question, MessageQuestion>) {
    if (question.buttons.size() == 1) return TerminalNotice(question);
  }
  return std::nullopt;
}

}  // namespace

// The return type is deduced from the Reading of the question's type, so this body must stay above
// the Ask methods that call it.
template <typename Question>
auto Answerer::Answer(const Question& question, QuestionKind kind, bool* stop) {
  std::lock_guard<std::mutex> lock(mu_);
  auto reading = DefaultAnswer(question);
  AnswerSource source = AnswerSource::kDefault;
  std::string origin = "default";
  std::string refusal;
  if (std::optional<ScriptedAnswer> scripted = TakeScripted(question)) {
    source = scripted->source;
    origin = scripted->origin;
    // An empty scripted value still counts as the answer: the log names its origin, the default
    // stands and the terminal is not asked.
    if (!scripted->value.empty()) {
      auto taken = ReadAnswer(question, scripted->value);
      if (taken.refusal.empty()) {
        reading = std::move(taken);
      } else {
        refusal = std::move(taken.refusal);
        reading = RefusedAnswer(question);
        if (stop != nullptr) {  // a message box: a value naming no button of it
          *stop = true;
          // Only the logged text changes; the answer stays the button RefusedAnswer chose, which
          // the caller gets if the stop returns.
          reading.shown = "stop, exit status 2";
        }
      }
    }
  } else if (std::optional<std::string> notice = OneButtonNotice(question); notice && terminal_) {
    terminal_->Tell(*notice);  // shown; there is nothing to choose, so nothing waits
  } else {
    // Only a refused value leads to another pass. After the reset below, later questions skip the
    // loop and keep their default.
    while (terminal_) {
      std::optional<std::string> typed = terminal_->Ask(TerminalQuestion(question));
      if (!typed) {
        terminal_.reset();  // its input has ended: nobody is there to ask
        break;
      }
      // Set before the value is looked at, so a blank line is logged as the default answer with
      // the origin "terminal".
      source = AnswerSource::kTerminal;
      origin = "terminal";
      std::string_view value = TrimBlanks(*typed);
      if (value.empty()) break;
      auto taken = ReadAnswer(question, value);
      if (taken.refusal.empty()) {
        reading = std::move(taken);
        break;
      }
      terminal_->Tell(taken.refusal + "; answer again");
    }
  }
  // Only a scripted refusal fills refusal; values refused at the terminal were already reported
  // there and leave the entry's refused flag false.
  AnswerLogEntry entry{kind, source, !refusal.empty(),
                       "moxc? " + QuestionLine(question) + " = " + reading.shown + " [" + origin +
                           (refusal.empty() ? "" : " refused: " + refusal) + "]"};
  WriteStandardError(entry.line + "\n");
  if (sink_) sink_(entry);
  return std::move(reading.answer);
}

std::optional<std::string> Answerer::AskOpenFile(const OpenFileQuestion& question) {
  return Answer(question, QuestionKind::kOpenFile);
}

std::optional<std::string> Answerer::AskSaveFile(const SaveFileQuestion& question) {
  return Answer(question, QuestionKind::kSaveFile);
}

AlertButton Answerer::AskMessage(const MessageQuestion& question) {
  bool stop = false;
  AlertButton button = Answer(question, QuestionKind::kMessage, &stop);
  if (stop) {
    std::function<void()> run;
    {
      // The stop is copied under the lock but run after its release: mu_ is not recursive, so a
      // stop that called a setter or asked a question would otherwise deadlock.
      std::lock_guard<std::mutex> lock(mu_);
      run = stop_;
    }
    if (!run) {
      // _Exit skips destructors and exit handlers and need not write out buffered output, so the
      // streams are flushed first.
      std::fflush(nullptr);
      std::_Exit(2);
    }
    run();
  }
  return button;
}

std::string Answerer::AskText(const TextQuestion& question) { return Answer(question, QuestionKind::kText); }

int32_t Answerer::AskPopup(const PopupQuestion& question) { return Answer(question, QuestionKind::kPopup); }

Answerer& ProgramAnswerer() {
  // Never destroyed: a thread may still ask while the program ends.
  static Answerer* const answerer = [] {
    // A function-local static is initialized once even when several threads arrive together, so
    // the terminal is set before anyone receives the pointer.
    auto* made = new Answerer;
    made->SetTerminal(StandardInputTerminal());
    return made;
  }();
  return *answerer;
}

}  // namespace host
