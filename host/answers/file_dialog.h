// The open and save file dialogs, answered by the person (host/answers/answers.h: the
// answer script, then the terminal, else cancel). An open answer must name an
// existing file; a save answer over an existing file counts as confirmed, and
// a read-only result (host/answers/answer_values.h) is refused. On
// the GUI thread the dialog is shown as a window of its own while it waits,
// and the GUI thread goes on dispatching messages; on any other thread the
// question is asked at once.
#pragma once

#include <optional>
#include <string>

#include "host/display/display_types.h"

namespace host {

struct FileDialogParams {
  WindowHandle owner = 0;
  std::string title;
  std::string initial_folder;  // "" for the current folder
  std::string default_name;    // save dialogs: the name offered
  std::string filter;          // "Mox Grammar:\t*.mox;*.txt\t": description, TAB, patterns, TAB, ...
  std::string default_ext;     // without the dot; "" for none
  bool save = false;
};

// The chosen file's path; nullopt when cancelled.
std::optional<std::string> FileDialog(const FileDialogParams& dialog);

}  // namespace host
