// The open and save file dialogs.
#include "host/answers/file_dialog.h"

#include "host/answers/answers.h"
#include "host/answers/ask_while_dispatching.h"
#include "host/answers/dialog_box.h"
#include "host/display/display.h"
#include "host/display/display_windows.h"
#include "host/answers/question_window.h"

namespace host {
namespace {

// The filter as a dialog lists it: one "description patterns" line a pair.
std::string FilterLines(const std::string& filter) {
  // Fields alternate between description and patterns, each ended by a TAB: "Mox
  // Grammar:\t*.mox;*.txt\t" becomes "Mox Grammar: *.mox;*.txt" and a line end.
  std::string lines;
  size_t start = 0;
  bool pattern = false;
  while (start < filter.size()) {
    size_t end = filter.find('\t', start);
    // A last field without a TAB runs to the end of the string; start then passes the size and the
    // loop stops.
    if (end == std::string::npos) end = filter.size();
    lines += filter.substr(start, end - start);
    lines += pattern ? "\n" : " ";
    pattern = !pattern;
    start = end + 1;
  }
  return lines;
}

}  // namespace

std::optional<std::string> FileDialog(const FileDialogParams& dialog) {
  // Stays 0 off the GUI thread, which makes AskWhileDispatching ask directly on the calling
  // thread.
  WindowHandle window = 0;
  if (IsDisplayThread()) {
    std::string text = dialog.initial_folder + (dialog.save ? "/" + dialog.default_name : "") + "\n" +
                       FilterLines(dialog.filter);
    window = OpenQuestionWindow(dialog.owner, dialog.title, text,
                                {{kDialogOk, dialog.save ? "Save" : "Open", true}, {kDialogCancel, "Cancel", false}});
  }
  std::optional<std::string> chosen;
  // The lambda may write to chosen by reference because AskWhileDispatching returns only after the
  // question has been answered, even when a helper thread asks it.
  AskWhileDispatching(window, [&] {
    if (dialog.save) {
      chosen = ProgramAnswerer().AskSaveFile(
          {dialog.title, dialog.default_name, dialog.filter, dialog.default_ext, dialog.initial_folder});
    } else {
      chosen = ProgramAnswerer().AskOpenFile({dialog.title, dialog.filter, dialog.default_ext, dialog.initial_folder});
    }
  });
  // Destroyed only now, since the helper thread posts its wake-up message to this window.
  if (window != 0) DestroyWindow(window);
  return chosen;
}

}  // namespace host
