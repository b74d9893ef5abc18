// The person at the terminal.
#include "host/answers/answer_terminal.h"

#include <unistd.h>

#include <cerrno>

#include "host/system/standard_error.h"

namespace host {
namespace {

// Asks questions through one of two terminals: the real one writes to standard error and reads
// standard input, while the scripted one replays lines and records what it was shown. In both, an
// ended input gives nullopt, which differs from an empty line.
class StandardInput : public AnswerTerminal {
 public:
  std::optional<std::string> Ask(const std::string& question) override {
    WriteStandardError(question);
    std::string line;
    for (;;) {
      char c;
      // Reading one byte at a time leaves everything after the line end unread for the next
      // question.
      ssize_t n = read(STDIN_FILENO, &c, 1);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        // Text typed before the input ended or failed still counts as a line.
        if (line.empty()) return std::nullopt;
        break;
      }
      if (c == '\n') break;
      line += c;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
  }

  void Tell(const std::string& note) override { WriteStandardError("moxc: " + note + "\n"); }
};

}  // namespace

std::shared_ptr<AnswerTerminal> StandardInputTerminal() {
  if (isatty(STDIN_FILENO) != 1) return nullptr;
  return std::make_shared<StandardInput>();
}

ScriptedTerminal::ScriptedTerminal(std::vector<std::string> lines) : lines_(std::move(lines)) {}

std::optional<std::string> ScriptedTerminal::Ask(const std::string& question) {
  // Recorded before the end check, so a question that gets no line is still in shown_.
  shown_.push_back(question);
  if (next_ == lines_.size()) return std::nullopt;
  return lines_[next_++];
}

void ScriptedTerminal::Tell(const std::string& note) { shown_.push_back(note); }

}  // namespace host
