// The answers given before the program runs.
#include "host/answers/answer_script.h"

#include <fstream>
#include <sstream>

#include "host/system/file_status.h"
#include "host/system/text_helpers.h"

namespace host {

// Keeps the prepared answers in two places: one path for the first open-file question, and a list
// searched by prompt. Options and answer files both end in AddAnswer, so the list order is the
// order in which they were given. Taking an answer removes it from its place.
void AnswerScript::SetFirstOpenAnswer(std::string path) {
  first_open_ = ScriptedAnswer{"", std::move(path), AnswerSource::kCommandLine, "grammar path"};
}

std::string AnswerScript::AddAnswer(std::string_view prompt_equals_value, AnswerSource source, std::string origin) {
  // Splitting at the first "=" lets the value hold more of them: "Save as=a=b" gives the prompt
  // "Save as" and the value "a=b".
  size_t equals = prompt_equals_value.find('=');
  if (equals == std::string_view::npos) {
    return "no \"=\" between the prompt and the value in \"" + std::string(prompt_equals_value) + "\"";
  }
  std::string_view prompt = TrimBlanks(prompt_equals_value.substr(0, equals));
  if (prompt.empty()) return "no prompt before the \"=\" in \"" + std::string(prompt_equals_value) + "\"";
  std::string_view value = TrimBlanks(prompt_equals_value.substr(equals + 1));
  answers_.push_back(ScriptedAnswer{std::string(prompt), std::string(value), source, std::move(origin)});
  return "";
}

std::string AnswerScript::AddAnswerText(std::string_view text, const std::string& file_name) {
  int line_number = 0;
  while (!text.empty()) {
    // Counted before blank and "#" lines are skipped, so the origin matches the line number in the
    // file.
    ++line_number;
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A last line without a line end takes the rest of the text, which empties it and ends the
    // loop.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::string_view content = TrimBlanks(line);
    if (content.empty() || content.front() == '#') continue;
    std::string origin = file_name + ":" + std::to_string(line_number);
    std::string fault = AddAnswer(content, AnswerSource::kAnswerFile, origin);
    if (!fault.empty()) return origin + ": " + fault;
  }
  return "";
}

std::string AnswerScript::AddAnswerFile(const std::string& path) {
  // A folder can be opened for reading on some systems, so an open stream alone does not prove
  // that the path is a file.
  std::optional<FileStatus> status = StatusOfPath(path);
  std::ifstream in(path, std::ios::binary);
  if (!status || status->is_folder || !in) return "cannot read the answer file \"" + path + "\"";
  std::ostringstream text;
  text << in.rdbuf();
  return AddAnswerText(text.str(), path);
}

std::optional<ScriptedAnswer> AnswerScript::TakeFirstOpenAnswer() {
  std::optional<ScriptedAnswer> answer = std::move(first_open_);
  // Moving out of an optional leaves it engaged, so without the reset a second call would return a
  // moved-from answer.
  first_open_.reset();
  return answer;
}

std::optional<ScriptedAnswer> AnswerScript::Take(std::string_view question_prompt) {
  auto found = answers_.end();
  for (auto it = answers_.begin(); it != answers_.end(); ++it) {
    if (SameIgnoringCase(question_prompt, it->prompt)) {
      found = it;
      break;
    }
    // Remembers only the earliest prefix match and keeps looking, since an equal prompt further on
    // still wins. With "Compile" listed before "Compile all", the question "Compile all" takes the
    // second.
    if (found == answers_.end() && BeginsWithIgnoringCase(question_prompt, it->prompt)) found = it;
  }
  if (found == answers_.end()) return std::nullopt;
  ScriptedAnswer answer = std::move(*found);
  // Erasing keeps the others in order, so two answers with the same prompt serve two questions in
  // turn.
  answers_.erase(found);
  return answer;
}

}  // namespace host
