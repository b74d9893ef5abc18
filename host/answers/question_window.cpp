// The window a native question shows while it waits for its answer.
#include "host/answers/question_window.h"

#include "host/display/controls.h"
#include "host/display/display_windows.h"
#include "host/display/messages.h"

namespace host {
namespace {

constexpr char kClassName[] = "question";
// All sizes are in pixels and fixed; the window does not grow with its text or its number of
// buttons.
constexpr int32_t kClientWidth = 320;
constexpr int32_t kClientHeight = 100;
constexpr int32_t kMargin = 12;
constexpr int32_t kButtonWidth = 80;
constexpr int32_t kButtonHeight = 24;
constexpr int32_t kButtonGap = 8;
constexpr uint32_t kWindowStyle = kStylePopup | kStyleCaption;

MsgResult QuestionProc(WindowHandle window, uint32_t message, WParam p1, LParam p2) {
  // A click on a button reaches this window as WM_COMMAND. Both messages end here, so neither gets
  // to the default procedure and the window stays until its opener destroys it.
  if (message == WM_CLOSE || message == WM_COMMAND) return 0;
  return DefaultWindowProc(window, message, p1, p2);
}

// The rectangle is in the parent's client coordinates. False means that the control could not be
// made.
bool AddControl(WindowHandle parent, const char* class_name, const std::string& text, uint32_t style, int32_t id,
                Rect at) {
  WindowParams params;
  params.class_name = class_name;
  params.text = text;
  params.style = kStyleChild | kStyleVisible | style;
  params.x = at.left;
  params.y = at.top;
  params.width = RectWidth(at);
  params.height = RectHeight(at);
  params.parent = parent;
  params.control_id = id;
  return CreateWindow(params) != 0;
}

}  // namespace

WindowHandle OpenQuestionWindow(WindowHandle owner, const std::string& caption, const std::string& text,
                                const std::vector<QuestionButton>& buttons) {
  RegisterWindowClass({kClassName, &QuestionProc, Brush::kLightGrey});  // false once registered
  Size screen = ScreenSize();
  // Centres the client area: on a screen of 1024 by 768 it starts at 352, 334. The frame is then
  // worked out around it.
  Rect client{(screen.width - kClientWidth) / 2, (screen.height - kClientHeight) / 2, 0, 0};
  client.right = client.left + kClientWidth;
  client.bottom = client.top + kClientHeight;
  Rect frame = FrameRectForClient(client, kWindowStyle, false);
  WindowParams params;
  params.class_name = kClassName;
  params.text = caption;
  params.style = kWindowStyle;
  params.x = frame.left;
  params.y = frame.top;
  params.width = RectWidth(frame);
  params.height = RectHeight(frame);
  // An owner that is no longer a window is replaced by 0, so the question can still be shown.
  params.parent = IsWindow(owner) ? owner : 0;
  WindowHandle window = CreateWindow(params);
  if (window == 0) return 0;
  bool made = AddControl(window, "static", text, 0, -1,
                         Rect{kMargin, kMargin, kClientWidth - kMargin, kClientHeight - kButtonHeight - 2 * kMargin});
  // Sets the row so that its last button ends at the right margin. Two buttons give 320 - 12 - 2 *
  // 88 + 8 = 140, so they span 140 to 220 and 228 to 308.
  int32_t left = kClientWidth - kMargin - static_cast<int32_t>(buttons.size()) * (kButtonWidth + kButtonGap) + kButtonGap;
  for (const QuestionButton& button : buttons) {
    Rect at{left, kClientHeight - kMargin - kButtonHeight, left + kButtonWidth, kClientHeight - kMargin};
    // After the first failure no more controls are made.
    made = made && AddControl(window, "button", button.label, button.is_default ? kButtonDefaultPush : kButtonPush,
                              button.id, at);
    left += kButtonWidth + kButtonGap;
  }
  if (!made) {
    DestroyWindow(window);
    return 0;
  }
  // Shown only once complete; a half-built window is destroyed above without having been shown.
  ShowWindow(window, ShowMode::kShow);
  return window;
}

}  // namespace host
