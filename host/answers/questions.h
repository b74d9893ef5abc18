// The questions a person would answer: the open and save file dialogs, the
// message box, the one-line text question and the popup choice. The answer
// script (host/answers/answers.h) answers them; these records say what is asked.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace host {

// A filter is written as the program writes it: pairs of a description and
// its patterns, each ended by a TAB, e.g. "Mox Grammar:\t*.mox;*.txt\t".
// The default extension has no dot ("mox"); "" for none. An empty initial
// folder means the current folder.
struct OpenFileQuestion {
  std::string prompt;
  std::string filter;
  std::string default_ext;
  std::string initial_folder;
};

struct SaveFileQuestion {
  std::string prompt;
  std::string default_name;
  std::string filter;
  std::string default_ext;
  std::string initial_folder;
};

// The buttons of a message box under the codes the program's Alert answers.
enum class AlertButton : int32_t { kOk = 1, kCancel = 2, kNo = 3, kYes = 4 };

// A message box. `kind` is the program's four-character code ('Qstn',
// 'Stop', ...; first character in the high byte). The buttons in the order
// the box shows them; none means OK alone. A default that is not among the
// buttons falls to the first button.
struct MessageQuestion {
  std::string text;
  std::string caption;
  int32_t kind;
  std::vector<AlertButton> buttons;
  AlertButton default_button;
};

struct TextQuestion {
  std::string prompt;
  std::string default_text;
};

// A popup of lines; the answer is a line's index from 0, or -1.
struct PopupQuestion {
  std::string prompt;
  std::vector<std::string> lines;
};

enum class QuestionKind { kOpenFile, kSaveFile, kMessage, kText, kPopup };

}  // namespace host
