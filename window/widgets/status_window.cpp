// The status window.
#include "window/widgets/status_window.h"

#include <atomic>
#include <string>
#include <string_view>
#include <utility>

#include "host/display/status_echo.h"
#include "runtime/trace/checkpoints.h"
#include "runtime/files/debug_log_hook.h"
#include "runtime/format/form_int.h"
#include "runtime/objects/int32.h"
#include "runtime/format/log_line.h"
#include "runtime/platform/window_props.h"
#include "runtime/text/str_compare.h"
#include "runtime/text/str_concat.h"
#include "window/windows/closing.h"
#include "window/windows/kind_checks.h"
#include "window/events/menu_senders.h"
#include "window/menus/menus.h"
#include "window/events/senders.h"
#include "window/windows/stack_rect.h"
#include "window/widgets/widgets.h"
#include "window/windows/window_handlers.h"

namespace mox {
namespace {
// Shows one status line in a window that is opened on demand. StatusMsg finds or makes the shared
// SysStatus and calls ShowStat, which opens the window, gives it a label, puts a percentage in
// front of the text and asks for a redraw. The instance holds the plain text, the title and the
// maximum, while the window pointer lives beside it in an atomic of its own. Hiding keeps both, so
// the next line reuses them; ResetStatusWindow drops them.
constexpr int32_t kThisModule = kModWindows;

ClassRegistration<SysStatus> RegSysStatus;

constexpr int32_t kVerboseBit = 1;        // Caps Lock
constexpr int32_t kCancelKeys = 0x28;     // the application key and Escape
constexpr int32_t kBigMaximum = 10000000;
constexpr int32_t kMidMaximum = 10000;

std::atomic<SysStatus*> instance{nullptr};
std::atomic<WindInfo*> status_window{nullptr};

int32_t CountOf(const Str* s) { return IsNullRef(s) ? 0 : static_cast<int32_t>(s->CountByte()); }

// The view does not own the characters and is valid only as long as the string is held elsewhere.
std::string_view View(const Str* s) { return IsNullRef(s) ? std::string_view() : std::string_view(s->Chars(), s->Length()); }

// The window with its id 'Stat', made with the fallback menu bar when the
// program has none yet; null when it cannot be opened.
WindInfo* OpenStatusWindow() {
  if (MenuBarWindow() == nullptr) NewMenuBar(MakeStr(kFallbackMenuText, 0, 0));
  int32_t left = (GetWinSize(nullptr) & 0xFFFF) / 2;
  StackRect bounds(kStatusTop, left, kStatusTop + kStatusHeight, left + kStatusWidth);
  WindInfo* window = NewWindowReq(FourCC("Wind"), &bounds, MakeStr("Status", 0, 0));
  if (window != nullptr) SetWindID(window, FourCC("Stat"));
  return window;
}

// The text with the percentage of n in front, when n is within the maximum.
Ref<Str> WithPercentage(Ref<Str> text, int32_t n, int32_t maximum) {
  // A maximum that was never set, or one below n, also ends here, so the division below has a
  // positive divisor.
  if (n <= 0 || maximum < n) return text;
  // Both numbers are scaled down alike, because n * 100 overflows 32 bits above 21474836. With n =
  // 5000000 of 20000000 the shift by 18 leaves 19 of 76, and 1900 / 76 gives 25. The limits keep
  // the shifted maximum above zero: at least 38 here and 39 in the branch below.
  if (maximum > kBigMaximum) {
    maximum >>= 18;
    n >>= 18;
  } else if (maximum > kMidMaximum) {
    maximum >>= 8;
    n >>= 8;
  }
  return StrCat(0, CatNum(nullptr, n * 100 / maximum, MakeStr("% ", 0, 0)), std::move(text));
}

}  // namespace

const char kFallbackMenuText[] = "File\nCloW\tClose^K\n#\n\nInfo\nGSD!\tGoodDump\nWet!\tPause\n-\nDbg!\tMacsBug";

constinit const ClassBlock kSysStatusBlock{&kStatusCallBackBlock};

SysStatus::SysStatus() { BecomeClass(kSysStatusWords, kSysStatusCode, &kSysStatusBlock); }

int32_t SysStatus::ShowStat(Ref<Str> new_text, int32_t n) {
  Checkpoints cp("ShowStat", MOX_HERE);
  int32_t state = GetSysState();
  bool verbose = (state & kVerboseBit) != 0;
  // Both bits must be set; one key alone does not cancel. The test comes before any change, so
  // text and maximum stay as they were.
  if ((state & kCancelKeys) == kCancelKeys) return 1;
  WindInfo* window = status_window.load();
  if (window == nullptr) {
    cp.At(MOX_HERE);
    window = OpenStatusWindow();
    if (window == nullptr) return 1;
    status_window.store(window);
  }
  cp.At(MOX_HERE);
  Ref<Widgit> label = AsCtrlWgt(FirstWidget(window));
  if (!label) {
    StackRect bounds(0, 0, kStatusHeight, kStatusWidth);
    label = InitWidgit(window, FourCC("Labl"), &bounds, nullptr, nullptr);
    if (!label) {
      // CloseWinNull's null clears the stored window, so the next call opens a new one instead of
      // using the closed one.
      status_window.store(CloseWinNull(window));
      return 1;
    }
    if (verbose) LogLine("+ new Labl +").Int(label->Kind()).Write();
  }
  cp.At(MOX_HERE);
  // A call with -200 sets the maximum to 200 and shows no percentage, as n becomes 0; a later call
  // with 50 then shows "25% ".
  if (n < 0) {
    max_progress = WrapSub(0, n);
    n = 0;
  }
  if (new_text) Ref<Str>::Adopt(std::exchange(text, new_text.Leak())).Reset(MOX_HERE);
  // The percentage goes only into the shown copy. Were it kept in the stored text, calls with a
  // null text would pile up one percentage after another.
  Ref<Str> shown = WithPercentage(Ref<Str>::Retain(text), n, max_progress);
  if (verbose) {
    LogLine("SysStatus.ShowStat.theText = '")
        .Text(Ref<Str>::Retain(label->text))
        .Text("' +")
        .Int(CountOf(label->text))
        .Text("/+")
        .Int(CountOf(shown.get()))
        .Write();
  }
  // Compared before the exchange below, which releases the label's old string and would leave its
  // view dangling. Only the echo depends on the result; the redraw is requested either way.
  bool changed = View(label->text) != View(shown.get());
  if (changed) host::EchoStatusText(View(shown.get()));
  Ref<Str>::Adopt(std::exchange(label->text, shown.Share().Leak())).Reset(MOX_HERE);
  ReqDraw(label.Share());
  if (verbose) {
    LogLine("  = '").Text(shown.Share()).Text("' +").Int(CountOf(shown.get())).Write();
  } else {
    LogLine("SysStatus: ").Text(shown.Share()).Write();
  }
  ShowWindow(window);
  return 0;
}

WindInfo* SysStatus::StatWindow() { return status_window.load(); }

void SysStatus::SetStatTitle(Ref<Str> new_title) {
  WindInfo* window = status_window.load();
  if (window == nullptr) return;
  // An unchanged title ends here without a request to the window. With no window yet, the title is
  // not stored either.
  if (StrCompare(new_title.Share(), Ref<Str>::Retain(title)) == 0) return;
  // Taken before new_title is leaked into the field; a null title is stored as null but displayed
  // as "Status".
  Ref<Str> shown = new_title ? new_title.Share() : MakeStr("Status", 0, 0);
  Ref<Str>::Adopt(std::exchange(title, new_title.Leak())).Reset(MOX_HERE);
  SetWindowTitle(window, std::move(shown));
}

void SysStatus::ShutDownStat() {
  WindInfo* window = status_window.load();
  if (window == nullptr) return;
  HideWindow(window);
  if (title != nullptr) SetStatTitle(nullptr);
  // With the text gone, a later ShowStat with a null text does not bring the old line back.
  Ref<Str>::Adopt(std::exchange(text, nullptr)).Reset(MOX_HERE);
}

void StatusMsg(Ref<Str> text) {
  Checkpoints cp("StatusMsg", MOX_HERE);
  SysStatus* status = instance.load();
  if (status == nullptr) {
    SysStatus* made = NewClassObj<SysStatus>();
    if (made == nullptr) return;
    // Two threads may both get here with an object of their own. The loser's exchange fails and
    // loads the winner's instance into status, so its line still goes to the shared object after
    // its own is deleted.
    if (instance.compare_exchange_strong(status, made)) {
      status = made;
    } else {
      TypedDeleter<SysStatus>(made);  // another thread made it first
    }
  }
  status->ShowStat(std::move(text), 0);
}

int32_t StatShownQ() {
  SysStatus* status = instance.load();
  WindInfo* window = status == nullptr ? nullptr : status->StatWindow();
  return window != nullptr && GetWinAttr(window, 0) != 0 ? 1 : 0;
}

void HideStatus() {
  if (SysStatus* status = instance.load()) status->ShutDownStat();
}

WindInfo* StatWindow() { return status_window.load(); }

SysStatus* StatusInstance() { return instance.load(); }

void LogStatusState() {
  SysStatus* status = instance.load();
  if (status == nullptr || !DebugLogOpen()) return;
  WindInfo* window = status_window.load();
  LogLine(" SysStatus: +")
      .Int(status->max_progress)
      .Text(" '")
      .Text(Ref<Str>::Retain(status->text))
      .Text("' ")
      .Int(window != nullptr ? window->id : 0)
      .Write();
}

void ResetStatusWindow() {
  status_window.store(nullptr);
  // The exchange hands the pointer to one caller only, so the instance is not deleted twice. The
  // window itself is not closed here.
  if (SysStatus* status = instance.exchange(nullptr)) TypedDeleter<SysStatus>(status);
}

}  // namespace mox
