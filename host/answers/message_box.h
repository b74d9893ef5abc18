// The message box: a text with a set of buttons, answered by the person
// (host/answers/answers.h: the answer script, then the terminal, else the default
// button). On the GUI thread the box is shown as a window of its own while it
// waits, and the GUI thread goes on dispatching messages; on any other thread
// the question is asked at once.
#pragma once

#include <cstdint>
#include <string>

#include "host/display/display_types.h"
#include "host/answers/questions.h"

namespace host {

// The buttons (style & kBoxButtons).
constexpr uint32_t kBoxOk = 0x0;
constexpr uint32_t kBoxOkCancel = 0x1;
constexpr uint32_t kBoxYesNoCancel = 0x3;
constexpr uint32_t kBoxYesNo = 0x4;
constexpr uint32_t kBoxButtons = 0xF;
// The icon (style & kBoxIcon).
constexpr uint32_t kBoxIconStop = 0x10;
constexpr uint32_t kBoxIconQuestion = 0x20;
constexpr uint32_t kBoxIconExclamation = 0x30;
constexpr uint32_t kBoxIconInformation = 0x40;
constexpr uint32_t kBoxIcon = 0xF0;
// The default button, counted from the first shown (style & kBoxDefault).
constexpr uint32_t kBoxDefaultButton2 = 0x100;
constexpr uint32_t kBoxDefaultButton3 = 0x200;
constexpr uint32_t kBoxDefault = 0xF00;
// Modal to every window of the program, not only to its owner.
constexpr uint32_t kBoxTaskModal = 0x2000;

// The button pressed.
constexpr int32_t kIdOk = 1;
constexpr int32_t kIdCancel = 2;
constexpr int32_t kIdYes = 6;
constexpr int32_t kIdNo = 7;

struct MessageBoxParams {
  WindowHandle owner = 0;
  std::string text;
  std::string caption;
  uint32_t style = kBoxOk;
  int32_t kind = 0;  // the program's four-character code of the box ('Qstn', ...), for the question
};

// The question the box asks: its buttons in the order shown (a button style
// not listed above shows OK alone) and its default (the first button when the
// default named is not shown).
MessageQuestion MessageBoxQuestion(const MessageBoxParams& box);

// The id of the button pressed.
int32_t MessageBox(const MessageBoxParams& box);

}  // namespace host
