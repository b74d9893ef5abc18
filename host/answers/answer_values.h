// How the answer script reads one answer value for each kind of question,
// and what each kind answers when nobody does.
//   open file   a path of an existing file (not a folder); without an
//               extension it may name the file with the default extension
//   save file   a path in an existing folder, the default extension added
//               when the name has none; an existing file there is replaced;
//               a read-only file, or a new name in a read-only folder, is
//               refused
//   message     ok, cancel, no, yes (any case) or the button's code 1-4,
//               naming a button the box shows; any other value is refused
//               (yes and no answer only a box with Yes and No buttons)
//   text        the text itself
//   popup       a line's number counted from 1, or a line's text (any case)
// Relative paths are taken from the question's initial folder, else the
// current folder; "~" at the start stands for the home folder.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/answers/questions.h"

namespace host {

template <typename T>
struct Reading {
  T answer{};
  std::string shown;    // the answer as the log shows it
  std::string refusal;  // why the value does not answer the question; "" when it does
};

using FileAnswer = std::optional<std::string>;  // nullopt: cancelled

Reading<FileAnswer> ReadAnswer(const OpenFileQuestion& question, std::string_view value);
Reading<FileAnswer> ReadAnswer(const SaveFileQuestion& question, std::string_view value);
Reading<AlertButton> ReadAnswer(const MessageQuestion& question, std::string_view value);
Reading<std::string> ReadAnswer(const TextQuestion& question, std::string_view value);
Reading<int32_t> ReadAnswer(const PopupQuestion& question, std::string_view value);

// The fixed defaults: file dialogs and popups cancel, a message box answers
// its default button, the text question its default text.
Reading<FileAnswer> DefaultAnswer(const OpenFileQuestion& question);
Reading<FileAnswer> DefaultAnswer(const SaveFileQuestion& question);
Reading<AlertButton> DefaultAnswer(const MessageQuestion& question);
Reading<std::string> DefaultAnswer(const TextQuestion& question);
Reading<int32_t> DefaultAnswer(const PopupQuestion& question);

// What a refused scripted answer gets: the default, except that a message
// box (whose refusal stops the run, host/answers/answers.h, unless the stop
// returns) answers its cancel button, else its no button, when it has one,
// so a refused answer never turns into consent.
template <typename Question>
auto RefusedAnswer(const Question& question) {
  return DefaultAnswer(question);
}
Reading<AlertButton> RefusedAnswer(const MessageQuestion& question);

// The folder relative answers are taken from.
std::string AnswerFolder(const std::string& initial_folder);

// The buttons a message box shows (OK alone when it names none) and its
// default button (the first button when the named one is not shown).
std::vector<AlertButton> ShownButtons(const MessageQuestion& question);
AlertButton EffectiveDefault(const MessageQuestion& question);

// "ok", "cancel", "no", "yes".
std::string_view ButtonName(AlertButton button);

}  // namespace host
