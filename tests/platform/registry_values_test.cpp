/*
 * Checks SaveReg and GetReg against a registry kept in a text file. Each fixture test points the
 * host layer at its own file and records the debug log, then compares three views: the value
 * GetReg returns, the raw value in the store, and the logged lines. A helper program does the same
 * work in other processes, to show that values outlive a run and survive simultaneous writers.
 */
#include "runtime/platform/registry_values.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "child_program.h"
#include "host/system/files.h"
#include "host/system/registry_store.h"
#include "runtime/trace/checkpoints.h"
#include "runtime/files/debug_log_hook.h"
#include "runtime/trace/run_status.h"
#include "tests/host/temp_folder.h"
#include "tests/runtime/string_test_support.h"

namespace mox {
namespace {

constexpr int32_t kThisModule = kModRuntime;

using namespace std::string_literals;
using testing::ChildProgram;
using testing::S;
using testing::Text;

const std::string kMoxKey = "HKEY_LOCAL_MACHINE\\SOFTWARE\\MoxC\\MoxC";

// The handler is a plain function without access to the fixture, so its lines are kept here and
// SetUp empties them for each test.
std::vector<std::string> log_lines;
void Record(Ref<Str> line) { log_lines.push_back(Text(line)); }

// A store of the test's own; the log is open and recorded.
class Registry : public ::testing::Test {
 protected:
  void SetUp() override {
    host::SetRegistryFile(store_);
    log_lines.clear();
    SetDebugLogHandler(&Record);
  }
  // The log handler is shared by the whole process, so it is removed here; otherwise later tests
  // would go on adding to log_lines.
  void TearDown() override {
    SetDebugLogHandler(nullptr);
    host::SetRegistryFile("");
  }
  // Runs the helper on this test's store, which has to be its first argument, and returns what it
  // printed. The output is read only after the child has ended.
  std::string Tool(const std::vector<std::string>& args) {
    std::vector<std::string> all{store_};
    all.insert(all.end(), args.begin(), args.end());
    ChildProgram child(MOXC_REGISTRY_TOOL, all);
    EXPECT_EQ(child.Wait(), 0);
    return child.Output();
  }

  TempFolder dir_;
  // Must stay below dir_, because members are initialised in declaration order and this path is
  // built from the folder.
  std::string store_ = dir_ / "registry.txt";
};

TEST(RegKeyPath, TheKeyTextChoosesTheHive) {
  struct Case {
    const char* key;
    const char* path;
  } cases[] = {{"Prefs", "HKEY_CURRENT_USER\\Prefs"},
               {"\\Prefs", "HKEY_LOCAL_MACHINE\\SOFTWARE\\Prefs"},
               {"\\MoxC\\MoxC", "HKEY_LOCAL_MACHINE\\SOFTWARE\\MoxC\\MoxC"},
               {"A\\B", "HKEY_CURRENT_USER\\A\\B"}};
  // A leading backslash selects the machine hive and puts SOFTWARE before the key; any other key
  // goes under the current user. Backslashes further in, as in A\B, have no such effect.
  for (const Case& c : cases) EXPECT_EQ(RegKeyPath(S(c.key).get()), c.path) << c.key;
}

TEST_F(Registry, LineEndsAreStoredAsCrLfAndReadBackAsLf) {
  SaveReg(S("a\nb\n"), S("\\MoxC\\MoxC"), S("Lines"));
  EXPECT_EQ(host::ReadRegistryValue(kMoxKey, "Lines"), "a\r\nb\r\n");
  EXPECT_EQ(Text(GetReg(S("\\MoxC\\MoxC"), S("lines"))), "a\nb\n");  // names ignore case
  SaveReg(S("plain"), S("Prefs"), S("Lines"));  // another hive, another key
  EXPECT_EQ(host::ReadRegistryValue("HKEY_CURRENT_USER\\Prefs", "Lines"), "plain");
  EXPECT_EQ(Text(GetReg(S("\\MoxC\\MoxC"), S("Lines"))), "a\nb\n");
}

TEST_F(Registry, AValueEndsAtItsFirstNul) {
  // The s suffix makes a five-byte string that includes the NUL; a plain literal would already end
  // after "ab". Writing through the host layer bypasses SaveReg.
  ASSERT_TRUE(host::WriteRegistryValue(kMoxKey, "Cut", "ab\0cd"s));
  EXPECT_EQ(Text(GetReg(S("\\MoxC\\MoxC"), S("Cut"))), "ab");
}

TEST_F(Registry, MissingOrEmptyValuesGiveNullAndAFailedLine) {
  SaveReg(nullptr, S("\\MoxC\\MoxC"), S("Empty"));  // stored empty
  EXPECT_EQ(host::ReadRegistryValue(kMoxKey, "Empty"), "");
  // Drops what SaveReg logged, so the three lines counted below come from the three reads.
  log_lines.clear();
  {
    // The checkpoint supplies the name "Caller" that the log lines end with, so the calls have to
    // be made while it is in scope.
    Checkpoints cp("Caller", MOX_HERE);
    EXPECT_EQ(GetReg(S("\\MoxC\\MoxC"), S("Missing")).get(), nullptr);
    EXPECT_EQ(GetReg(S("\\Nowhere"), S("Missing")).get(), nullptr);
    EXPECT_EQ(GetReg(S("\\MoxC\\MoxC"), S("Empty")).get(), nullptr);
  }
  ASSERT_EQ(log_lines.size(), 3u);
  // rfind with position 0 tests for a prefix, which leaves out the rest of the line after "1+".
  EXPECT_EQ(log_lines[0].rfind(" <GetReg> " + kMoxKey + ",Missing -- Caller   1+", 0), 0u) << log_lines[0];
  EXPECT_EQ(log_lines[1].rfind(" <GetReg> HKEY_LOCAL_MACHINE\\SOFTWARE\\Nowhere,Missing -- Caller", 0), 0u);
  for (const std::string& line : log_lines) EXPECT_EQ(line.substr(line.size() - 9), " (failed)") << line;
  // Null keys and names give null at once, without a line.
  EXPECT_EQ(GetReg(nullptr, S("x")).get(), nullptr);
  EXPECT_EQ(GetReg(S("Prefs"), nullptr).get(), nullptr);
  SaveReg(S("v"), nullptr, S("x"));
  EXPECT_EQ(log_lines.size(), 3u);
}

// A store that cannot be written fails the run and is said once, however
// often it is written meanwhile; a write that succeeds again ends the outage.
TEST_F(Registry, AFailingStoreIsSaidOnceAndFailsTheRun) {
  // Clears any earlier failure, so that RunFailed below can only report the one caused here.
  ResetRunStatus();
  SaveReg(S("kept"), S("\\MoxC\\MoxC"), S("Value"));
  // Both saves below fail with ENOSPC while this fault is set, yet only one line may reach
  // standard error.
  host::SetFileFault({host::FaultKind::kBytesWritten, 0, ENOSPC});
  ::testing::internal::CaptureStderr();
  SaveReg(S("one"), S("\\MoxC\\MoxC"), S("Value"));
  SaveReg(S("two"), S("\\MoxC\\MoxC"), S("Value"));
  std::string said = ::testing::internal::GetCapturedStderr();
  host::SetFileFault({});
  std::string line = "moxc: " + store_ + ": No space left on device";
  EXPECT_EQ(said, line + "\n");
  EXPECT_NE(std::find(log_lines.begin(), log_lines.end(), line), log_lines.end());
  EXPECT_TRUE(RunFailed());
  // The failed saves must leave the earlier value readable, not an empty or half-written store.
  EXPECT_EQ(Text(GetReg(S("\\MoxC\\MoxC"), S("Value"))), "kept");
  SaveReg(S("three"), S("\\MoxC\\MoxC"), S("Value"));
  // A different error number shows that the second outage is reported with its own cause.
  host::SetFileFault({host::FaultKind::kNthWrite, 1, EIO});
  ::testing::internal::CaptureStderr();
  SaveReg(S("four"), S("\\MoxC\\MoxC"), S("Value"));
  host::SetFileFault({});
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "moxc: " + store_ + ": Input/output error\n");
  // The failure was provoked, so it must not carry over into later tests.
  ResetRunStatus();
}

TEST_F(Registry, ReadsAndWritesAreLogged) {
  {
    Checkpoints cp("Caller", MOX_HERE);
    SaveReg(S("x\ny"), S("Prefs"), S("Two"));
    GetReg(S("Prefs"), S("Two"));
  }
  ASSERT_EQ(log_lines.size(), 2u);
  // SaveReg logs the text as stored, with CR LF, while GetReg logs it as returned, with LF alone.
  EXPECT_EQ(log_lines[0].rfind(" <SaveReg> HKEY_CURRENT_USER\\Prefs,Two = 'x\r\ny' -- Caller   1+", 0), 0u);
  EXPECT_EQ(log_lines[1].rfind(" <GetReg> HKEY_CURRENT_USER\\Prefs,Two = 'x\ny' -- Caller   1+", 0), 0u);
  std::string long_value(1000, 'v');
  SaveReg(S(long_value), S("Prefs"), S("Long"));
  GetReg(S("Prefs"), S("Long"));
  EXPECT_EQ(log_lines[3].rfind(" <GetReg> HKEY_CURRENT_USER\\Prefs,Long = '" + std::string(777, 'v') + "'", 0), 0u);
}

TEST_F(Registry, AValueWrittenByOneRunIsReadByTheNext) {
  Tool({"save", "\\MoxC\\MoxC", "LibFile", "/lib/one.txt\nsecond line"});
  EXPECT_EQ(host::ReadRegistryValue(kMoxKey, "LibFile"), "/lib/one.txt\r\nsecond line");
  EXPECT_EQ(Tool({"get", "\\MoxC\\MoxC", "LibFile"}), "/lib/one.txt\nsecond line");
  EXPECT_EQ(Tool({"get", "\\MoxC\\MoxC", "Other"}), "(null)");
}

TEST_F(Registry, TwoProgramsWritingAtOnceLeaveAValidStore) {
  constexpr int kEach = 40;
  {
    // Both children are created before either is waited for, so their writes can overlap.
    ChildProgram a(MOXC_REGISTRY_TOOL, {store_, "many", "\\MoxC\\MoxC", "A", std::to_string(kEach)});
    ChildProgram b(MOXC_REGISTRY_TOOL, {store_, "many", "\\MoxC\\MoxC", "B", std::to_string(kEach)});
    EXPECT_EQ(a.Wait(), 0);
    EXPECT_EQ(b.Wait(), 0);
  }
  // The names differ by prefix, so all 80 values must be there; one writer overwriting the other's
  // update would show as a missing value.
  for (const char* prefix : {"A", "B"}) {
    for (int i = 0; i < kEach; ++i) {
      std::string name = prefix + std::to_string(i);
      EXPECT_EQ(Text(GetReg(S("\\MoxC\\MoxC"), S(name))), "value of " + name);
    }
  }
}

}  // namespace
}  // namespace mox
