// How the answer script reads one answer value for each kind of question.
#include "host/answers/answer_values.h"

#include <algorithm>

#include "host/system/file_status.h"
#include "host/system/paths.h"
#include "host/system/text_helpers.h"

namespace host {
namespace {

// Turns the text of an answer into a typed value, or into a refusal that says why it does not fit
// the question. File answers are first resolved to a path and then checked against the file
// system; button and popup answers are matched against what the question offers. Each accepted
// reading also carries a text that shows the choice. The default and refused answers take no text
// and are built from the question alone.
std::string Resolve(std::string_view value, const std::string& initial_folder) {
  if (value == "~" || value.substr(0, 2) == "~/") {
    std::string home = HomeFolder();
    if (!home.empty()) return home + std::string(value.substr(1));
  }
  if (!value.empty() && value.front() == '/') return std::string(value);
  std::string folder = AnswerFolder(initial_folder);
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder + std::string(value);
}

// The name after the last "/".
std::string_view NameOf(std::string_view path) {
  size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Needs a path with a "/", which Resolve provides. "/g.txt" gives "/" rather than an empty folder.
std::string FolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Looks only at the last name, so a dot in a folder does not count: "/a.b/rules" has no extension.
// A leading dot does count, as in ".rules".
bool HasExtension(std::string_view path) { return NameOf(path).find('.') != std::string_view::npos; }

template <typename T>
Reading<T> Refused(std::string refusal) {
  Reading<T> reading;
  reading.refusal = std::move(refusal);
  return reading;
}

Reading<FileAnswer> Chosen(std::string path, std::string shown_after = "") {
  // Built before the path is moved into the reading, which would leave nothing to quote.
  std::string shown = Quoted(path) + shown_after;
  return Reading<FileAnswer>{std::move(path), std::move(shown), ""};
}

std::optional<AlertButton> ButtonNamed(std::string_view value) {
  std::string name = LowerAscii(value);
  // Either the name in any case or the button's decimal number is accepted. Whether the box shows
  // that button is checked by the caller.
  for (AlertButton button : {AlertButton::kOk, AlertButton::kCancel, AlertButton::kNo, AlertButton::kYes}) {
    if (name == ButtonName(button) || name == std::to_string(static_cast<int32_t>(button))) return button;
  }
  return std::nullopt;
}

Reading<AlertButton> Pressed(AlertButton button) {
  return Reading<AlertButton>{
      button, std::string(ButtonName(button)) + " (" + std::to_string(static_cast<int32_t>(button)) + ")", ""};
}

bool Shows(const std::vector<AlertButton>& shown, AlertButton button) {
  return std::find(shown.begin(), shown.end(), button) != shown.end();
}

// The index counts from 0 and must be within the lines; the text shown counts from 1.
Reading<int32_t> Picked(const PopupQuestion& question, size_t index) {
  return Reading<int32_t>{static_cast<int32_t>(index),
                          "line " + std::to_string(index + 1) + " " + Quoted(question.lines[index]), ""};
}

// A line number of at most nine digits; nullopt for anything else.
std::optional<size_t> LineNumber(std::string_view value) {
  // Nine digits reach at most 999999999, which fits an int32_t. A longer run of digits is not a
  // line number and is compared with the line texts instead.
  if (value.empty() || value.size() > 9) return std::nullopt;
  size_t number = 0;
  for (char c : value) {
    if (c < '0' || c > '9') return std::nullopt;
    number = number * 10 + static_cast<size_t>(c - '0');
  }
  return number;
}

}  // namespace

std::string AnswerFolder(const std::string& initial_folder) {
  if (initial_folder.empty()) return CurrentFolder();
  if (initial_folder.front() == '/') return initial_folder;
  return CurrentFolder() + "/" + initial_folder;
}

Reading<FileAnswer> ReadAnswer(const OpenFileQuestion& question, std::string_view value) {
  std::string path = Resolve(value, question.initial_folder);
  std::optional<FileStatus> status = StatusOfPath(path);
  // The extension is tried only when the path as typed does not exist. With the extension "txt",
  // "rules" opens "rules" if it is there and "rules.txt" otherwise.
  if (!status && !question.default_ext.empty() && !HasExtension(path)) {
    std::string with_ext = path + "." + question.default_ext;
    // The path changes only when the longer one exists, so a refusal names the path without the
    // added extension.
    if ((status = StatusOfPath(with_ext))) path = std::move(with_ext);
  }
  if (!status) return Refused<FileAnswer>("no file " + Quoted(path));
  if (status->is_folder) return Refused<FileAnswer>(Quoted(path) + " is a folder, not a file");
  return Chosen(std::move(path));
}

Reading<FileAnswer> ReadAnswer(const SaveFileQuestion& question, std::string_view value) {
  std::string path = Resolve(value, question.initial_folder);
  // Catches an empty value as well as one ending in "/", since both resolve to a path that ends in
  // "/".
  if (NameOf(path).empty()) return Refused<FileAnswer>("no file name in " + Quoted(path));
  // Added before any check of the disk, unlike for opening, so the checks below apply to the path
  // that is returned.
  if (!question.default_ext.empty() && !HasExtension(path)) path += "." + question.default_ext;
  std::optional<FileStatus> status = StatusOfPath(path);
  if (status && status->is_folder) return Refused<FileAnswer>(Quoted(path) + " is a folder, not a file");
  // The file may be new, but its folder must already exist.
  std::optional<FileStatus> folder = StatusOfPath(FolderOf(path));
  if (!folder || !folder->is_folder) return Refused<FileAnswer>("no folder " + Quoted(FolderOf(path)));
  // The save dialog refuses a result it could not write.
  if (IsReadOnly(status ? path : FolderOf(path))) return Refused<FileAnswer>(Quoted(path) + " is read-only");
  return Chosen(std::move(path), status ? " over an existing file" : "");
}

Reading<AlertButton> ReadAnswer(const MessageQuestion& question, std::string_view value) {
  std::optional<AlertButton> button = ButtonNamed(value);
  if (!button) return Refused<AlertButton>("no button is called " + Quoted(value));
  std::vector<AlertButton> shown = ShownButtons(question);
  if (Shows(shown, *button)) return Pressed(*button);
  return Refused<AlertButton>(Quoted(value) + " names no button of the box");
}

Reading<std::string> ReadAnswer(const TextQuestion&, std::string_view value) {
  return Reading<std::string>{std::string(value), Quoted(value), ""};
}

Reading<int32_t> ReadAnswer(const PopupQuestion& question, std::string_view value) {
  // A number is taken as a position first. In a box of three lines "5" is refused, even if one of
  // the lines reads "5".
  if (std::optional<size_t> number = LineNumber(value)) {
    if (*number < 1 || *number > question.lines.size()) {
      return Refused<int32_t>("no line " + std::to_string(*number) + " of " + std::to_string(question.lines.size()));
    }
    return Picked(question, *number - 1);
  }
  for (size_t i = 0; i < question.lines.size(); ++i) {
    // When lines repeat, the first one is picked.
    if (SameIgnoringCase(question.lines[i], value)) return Picked(question, i);
  }
  return Refused<int32_t>("no line reads " + Quoted(value));
}

Reading<FileAnswer> DefaultAnswer(const OpenFileQuestion&) { return Reading<FileAnswer>{std::nullopt, "cancel", ""}; }

Reading<FileAnswer> DefaultAnswer(const SaveFileQuestion&) { return Reading<FileAnswer>{std::nullopt, "cancel", ""}; }

Reading<AlertButton> DefaultAnswer(const MessageQuestion& question) { return Pressed(EffectiveDefault(question)); }

Reading<std::string> DefaultAnswer(const TextQuestion& question) {
  return Reading<std::string>{question.default_text, Quoted(question.default_text), ""};
}

// Cancel is the value -1 here, where the file questions use an empty value; line indexes start at
// 0, so the two cannot clash.
Reading<int32_t> DefaultAnswer(const PopupQuestion&) { return Reading<int32_t>{-1, "cancel", ""}; }

// Prefers the button that declines: cancel, then no. A box with yes and no gives no; one with only
// ok falls back to its default.
Reading<AlertButton> RefusedAnswer(const MessageQuestion& question) {
  std::vector<AlertButton> shown = ShownButtons(question);
  for (AlertButton button : {AlertButton::kCancel, AlertButton::kNo}) {
    if (Shows(shown, button)) return Pressed(button);
  }
  return DefaultAnswer(question);
}

// The list returned is never empty, which EffectiveDefault relies on when it takes the first
// button.
std::vector<AlertButton> ShownButtons(const MessageQuestion& question) {
  if (question.buttons.empty()) return {AlertButton::kOk};
  return question.buttons;
}

AlertButton EffectiveDefault(const MessageQuestion& question) {
  std::vector<AlertButton> shown = ShownButtons(question);
  // A default that the box does not show is passed over for the first button shown.
  if (Shows(shown, question.default_button)) return question.default_button;
  return shown.front();
}

// The names must stay in lower case, because ButtonNamed compares them with the lowered answer.
std::string_view ButtonName(AlertButton button) {
  switch (button) {
    case AlertButton::kOk:
      return "ok";
    case AlertButton::kCancel:
      return "cancel";
    case AlertButton::kNo:
      return "no";
    case AlertButton::kYes:
      return "yes";
  }
  return "?";
}

}  // namespace host
