/*
 * Asks the user for one line of text and returns it. Default and prompt are packed into one
 * string, which crosses to the dialog in the shared GooText slot while " GooLok" is held. Off the
 * GUI thread the string goes out with a request and the answer returns in the same slot; on the
 * GUI thread the dialog runs directly and leaves its answer in a slot of its own. Each path must
 * pair every take of the lock with one release.
 */
#include "runtime/platform/ask_text.h"

#include <string_view>

#include "host/answers/dialog_box.h"
#include "runtime/trace/checkpoints.h"
#include "runtime/files/debug_log_hook.h"
#include "runtime/format/form_int.h"
#include "runtime/processes/named_locks.h"
#include "runtime/text/str_concat.h"
#include "runtime/platform/ask_text_dialog.h"
#include "runtime/platform/gooy.h"
#include "runtime/platform/gui_lock_wait.h"
#include "runtime/platform/gui_slots.h"
#include "runtime/platform/main_window.h"
#include "runtime/platform/modifier_keys.h"

namespace mox {
namespace {

constexpr int32_t kThisModule = kModRuntime;
constexpr int32_t kKeepForLog = 0x40000000;

std::string_view ViewOf(const Str* s) {
  return s != nullptr ? std::string_view(s->Chars(), static_cast<size_t>(s->Length())) : std::string_view();
}

Ref<Str> StrOf(std::string_view text) {
  return text.empty() ? nullptr : MakeStr(text.data(), static_cast<int32_t>(text.size()), 0);
}

// "? " flags " '" prompt "' = '" answer "'"
void LogQuestion(int32_t flags, Ref<Str> prompt, Ref<Str> answer) {
  Ref<Str> line = CatNum(MakeStr("? ", 0, 0), flags, MakeStr(" '", 0, 0));
  line = StrCatText(0, StrCat(0, std::move(line), std::move(prompt)), "' = '");
  WriteDebugLog(StrCatText(0, StrCat(0, std::move(line), std::move(answer)), "'"));
}

// The worker's side: the question goes to the GUI thread as 'AsTx'.
Ref<Str> AskThroughGui(Ref<Str> question, int32_t flags) {
  TakeLock(NamedLock::kGooLok);
  SetGooText(std::move(question));
  bool handled = false;
  Gooy(kRequestAskText, FourCC("AsTx"), 0, 0, flags | kAskForWorker, &handled);
  // The slot is emptied while the lock is still held, because the next holder may fill it with a
  // question of its own.
  Ref<Str> answer = TakeGooText();
  if (!handled) answer = nullptr;  // still the question: nobody took the request
  ReleaseLock(NamedLock::kGooLok);
  return answer;
}

}  // namespace

Ref<Str> JoinQuestion(const Str* default_text, Ref<Str> prompt) {
  std::string_view first = ViewOf(default_text);
  // Cutting the default at its first LF makes the separator the first LF of the joined string, so
  // a prompt may contain LFs itself: "a\nb" with prompt "p\nq" gives "a\np\nq". Without an LF,
  // find returns npos and the whole default is kept.
  first = first.substr(0, first.find('\n'));
  std::string text(first);
  text += '\n';
  text += ViewOf(prompt.get());
  return StrOf(text);
}

QuestionParts SplitQuestion(Ref<Str> question) {
  std::string_view text = ViewOf(question.get());
  size_t lf = text.find('\n');
  if (lf == std::string_view::npos) return QuestionParts{std::move(question), nullptr};
  return QuestionParts{StrOf(text.substr(0, lf)), StrOf(text.substr(lf + 1))};
}

Ref<Str> AskText(Ref<Str> prompt, Ref<Str> default_text, int32_t flags) {
  Checkpoints cp("AskText", MOX_HERE);
  // The prompt is shared, not moved, since the log line at the end still needs it.
  Ref<Str> question = JoinQuestion(default_text.get(), prompt.Share());
  if (!OnGuiThread()) return AskThroughGui(std::move(question), flags);
  cp.At(MOX_HERE);
  // Bit 31 makes the flags negative when the question comes from a worker, whose own hold on the
  // lock then covers this dialog.
  if (flags >= 0) TakeLockDispatching(NamedLock::kGooLok);
  SetGooText(std::move(question));
  host::MsgResult result;
  {
    GooLokForDialog hand_around;
    result = host::DialogBox(kAskTextDialog, MainWindowHandle(), &AskTextDlgProc, 0, &AnswerTextDialog);
    if (!hand_around.released()) {
      // The dialog never opened: the question is dropped and the lock let go here, once.
      TakeGooText();
      hand_around.Release();
    }
  }
  Ref<Str> answer = TakeAskAnswer();
  // The result is the answer's length, or -1 for Cancel. The slot starts out holding the default,
  // so without this test Cancel would return the default as if it had been typed.
  if (result <= 0) answer = nullptr;
  SetModifiersStale();
  cp.At(MOX_HERE);
  // The worker bit is removed from the logged flags unless bit 30 is set as well: 0x80000005 is
  // logged as 5, 0xC0000005 stays as it is.
  if (flags < 0 && (flags & kKeepForLog) == 0) flags &= 0x7FFFFFFF;
  if (DebugLogOpen()) LogQuestion(flags, std::move(prompt), answer.Share());
  return answer;
}

}  // namespace mox
