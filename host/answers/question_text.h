// How the answer script shows a question: in its log line (one line, every
// text quoted) and to the person at the terminal.
#pragma once

#include <cstdint>
#include <string>

#include "host/answers/questions.h"

namespace host {

// The text an answer's PROMPT is matched against: the prompt, or the
// message box's text.
const std::string& PromptOf(const OpenFileQuestion& question);
const std::string& PromptOf(const SaveFileQuestion& question);
const std::string& PromptOf(const MessageQuestion& question);
const std::string& PromptOf(const TextQuestion& question);
const std::string& PromptOf(const PopupQuestion& question);

// The question part of the log line, e.g.
//   open "Input file.." filter "Mox Grammar:\t*.mox;*.txt\t" ext "mox" folder "/src"
//   save "Output file.." name "MOXout.v2" filter "" ext "v2" folder "/src"
//   message "Cancel compile?" kind "Qstn" buttons yes/no default yes
//   text "Log which startup phase?" default "-1"
//   popup "Pick one" lines 3
std::string QuestionLine(const OpenFileQuestion& question);
std::string QuestionLine(const SaveFileQuestion& question);
std::string QuestionLine(const MessageQuestion& question);
std::string QuestionLine(const TextQuestion& question);
std::string QuestionLine(const PopupQuestion& question);

// The question as the terminal shows it, ending where the answer is typed.
std::string TerminalQuestion(const OpenFileQuestion& question);
std::string TerminalQuestion(const SaveFileQuestion& question);
std::string TerminalQuestion(const MessageQuestion& question);
std::string TerminalQuestion(const TextQuestion& question);
// A message box with one button, as the terminal is told it (nothing is asked).
std::string TerminalNotice(const MessageQuestion& question);
std::string TerminalQuestion(const PopupQuestion& question);

// A four-character code as its characters, first character from the high
// byte; a byte that is not printable shows as "?".
std::string KindText(int32_t kind);

}  // namespace host
