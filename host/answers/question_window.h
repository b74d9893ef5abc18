// The window a native question shows while it waits for its answer (the
// message box, the file dialogs): a caption, a text and the buttons, in the
// middle of the screen. The person answers through the answer script
// (host/answers/answers.h), so the window takes no input of its own: clicks on its
// buttons and a close do nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/display/display_types.h"

namespace host {

struct QuestionButton {
  int32_t id;
  std::string label;
  bool is_default;
};

// A shown window owned by `owner` (0 for none); 0 when it cannot be made. GUI
// thread only; the caller destroys it.
WindowHandle OpenQuestionWindow(WindowHandle owner, const std::string& caption, const std::string& text,
                                const std::vector<QuestionButton>& buttons);

}  // namespace host
