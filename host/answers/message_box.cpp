// The message box.
#include "host/answers/message_box.h"

#include <vector>

#include "host/answers/answers.h"
#include "host/answers/ask_while_dispatching.h"
#include "host/display/display.h"
#include "host/display/display_windows.h"
#include "host/answers/question_window.h"

namespace host {
namespace {

// Turns a box's style bits into a question, has the program's answerer settle it, and translates
// the chosen button back into the box's id. MessageBoxQuestion fixes the buttons and the default,
// and MessageBox uses that same question for both the window and the answerer, so the two agree on
// what is offered. On the GUI thread a window shows the question while messages go on being
// dispatched; elsewhere it is asked without one.
std::vector<AlertButton> ButtonsOf(uint32_t style) {
  switch (style & kBoxButtons) {
    case kBoxOkCancel: return {AlertButton::kOk, AlertButton::kCancel};
    case kBoxYesNoCancel: return {AlertButton::kYes, AlertButton::kNo, AlertButton::kCancel};
    case kBoxYesNo: return {AlertButton::kYes, AlertButton::kNo};
    default: return {AlertButton::kOk};
  }
}

int32_t IdOf(AlertButton button) {
  switch (button) {
    case AlertButton::kOk: return kIdOk;
    case AlertButton::kCancel: return kIdCancel;
    case AlertButton::kNo: return kIdNo;
    case AlertButton::kYes: return kIdYes;
  }
  // Reached only by a value outside the enumeration; a new button needs a case both here and in
  // LabelOf.
  return kIdOk;
}

const char* LabelOf(AlertButton button) {
  switch (button) {
    case AlertButton::kOk: return "OK";
    case AlertButton::kCancel: return "Cancel";
    case AlertButton::kNo: return "No";
    case AlertButton::kYes: return "Yes";
  }
  return "OK";
}

}  // namespace

MessageQuestion MessageBoxQuestion(const MessageBoxParams& box) {
  std::vector<AlertButton> buttons = ButtonsOf(box.style);
  // The default bits hold a position counted from 0 in the button list: with Yes and No, 1 picks
  // No, while 2 is past the end and falls back to Yes.
  size_t index = (box.style & kBoxDefault) >> 8;
  AlertButton default_button = index < buttons.size() ? buttons[index] : buttons.front();
  return MessageQuestion{box.text, box.caption, box.kind, std::move(buttons), default_button};
}

int32_t MessageBox(const MessageBoxParams& box) {
  MessageQuestion question = MessageBoxQuestion(box);
  WindowHandle window = 0;
  if (IsDisplayThread()) {
    std::vector<QuestionButton> buttons;
    for (AlertButton button : question.buttons) {
      // Marks the default by comparing buttons, so the window highlights the one the question
      // carries.
      buttons.push_back({IdOf(button), LabelOf(button), button == question.default_button});
    }
    window = OpenQuestionWindow(box.owner, box.caption, box.text, buttons);
  }
  AlertButton pressed = question.default_button;
  // Captured by reference: pressed is read only after the call has returned, when the answer is in
  // place.
  AskWhileDispatching(window, [&] { pressed = ProgramAnswerer().AskMessage(question); });
  if (window != 0) DestroyWindow(window);
  return IdOf(pressed);
}

}  // namespace host
