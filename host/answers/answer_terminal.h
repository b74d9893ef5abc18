// The person at the terminal, as the answer script asks them: a question is
// shown and one line is read back.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace host {

class AnswerTerminal {
 public:
  virtual ~AnswerTerminal() = default;
  // Shows the question and reads one line, without its line end; nullopt
  // when the input has ended.
  virtual std::optional<std::string> Ask(const std::string& question) = 0;
  // Shows a note, such as why a typed answer was not taken.
  virtual void Tell(const std::string& note) = 0;
};

// Standard input when it is a terminal (questions and notes go to standard
// error); null when it is not one, closed, a file or a pipe.
std::shared_ptr<AnswerTerminal> StandardInputTerminal();

// A terminal that types the given lines in turn and then ends its input;
// it keeps what it was shown.
class ScriptedTerminal : public AnswerTerminal {
 public:
  explicit ScriptedTerminal(std::vector<std::string> lines);
  std::optional<std::string> Ask(const std::string& question) override;
  void Tell(const std::string& note) override;

  // The questions and notes shown, in order.
  const std::vector<std::string>& shown() const { return shown_; }

 private:
  std::vector<std::string> lines_;
  size_t next_ = 0;
  std::vector<std::string> shown_;
};

}  // namespace host
