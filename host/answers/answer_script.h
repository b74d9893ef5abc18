// The answers given before the program runs: the grammar path of the
// command line, `--answer PROMPT=VALUE` options and answer files. Each answer
// is used once. A question takes the first unused answer whose prompt equals
// its own, ignoring case; when there is none, the first unused answer whose
// prompt begins its own ("Compile" answers "Compile /src/g.txt?").
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// Where an answer came from; kTerminal and kDefault are the answer script's
// later sources (host/answers/answers.h).
enum class AnswerSource { kCommandLine, kAnswerFile, kTerminal, kDefault };

struct ScriptedAnswer {
  std::string prompt;  // "" for the grammar path, which names no prompt
  std::string value;
  AnswerSource source;
  std::string origin;  // for the log: "grammar path", "--answer", "FILE:LINE"
};

class AnswerScript {
 public:
  // The path that answers the first open-file question, whatever it asks.
  void SetFirstOpenAnswer(std::string path);

  // Adds "PROMPT=VALUE", split at the first "=", blanks around both parts
  // dropped. Returns what is wrong with it ("" when it was added): a missing
  // "=" or an empty prompt.
  std::string AddAnswer(std::string_view prompt_equals_value, AnswerSource source, std::string origin);

  // Adds the lines of an answer file's text in order: blank lines and lines
  // whose first non-blank character is "#" are skipped, a line end may be
  // CR LF. Returns the first fault as "FILE:LINE: ..." ("" when none); the
  // lines before it are added.
  std::string AddAnswerText(std::string_view text, const std::string& file_name);

  // Reads the answer file at `path` and adds its lines (AddAnswerText).
  std::string AddAnswerFile(const std::string& path);

  // The first-open-file answer, once.
  std::optional<ScriptedAnswer> TakeFirstOpenAnswer();

  // The answer for a question with this prompt (see above), used up.
  std::optional<ScriptedAnswer> Take(std::string_view question_prompt);

 private:
  std::optional<ScriptedAnswer> first_open_;
  std::vector<ScriptedAnswer> answers_;  // unused answers, in the order given
};

}  // namespace host
