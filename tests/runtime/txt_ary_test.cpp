/*
 * Builds text arrays from small texts and checks the words and bytes MakeTxtAry lays out, the
 * lines GetTxAryLn hands back call by call, and the log lines and alerts written on the way.
 * Successive calls on one array move on through its lines, so each reading starts from a fresh
 * array. The fixture installs RecordAlert as the alert handler, and alerts collects the texts it
 * is given.
 */
#include "runtime/text/txt_ary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/hooks/alert_hook.h"
#include "runtime/format/format_hooks.h"
#include "file_test_support.h"

namespace mox {
namespace {

using testing::LogCapture;
using testing::S;
using testing::Text;

std::vector<std::string> alerts;
int32_t RecordAlert(Ref<Str> text, int32_t, int32_t) {
  alerts.push_back(Text(text));
  return 0;
}

class TxtAry : public ::testing::Test {
 protected:
  void SetUp() override {
    alerts.clear();
    // The handler outlives a single test, so TearDown takes it out again; alerts does too and is
    // emptied first.
    SetAlertHandler(&RecordAlert);
  }
  void TearDown() override { SetAlertHandler(nullptr); }

  // Every line GetTxAryLn gives until it gives null; "-" for a null line.
  static std::vector<std::string> Read(const Ref<IntArray>& array, int calls) {
    std::vector<std::string> lines;
    // Goes on calling after a null, since an empty line and the end of the text both give null:
    // "a\n\nb" reads as "a", "-", "b", "-".
    for (int i = 0; i < calls; ++i) {
      Ref<Str> line = GetTxAryLn(array.Share());
      lines.push_back(line ? Text(line) : "-");
    }
    return lines;
  }
};

TEST_F(TxtAry, LayoutOfTwoLines) {
  Ref<IntArray> array = MakeTxtAry(S("a\nb"), S("two"));
  ASSERT_TRUE(array);
  EXPECT_EQ(array->Size(), 32);  // (3 + 8 + 120) div 4
  const int32_t* w = array->Data();
  EXPECT_EQ(w[0], 1);
  // Words 0 to 21 fill bytes 0 to 87 and a line feed sits at 88, so the text starts at 89: a at
  // 89, b at 91, the NUL at 92.
  EXPECT_EQ(w[1], 89);
  EXPECT_EQ(w[2], 91);
  EXPECT_EQ(w[3], 93);  // just past the NUL
  EXPECT_EQ(w[21], 2);
  EXPECT_EQ(array->Bytes()[88], '\n');
  EXPECT_EQ(Read(array, 4), (std::vector<std::string>{"a", "b", "-", "-"}));
  // The four reads were each handed a shared reference and gave it back.
  EXPECT_EQ(RefCount(array.get()), 1);
  EXPECT_EQ(TxtAryInfo(1, array.Share()), 2);
  EXPECT_EQ(TxtAryInfo(0, array.Share()), 2);
  EXPECT_EQ(Text(LineText(89, 3, array.get())), std::string("a\nb"));
  EXPECT_EQ(LineText(89, 0, array.get()).get(), nullptr);
}

TEST_F(TxtAry, ReadingStopsAtTheFirstEmptyLine) {
  struct Case {
    const char* text;
    std::vector<std::string> lines;
  } cases[] = {
      {"a\n\nb", {"a", "-", "b", "-"}},
      {"\nfirst", {"-", "first", "-", "-"}},
      {"x\n", {"x", "-", "-", "-"}},
      {"", {"-", "-", "-", "-"}},
      {"tab\there\rcr", {"tab\there", "cr", "-", "-"}},
  };
  for (const auto& c : cases) {
    Ref<IntArray> array = MakeTxtAry(S(c.text), S("t"));
    ASSERT_TRUE(array) << c.text;
    EXPECT_EQ(Read(array, 4), c.lines) << c.text;
  }
  EXPECT_TRUE(alerts.empty());
}

TEST_F(TxtAry, TooManyLineEndsAreCorruption) {
  // CR ends lines too, but CountLines counts LFs only: 40 CRs need more line
  // words than the index has.
  std::string text = "a";
  for (int i = 0; i < 40; ++i) text += "\rx";
  Ref<IntArray> array = MakeTxtAry(S(text), S("crs"));
  ASSERT_TRUE(array);
  // The alert does not cost the caller the array: it is still returned, and its first line can be
  // read.
  EXPECT_EQ(alerts, std::vector<std::string>{"Data corruption loading crs"});
  EXPECT_EQ(Text(GetTxAryLn(array.Share())), "a");
}

TEST_F(TxtAry, LogLineAndNonArrays) {
  LogCapture log;
  MakeTxtAry(S("a\nb"), S("name"));
  EXPECT_TRUE(log.Has("% MkTxAry name 21 93 +4")) << log.Raw();
  FormatHooks caps;
  caps.modifier_word = [] { return 0x10000; };
  InstallFormatHooks(caps);
  MakeTxtAry(S("a\nb"), S("dumped"));
  InstallFormatHooks({});
  // After the size 32 come the data words 1, 89, 91 and 93, as in the layout test.
  EXPECT_TRUE(log.Has("% MkTxAry dumped 21 93 FEEDC0DE 1,2 32 1 89 91 93")) << log.Raw();  // the dump starts at the header
  Ref<IntArray> plain = Ref<IntArray>::Adopt(static_cast<IntArray*>(NewObj(40, kKindWords, 0)));
  EXPECT_EQ(TxtAryInfo(1, plain.Share()), 0);
  EXPECT_EQ(TxtAryInfo(1, nullptr), 0);
  EXPECT_EQ(GetTxAryLn(nullptr).get(), nullptr);
}

}  // namespace
}  // namespace mox
