#include "window/state/good_dump.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/format/form_int.h"
#include "tests/runtime/log_recorder.h"
#include "window/windows/closing.h"
#include "window/events/listeners.h"
#include "window/events/menu_senders.h"
#include "window/windows/record_words.h"
#include "window/windows/stack_rect.h"
#include "window/widgets/status_window.h"
#include "window/widgets/widgets.h"
#include "widgets_fixture.h"

namespace mox {
namespace {

using testing::S;

class StateDumps : public testing::WidgetsTest {
 protected:
  // The lines beginning with one of the prefixes, in order, each cut to its prefix.
  static std::vector<std::string> Starts(const std::vector<std::string>& lines,
                                         const std::vector<std::string>& prefixes) {
    std::vector<std::string> out;
    for (const std::string& line : lines) {
      for (const std::string& p : prefixes) {
        if (line.rfind(p, 0) == 0) {
          out.push_back(p);
          break;
        }
      }
    }
    return out;
  }
};

RendererTextState SomeRendererState() { return {1, 2, 3, 4, 5, 6}; }
Ref<Str> SomePaths() { return S("/usr/lib/mox"); }

TEST_F(StateDumps, TheWholeStateInItsOrder) {
  Ref<WindInfo> bar = NewMenuBar(S("File\nOpen"));
  StatusMsg(S("dumping"));
  EventBroadcast listener;
  InstallDumpSources({&SomeRendererState, nullptr, nullptr, &SomePaths});
  testing::LogRecorder log;
  GoodDump();
  InstallDumpSources({});
  const std::vector<std::string> prefixes = {
      "***** GoodStuff: [0]", "[5]",  "[8]",  "[21]",          "Wn ",           "[22]",        " = ",
      "[24]",                 "[32]", "[40]", "[64]",          " NxtWn=",       " CurFont=1 FonTbl=2 UnScor=3 TxBgCo=4 Vrow=5 Vcol=6",
      " ClikWn=0 ClpDrg=0 ClpDrgStr= ''", " SysStatus: +0 'dumping' ", " EventBroadcast: ",
      "***** SearchPathList: /usr/lib/mox", "***** theScrn=", "+ FakeAutEv ' GSD' 0 0 0"};
  EXPECT_EQ(Starts(log.lines(), prefixes),
            (std::vector<std::string>{"***** GoodStuff: [0]", "[5]", "[8]", "[21]", "Wn ", "Wn ", "[22]", " = ",
                                      "[24]", "[32]", "[40]", "[64]", " NxtWn=",
                                      " CurFont=1 FonTbl=2 UnScor=3 TxBgCo=4 Vrow=5 Vcol=6",
                                      " ClikWn=0 ClpDrg=0 ClpDrgStr= ''", " SysStatus: +0 'dumping' ",
                                      " EventBroadcast: ", "***** SearchPathList: /usr/lib/mox", "***** theScrn=",
                                      "+ FakeAutEv ' GSD' 0 0 0"}));
  ASSERT_GE(log.lines().size(), 2u);
  EXPECT_EQ(log.lines().front(), " ");
  EXPECT_EQ(log.lines().back(), " ");
  // The menu command table: its header words and first codes, 16 words with labels.
  std::string table;
  for (const std::string& line : log.lines()) {
    if (line.rfind(" = ", 0) == 0) table = line;
  }
  EXPECT_NE(table.find(testing::Text(FormInt(FourCC("Open")))), std::string::npos) << table;
}

TEST_F(StateDumps, AWindowWithItsChildren) {
  StackRect bounds(100, 100, 200, 300);
  Ref<WindInfo> w = OpenWinWin(&bounds, S("dumped"), 0, FourCC("Wind"), FourCC("Ow30"));
  Ref<Widgit> a = InitWidgit(w.get(), FourCC("Butn"), nullptr, S("a"), nullptr);
  Ref<Widgit> b = InitWidgit(w.get(), FourCC("Labl"), nullptr, S("b"), nullptr);
  testing::LogRecorder log;
  FmDumpOps(w.get(), 0);
  ASSERT_EQ(log.lines().size(), 3u);
  EXPECT_EQ(log.lines()[0].rfind("---> Wind/", 0), 0u) << log.lines()[0];
  EXPECT_EQ(log.lines()[1].rfind("  => Labl/", 0), 0u) << log.lines()[1];
  EXPECT_EQ(log.lines()[2].rfind("  => Butn/", 0), 0u) << log.lines()[2];
  // The words follow the header: 26 data words of a window.
  EXPECT_EQ(RecordWords(w.get()).size(), 3u + 26u);
  EXPECT_EQ(RecordWords(a.get()).size(), 3u + 18u);
  FmDumpOps(nullptr, 0);
  a->kind = 0;
  FmDumpOps(a.get(), 0);
  EXPECT_EQ(log.lines().size(), 3u);
}

TEST_F(StateDumps, ClosingTakesTheTreeApart) {
  StackRect bounds(100, 100, 200, 300);
  Ref<WindInfo> w = OpenWinWin(&bounds, S("closing"), 0, FourCC("Wind"), FourCC("Ow31"));
  Widgit* frame = InitWidgit(w.get(), FourCC("Fram"), nullptr, S("frame"), nullptr).Leak();  // the window's reference
  Ref<Widgit> inner = InitWidgit(nullptr, FourCC("Fram"), nullptr, S("inner"), frame);
  Ref<Widgit> leaf = InitWidgit(nullptr, FourCC("Butn"), nullptr, S("leaf"), inner.get());
  Ref<Widgit> other = InitWidgit(w.get(), FourCC("Labl"), nullptr, S("other"), nullptr);
  std::vector<Widgit*> tree = {frame, inner.get(), leaf.get(), other.get()};
  uint32_t count = other->CountByte();
  testing::LogRecorder log;
  ClosingWin(w.get(), nullptr);
  EXPECT_EQ(w->first_child, nullptr);
  EXPECT_EQ(inner->parent, nullptr);
  EXPECT_EQ(inner->first_child, nullptr);
  EXPECT_EQ(leaf->parent, nullptr);
  EXPECT_EQ(frame->first_child, inner.get());  // a top-level widget keeps its child link
  EXPECT_EQ(other->next_sibling, frame);  // sibling links stay
  EXPECT_EQ(other->CountByte(), count - 1);  // the first widget, released once
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].rfind("* ClosingWn Wind.0/", 0), 0u) << log.lines()[0];
  for (Widgit* x : tree) KeepWidget(x);
  EXPECT_EQ(CloseWinNull(w.get()), nullptr);
  EXPECT_EQ(FindDocWindow(w.get()), nullptr);
  KeepClosed(w.get());
}

}  // namespace
}  // namespace mox
