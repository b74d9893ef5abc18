// How the answer script shows a question.
#include "host/answers/question_text.h"

#include <string_view>
#include <vector>

#include "host/answers/answer_values.h"
#include "host/system/text_helpers.h"

namespace host {
namespace {

// "Mox Grammar:\t*.mox;*.txt\t" reads "Mox Grammar: *.mox;*.txt"; several
// pairs are joined by ", ".
std::string FilterText(std::string_view filter) {
  // The parts are views into the text behind filter, which must outlive them. The example above
  // gives two parts, "Mox Grammar:" and "*.mox;*.txt"; the closing TAB leaves nothing over and so
  // adds no third part.
  std::vector<std::string_view> parts;
  while (!filter.empty()) {
    size_t tab = filter.find('\t');
    parts.push_back(filter.substr(0, tab));
    // A last part without a TAB takes all that remains. This case is needed because npos + 1 wraps
    // to 0, which would remove nothing and loop for ever.
    filter.remove_prefix(tab == std::string_view::npos ? filter.size() : tab + 1);
  }
  std::string text;
  for (size_t i = 0; i < parts.size(); i += 2) {
    if (!text.empty()) text += ", ";
    text += parts[i];
    // A description with no patterns after it is shown alone.
    if (i + 1 < parts.size()) text += " " + std::string(parts[i + 1]);
  }
  return text;
}

// Names joined by "/", as in "yes/no". The log line and the terminal both use it, so they show the
// same buttons in the same order.
std::string ButtonList(const MessageQuestion& question) {
  std::string list;
  for (AlertButton button : ShownButtons(question)) {
    if (!list.empty()) list += '/';
    list += ButtonName(button);
  }
  return list;
}

// The details of a file question the terminal shows in brackets.
std::string FileDetails(std::string what, const std::string& filter, const std::string& ext,
                        const std::string& initial_folder) {
  // An empty filter or extension is left out, but the folder is shown in every case.
  if (!filter.empty()) what += "; " + FilterText(filter);
  if (!ext.empty()) what += "; default extension " + ext;
  return what + "; folder " + AnswerFolder(initial_folder);
}

constexpr char kFileAnswerLine[] = "file, or an empty line to cancel: ";

}  // namespace

// These return a reference into the question itself, so the result must not be kept longer than
// the question.
const std::string& PromptOf(const OpenFileQuestion& question) { return question.prompt; }
const std::string& PromptOf(const SaveFileQuestion& question) { return question.prompt; }
const std::string& PromptOf(const MessageQuestion& question) { return question.text; }
const std::string& PromptOf(const TextQuestion& question) { return question.prompt; }
const std::string& PromptOf(const PopupQuestion& question) { return question.prompt; }

// The filter is logged as the program wrote it, TABs included; only the terminal shows it through
// FilterText.
std::string QuestionLine(const OpenFileQuestion& question) {
  return "open " + Quoted(question.prompt) + " filter " + Quoted(question.filter) + " ext " +
         Quoted(question.default_ext) + " folder " + Quoted(question.initial_folder);
}

std::string QuestionLine(const SaveFileQuestion& question) {
  return "save " + Quoted(question.prompt) + " name " + Quoted(question.default_name) + " filter " +
         Quoted(question.filter) + " ext " + Quoted(question.default_ext) + " folder " +
         Quoted(question.initial_folder);
}

std::string QuestionLine(const MessageQuestion& question) {
  // The default logged is the effective one, which can differ from question.default_button when
  // that button is not shown.
  return "message " + Quoted(question.text) + " kind " + Quoted(KindText(question.kind)) + " buttons " +
         ButtonList(question) + " default " + std::string(ButtonName(EffectiveDefault(question)));
}

std::string QuestionLine(const TextQuestion& question) {
  return "text " + Quoted(question.prompt) + " default " + Quoted(question.default_text);
}

std::string QuestionLine(const PopupQuestion& question) {
  return "popup " + Quoted(question.prompt) + " lines " + std::to_string(question.lines.size());
}

// A prompt "Input file.." with the extension "mox" and no filter reads "Input file.. (open a file;
// default extension mox; folder ...)", and the answer is typed on the line below.
std::string TerminalQuestion(const OpenFileQuestion& question) {
  return question.prompt + " (" +
         FileDetails("open a file", question.filter, question.default_ext, question.initial_folder) + ")\n" +
         kFileAnswerLine;
}

std::string TerminalQuestion(const SaveFileQuestion& question) {
  std::string what = "save a file";
  if (!question.default_name.empty()) what += "; suggested name " + question.default_name;
  return question.prompt + " (" + FileDetails(what, question.filter, question.default_ext, question.initial_folder) +
         ")\n" + kFileAnswerLine;
}

// With the caption "Mox" this gives "Mox [Qstn]: Cancel compile?" and, on the next line, "yes/no,
// or an empty line for yes: ".
std::string TerminalQuestion(const MessageQuestion& question) {
  return question.caption + " [" + KindText(question.kind) + "]: " + question.text + "\n" + ButtonList(question) +
         ", or an empty line for " + std::string(ButtonName(EffectiveDefault(question))) + ": ";
}

std::string TerminalNotice(const MessageQuestion& question) {
  return question.caption + " [" + KindText(question.kind) + "]: " + question.text;
}

std::string TerminalQuestion(const TextQuestion& question) {
  return question.prompt + " (an empty line for " + Quoted(question.default_text) + "): ";
}

std::string TerminalQuestion(const PopupQuestion& question) {
  std::string text = question.prompt + "\n";
  for (size_t i = 0; i < question.lines.size(); ++i) {
    // Lines are numbered from 1 for the person, while the answer to a PopupQuestion counts from 0:
    // the line shown as 1 has the index 0.
    text += "  " + std::to_string(i + 1) + " " + question.lines[i] + "\n";
  }
  return text + "line number or text, or an empty line to cancel: ";
}

std::string KindText(int32_t kind) {
  auto bits = static_cast<uint32_t>(kind);
  std::string text;
  for (int shift = 24; shift >= 0; shift -= 8) {
    auto c = static_cast<char>((bits >> shift) & 0xff);
    // A byte of 0x80 or more becomes "?" whether char is signed (it is then below the space) or
    // unsigned (it is then above "~").
    text += c >= ' ' && c <= '~' ? c : '?';
  }
  return text;
}

}  // namespace host
