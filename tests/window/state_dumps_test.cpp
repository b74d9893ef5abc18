/*
 * Checks the lines that the state dumps write to the log, and how a closing window lets go of its
 * widgets. A LogRecorder collects the lines, which tests pick out by prefix to compare their
 * order, number or text. GoodDump writes the whole state and gets the renderer's fields and the
 * search paths from functions installed beforehand; FmDumpOps writes one object, adding children,
 * a data record or pixels according to the object and the level.
 */
#include "window/state/good_dump.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/format/dump_words.h"
#include "runtime/format/form_int.h"
#include "runtime/text/ref_odds.h"
#include "tests/runtime/log_recorder.h"
#include "window/windows/closing.h"
#include "window/events/listeners.h"
#include "window/events/menu_senders.h"
#include "window/windows/record_words.h"
#include "window/windows/stack_rect.h"
#include "window/widgets/status_window.h"
#include "window/widgets/widget_classes.h"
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
        // rfind from position 0 can match only at the start of the line. The first matching prefix
        // wins and ends the search, so a line is counted once; a prefix that begins a longer one
        // would have to come after it in the list.
        if (line.rfind(p, 0) == 0) {
          out.push_back(p);
          break;
        }
      }
    }
    return out;
  }
};

// Six different values, so that a swapped pair of fields would show in the CurFont line.
RendererTextState SomeRendererState() { return {1, 2, 3, 4, 5, 6}; }
Ref<Str> SomePaths() { return S("/usr/lib/mox"); }

TEST_F(StateDumps, TheWholeStateInItsOrder) {
  Ref<WindInfo> bar = NewMenuBar(S("File\nOpen"));
  StatusMsg(S("dumping"));
  EventBroadcast listener;
  InstallDumpSources({&SomeRendererState, nullptr, nullptr, &SomePaths});
  // Created after the preparations, so the lines they log are not taken for part of the dump.
  testing::LogRecorder log;
  GoodDump();
  // The sources are global; clearing them keeps later dumps from calling this test's functions.
  InstallDumpSources({});
  const std::vector<std::string> prefixes = {
      "***** GoodStuff: [0]", "[5]",  "[8]",  "[21]",          "Wn ",           "[22]",        " = ",
      "[24]",                 "[32]", "[40]", "[64]",          " NxtWn=",       " CurFont=1 FonTbl=2 UnScor=3 TxBgCo=4 Vrow=5 Vcol=6",
      " ClikWn=0 ClpDrg=0 ClpDrgStr= ''", " SysStatus: +0 'dumping' ", " EventBroadcast: ",
      "***** SearchPathList: /usr/lib/mox", "***** theScrn=", "+ FakeAutEv ' GSD' 0 0 0"};
  // Lines matching no prefix are ignored, but a repeated, lost or displaced one makes the lists
  // differ.
  EXPECT_EQ(Starts(log.lines(), prefixes),
            (std::vector<std::string>{"***** GoodStuff: [0]", "[5]", "[8]", "[21]", "Wn ", "Wn ", "[22]", " = ",
                                      "[24]", "[32]", "[40]", "[64]", " NxtWn=",
                                      " CurFont=1 FonTbl=2 UnScor=3 TxBgCo=4 Vrow=5 Vcol=6",
                                      " ClikWn=0 ClpDrg=0 ClpDrgStr= ''", " SysStatus: +0 'dumping' ",
                                      " EventBroadcast: ", "***** SearchPathList: /usr/lib/mox", "***** theScrn=",
                                      "+ FakeAutEv ' GSD' 0 0 0"}));
  // front() and back() are undefined on an empty vector, so the test must stop here if nothing was
  // logged.
  ASSERT_GE(log.lines().size(), 2u);
  EXPECT_EQ(log.lines().front(), " ");
  EXPECT_EQ(log.lines().back(), " ");
  // The menu command table: its header words and first codes, 16 words with labels.
  std::string table;
  for (const std::string& line : log.lines()) {
    if (line.rfind(" = ", 0) == 0) table = line;
  }
  // The code of a menu command shows up as a number: here the four characters of "Open" read as
  // one integer.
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
  // The label was made last but is listed first, because new widgets go to the head of the
  // window's list.
  EXPECT_EQ(log.lines()[1].rfind("  => Labl/", 0), 0u) << log.lines()[1];
  EXPECT_EQ(log.lines()[2].rfind("  => Butn/", 0), 0u) << log.lines()[2];
  // The words follow the header: 26 data words of a window.
  EXPECT_EQ(RecordWords(w.get()).size(), 3u + 26u);
  EXPECT_EQ(RecordWords(a.get()).size(), 3u + 18u);
  // Neither a null object nor one whose kind is 0 writes a line, so the count stays at 3.
  FmDumpOps(nullptr, 0);
  a->kind = 0;
  FmDumpOps(a.get(), 0);
  EXPECT_EQ(log.lines().size(), 3u);
}

// The lines of the log that begin with the prefix.
std::vector<std::string> LinesFrom(const std::vector<std::string>& lines, const std::string& prefix) {
  std::vector<std::string> out;
  for (const std::string& line : lines) {
    if (line.rfind(prefix, 0) == 0) out.push_back(line);
  }
  return out;
}

TEST_F(StateDumps, AWindowsDataRecordIsCutAtLevelZero) {
  StackRect bounds(100, 100, 200, 300);
  Ref<WindInfo> w = OpenWinWin(&bounds, S("data"), 0, FourCC("Wind"), FourCC("Ow32"));
  Ref<IntArray> data = NewIntAry(0, 20);
  for (int32_t i = 0; i < 20; ++i) data->Data()[i] = 100 + i;
  w->document = data.get();
  const auto* raw = reinterpret_cast<const int32_t*>(data->Raw());
  struct Case {
    int32_t level, words;
  } cases[] = {{0, 10}, {1, 23}, {4, 23}};
  for (const Case& c : cases) {
    testing::LogRecorder log;
    FmDumpOps(w.get(), c.level);
    // The expected text comes from DumpWords itself, so this checks where the dump starts and how
    // many words it takes, not their layout.
    EXPECT_EQ(LinesFrom(log.lines(), " $ "),
              (std::vector<std::string>{" $ " + testing::Text(DumpWords(raw, c.words, 3, -3))}))
        << c.level;
  }
  // `data` is destroyed before `w`, so the bare pointer must go first. It also sets up the case of
  // a window without a record.
  w->document = nullptr;
  testing::LogRecorder log;
  FmDumpOps(w.get(), 0);
  EXPECT_TRUE(LinesFrom(log.lines(), " $ ").empty());
}

TEST_F(StateDumps, AContentsPixelsAboveLevelThree) {
  auto* doc = NewClassObj<FormDoc>();  // as the documents layer makes a content
  doc->kind = FourCC("DocX");
  doc->id = FourCC("DocX");
  doc->pix_buf = NewIntAry(0, 6 + 2).Leak();  // two rows of 4 pixels after the 24 leading bytes; the content owns it
  uint8_t* pixels = doc->pix_buf->Bytes() + 24;
  const uint8_t rows[8] = {3, 3, 3, 3, 0, 215, 3, 3};
  std::copy(rows, rows + 8, pixels);
  doc->drawn_height = 2;
  doc->drawn_width = 4;
  {
    testing::LogRecorder log;
    FmDumpOps(doc, 3);
    EXPECT_EQ(log.lines().size(), 1u);  // the content alone
  }
  testing::LogRecorder log;
  FmDumpOps(doc, 4);
  std::vector<std::string> head = LinesFrom(log.lines(), "  [==] ");
  ASSERT_EQ(head.size(), 1u);
  std::string size = " " + testing::Text(FormInt(2)) + "/" + testing::Text(FormInt(4));
  // Only the end of the line is compared: the height, a slash, then the width.
  EXPECT_EQ(head[0].substr(head[0].size() - size.size()), size) << head[0];
  EXPECT_EQ(LinesFrom(log.lines(), "000: "), (std::vector<std::string>{"000: A.."}));
  // A run is written as a letter and two dots whatever its length: four 3s above and two 3s here
  // both give "A..". The single pixels 0 and 215 give # and `.
  EXPECT_EQ(LinesFrom(log.lines(), "001: "), (std::vector<std::string>{"001: #`A.."}));
  TypedDeleter<FormDoc>(doc);  // releases the pixels
}

TEST_F(StateDumps, ClosingTakesTheTreeApart) {
  StackRect bounds(100, 100, 200, 300);
  Ref<WindInfo> w = OpenWinWin(&bounds, S("closing"), 0, FourCC("Wind"), FourCC("Ow31"));
  Widgit* frame = InitWidgit(w.get(), FourCC("Fram"), nullptr, S("frame"), nullptr).Leak();  // the window's reference
  Ref<Widgit> inner = InitWidgit(nullptr, FourCC("Fram"), nullptr, S("inner"), frame);
  Ref<Widgit> leaf = InitWidgit(nullptr, FourCC("Butn"), nullptr, S("leaf"), inner.get());
  Ref<Widgit> other = InitWidgit(w.get(), FourCC("Labl"), nullptr, S("other"), nullptr);
  std::vector<Widgit*> tree = {frame, inner.get(), leaf.get(), other.get()};
  // `other`, made last, heads the window's list. Its count is read before closing to show that
  // exactly one reference goes.
  uint32_t count = other->CountByte();
  testing::LogRecorder log;
  ClosingWin(w.get(), nullptr);
  EXPECT_EQ(w->first_child, nullptr);
  EXPECT_EQ(inner->parent, nullptr);
  EXPECT_EQ(inner->first_child, nullptr);
  EXPECT_EQ(leaf->parent, nullptr);
  // The links are cut on one side only: `inner` has lost its parent, yet `frame` still points down
  // to it.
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
