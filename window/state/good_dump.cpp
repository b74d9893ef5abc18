// The framework's state dumps for the debug log.
#include "window/state/good_dump.h"

#include <atomic>
#include <initializer_list>
#include <vector>

#include "runtime/trace/checkpoints.h"
#include "runtime/files/debug_log_hook.h"
#include "runtime/format/dump_words.h"
#include "runtime/files/file_rec.h"
#include "runtime/format/form_int.h"
#include "runtime/format/format_hooks.h"
#include "runtime/format/log_file_str.h"
#include "runtime/format/log_line.h"
#include "runtime/format/log_text.h"
#include "runtime/format/pix_dump.h"
#include "runtime/platform/window_list.h"
#include "runtime/processes/process_list.h"
#include "window/events/auto_event.h"
#include "window/windows/call_forwarding.h"
#include "window/events/delays.h"
#include "window/events/listeners.h"
#include "window/menus/menus.h"
#include "window/requests/module_functions.h"
#include "window/processes/process_queries.h"
#include "window/windows/record_words.h"
#include "window/state/small_routines.h"
#include "window/widgets/status_window.h"
#include "window/widgets/widget_classes.h"
#include "window/state/system_values.h"
#include "window/windows/window_handlers.h"
#include "window/windows/window_numbers.h"

namespace mox {
namespace {
// Writes the window system's state to the debug log as text lines. GoodDump walks the global lists
// one after another through the small line helpers above it, while FmDumpOps shows a single
// record. Both turn records into vectors of words first and print them through Words, which keeps
// a fixed count from running past the data. Values owned by other layers come through four
// function pointers that InstallDumpSources sets and that hold a default until then.
constexpr int32_t kThisModule = kModWindows;

RendererTextState NoRendererState() { return {}; }
int32_t NoClickWindow() { return 0; }
Ref<Str> NoText() { return nullptr; }

// These pointers are never null: they start at a default, and InstallDumpSources stores the
// default for a null member. That is why the dump calls through them without a test. Each is
// stored separately, so a dump running during an installation can meet old and new sources
// together.
std::atomic<decltype(DumpSources::renderer_state)> renderer_state{&NoRendererState};
std::atomic<decltype(DumpSources::click_window)> click_window{&NoClickWindow};
std::atomic<decltype(DumpSources::clip_drag_text)> clip_drag_text{&NoText};
std::atomic<decltype(DumpSources::search_paths)> search_paths{&NoText};

// "[a]" + FormInt(system value a) + " [b]" + ... for the selectors.
LogLine& SysValues(LogLine& line, std::initializer_list<int32_t> selectors) {
  // The first selector gets a plain bracket and the later ones a blank before it, so {0, 1} comes
  // out as "[0]0 [1]0", both being selectors that read 0.
  const char* gap = "[";
  for (int32_t n : selectors) {
    line.Text(gap).Text(CatNum(nullptr, n, MakeStr("]", 0, 0))).Int(GetSysValue(n));
    gap = " [";
  }
  return line;
}

void SysValueLine(std::initializer_list<int32_t> selectors, const char* tail = nullptr) {
  LogLine line;
  SysValues(line, selectors).Text(tail).Write();
}

Ref<Str> Words(const std::vector<int32_t>& words, int32_t n, int32_t start, int32_t base) {
  // The callers ask for fixed counts, such as 23 for a window and 7 for an event. Taking the
  // smaller of that count and the vector's size keeps DumpWords within the vector when the record
  // is shorter.
  return DumpWords(words.data(), std::min<int32_t>(n, static_cast<int32_t>(words.size())), start, base);
}

// The words of a window's data record from its header on: a widget's as
// the dumps show them, a flat object's data words after the header, the
// header alone for any other object.
constexpr int32_t kLevel0DataWords = 10;
std::vector<int32_t> DataRecordWords(const ObjectHeader* data) {
  // The kind is compared before the cast because IsA needs a BaseObject, and flat objects such as
  // strings and word arrays are not one.
  if (data->Kind() >= kKindBase && IsA(static_cast<const BaseObject*>(data), &kWidgitBlock)) {
    return RecordWords(static_cast<const Widgit*>(data));
  }
  // Three header words come first, so data word 0 sits at index 3 of the vector. The caller passes
  // -3 as the base for this layout; adding a header word here means changing that number too.
  std::vector<int32_t> words{static_cast<int32_t>(data->origin), static_cast<int32_t>(data->word1),
                             static_cast<int32_t>(data->nwords)};
  // Only these two kinds are read beyond the header, because nwords then counts plain words that
  // can be copied as they are. For any other flat object the three header words are the whole
  // result.
  if (data->Kind() == kKindString || data->Kind() == kKindWords) {
    const int32_t* d = static_cast<const WordsObject*>(data)->Data();
    words.insert(words.end(), d, d + data->nwords);
  }
  return words;
}

void WindowLines() {
  for (WindInfo* w = NextWindow(nullptr); w != nullptr; w = NextWindow(w)) {
    // The window keeps its own references to its text and to itself. Retain makes an extra one for
    // each temporary handed to the line, so that building the line does not use up the window's.
    LogLine("Wn ")
        .Int(AddressWord(w))
        .Text(": ")
        .Int(w->kind)
        .Text(" '")
        .Text(Ref<Str>::Retain(w->text))
        .Text("' ")
        .Text(WgtDescr(nullptr, Ref<ObjectHeader>::Retain(w), nullptr))
        .Text(Words(RecordWords(w), 23, 99, -3))
        .Write();
    // The forwarded call lets the window add to the dump, and menu bars are left out of it. The
    // mask passes on the low five bits of the state: 0x2A3 becomes 3.
    if (w->kind != FourCC("MBar")) WgtCallFwd(10, w, nullptr, GetSysState() & 0x1F, nullptr);
  }
}

void DelayLines() {
  for (Event* e = DelayListHead(); e != nullptr; e = e->next) {
    LogLine("  -- ").Int(AddressWord(e)).Text(": ").Text(Words(EventWords(e), 7, 15, 0)).Write();
  }
}

void ListenerLines() {
  for (EventBroadcast* l = ListenerHead(); l != nullptr; l = l->next) {
    LogLine(" EventBroadcast: ").Int(AddressWord(l)).Text(l->Name()).Text(AppBool(nullptr, l->wants_often, nullptr)).Write();
  }
  for (IconFontFetch* p = ProviderHead(); p != nullptr; p = p->next) {
    LogLine(" FechIconFont: ").Int(AddressWord(p)).Text(p->Name()).Write();
  }
}

void RendererLine() {
  // The source is called once and its answer kept, so the six numbers on the line come from the
  // same call.
  RendererTextState r = renderer_state.load()();
  LogLine(" CurFont=")
      .Int(r.font)
      .Text(" FonTbl=")
      .Int(r.font_table)
      .Text(" UnScor=")
      .Int(r.underscore)
      .Text(" TxBgCo=")
      .Int(r.text_background)
      .Text(" Vrow=")
      .Int(r.row)
      .Text(" Vcol=")
      .Int(r.column)
      .Text("         res cache..")
      .Write();
}

}  // namespace

void InstallDumpSources(const DumpSources& s) {
  renderer_state.store(s.renderer_state != nullptr ? s.renderer_state : &NoRendererState);
  click_window.store(s.click_window != nullptr ? s.click_window : &NoClickWindow);
  clip_drag_text.store(s.clip_drag_text != nullptr ? s.clip_drag_text : &NoText);
  search_paths.store(s.search_paths != nullptr ? s.search_paths : &NoText);
}

void GoodDump() {
  Checkpoints cp("GoodDump", MOX_HERE);
  LogLine(" ").Write();
  LogLine head("***** GoodStuff: ");
  SysValues(head, {0, 1, 3, 2}).Text("      file list..").Write();
  for (FileRec* f = FileListHead(); f != nullptr; f = f->next.load()) LogLine("    =").Text(LogFileStr(f)).Write();
  cp.At(MOX_HERE);
  // The tail of a selector line serves as the heading of the list that follows, so this line has
  // to be written before ProcListDump. The window list and the delays below are announced in the
  // same way.
  SysValueLine({5, 6, 7, 4}, "                          process list..");
  ProcListDump();
  SysValueLine({8, 9, 10, 11, 16, 17, 18, 19});
  cp.At(MOX_HERE);
  SysValueLine({21, 23, 20}, "                            **** win list..");
  WindowLines();
  SysValueLine({22});
  // The count of 16 goes straight to DumpWords, without the clipping that Words does, so the menu
  // command table must stay at least 16 words long.
  LogLine(" =").Text(DumpWords(reinterpret_cast<const int32_t*>(MenuCommandTable()), 16, -14, 0)).Write();
  SysValueLine({24, 25, 26, 27, 28, 29, 30, 31});
  SysValueLine({32, 33, 34, 35, 36, 37, 38, 39});
  SysValueLine({40, 41, 42, 43, 47});
  SysValueLine({64, 65, 66, 44}, "                  pending delays..");
  DelayLines();
  cp.At(MOX_HERE);
  // The zeros after PIBevQ and PIBwins are part of the literal text, not readings, and so is the
  // one after ClpDrg further down.
  LogLine(" NxtWn=").Int(LastWinNum()).Text(" PIBpro=").Int(CurrentProcessCode()).Text(" PIBevQ=0 PIBwins=0").Write();
  RendererLine();
  LogLine(" ClikWn=")
      .Int(click_window.load()())
      .Text(" ClpDrg=0 ClpDrgStr= '")
      .Text(ShowText(nullptr, clip_drag_text.load()(), 40, nullptr))
      .Text("'")
      .Write();
  LogStatusState();
  ListenerLines();
  LogLine("***** SearchPathList: ").Text(search_paths.load()()).Write();
  CurrentPixels screen = CurrentPixBuf();
  LogLine("***** theScrn=")
      .Int(AddressWord(screen.buffer))
      .Text("/0=0 ScTall=")
      .Int(screen.rows)
      .Text(" ScWide=")
      .Int(screen.row_bytes)
      .Write();
  cp.At(MOX_HERE);
  FakeAutoEvt(FourCC(" GSD"), 0, 0, 0);
  LogLine(" ").Write();
}

void FmDumpOps(const ObjectHeader* record, int32_t level) {
  Checkpoints cp("FmDumpOps", MOX_HERE);
  // The tests run from general to specific, and each one makes the next cast valid: the kind
  // allows the cast to BaseObject, and IsA then allows the one to Widgit. Anything that fails a
  // test leaves the log untouched.
  if (IsNullRef(record) || record->Kind() < kKindBase) return;
  const auto* base = static_cast<const BaseObject*>(record);
  if (!IsA(base, &kWidgitBlock)) return;
  const auto* top = static_cast<const Widgit*>(base);
  if (top->kind == 0) return;
  // One routine formats the record and its children alike, so their lines differ only in the
  // prefix.
  auto dump = [](const char* prefix, const Widgit* w) {
    LogLine(prefix)
        .Text(WgtPath(nullptr, w, nullptr))
        .Text(" +")
        .Int(static_cast<int32_t>(w->word1))
        .Text(" ")
        .Int(AddressWord(w))
        .Text(":")
        .Text(Words(RecordWords(w), static_cast<int32_t>(w->nwords), 56, -3))
        .Write();
  };
  dump("---> ", top);
  for (const Widgit* c = top->first_child; c != nullptr; c = c->next_sibling) dump("  => ", c);
  cp.At(MOX_HERE);
  if (IsA(top, &kWindInfoBlock)) {
    const ObjectHeader* data = static_cast<const WindInfo*>(top)->document;
    if (!IsNullRef(data)) {
      std::vector<int32_t> words = DataRecordWords(data);
      // The count includes the three header words. A flat record with 8 data words gives 11 words:
      // level 0 shows 10 of them, the header and 7 data words, and any other level shows all 11.
      int32_t n = level == 0 ? kLevel0DataWords : static_cast<int32_t>(words.size());
      LogLine(" $ ").Text(Words(words, n, 3, -3)).Write();
    }
  }
  // Only the record passed in is tested. A content that is a child of the record gets its "  => "
  // line but no pixel dump; to see its pixels, pass the content itself with level 4 or more.
  if (level > 3 && IsA(top, &kFormDocBlock)) {
    const auto* content = static_cast<const FormDoc*>(top);
    PixDump(content->pix_buf, content->drawn_height, content->drawn_width, level);
  }
}

}  // namespace mox
