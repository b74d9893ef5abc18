// A fixture for the grammar library's tests: every test starts from the
// library's start state, counts the tree nodes it makes, checks at its end
// that every node it made is back at count 0, and frees them (a release never
// frees a class object).
#pragma once

#include "runtime/trace/run_status.h"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "grammar_lib/compile/abort_guard.h"
#include "grammar_lib/trees/capacities.h"
#include "grammar_lib/compile/checkpoint_text.h"
#include "grammar_lib/channels/debug_channel.h"
#include "grammar_lib/compile/global_values.h"
#include "grammar_lib/tables/image_array.h"
#include "grammar_lib/tables/mox_stack.h"
#include "grammar_lib/channels/output_channel.h"
#include "grammar_lib/compile/scanner_hooks.h"
#include "grammar_lib/sets/set_store.h"
#include "grammar_lib/tables/string_table.h"
#include "grammar_lib/tables/symbol_table.h"
#include "grammar_lib/tables/token_match.h"
#include "grammar_lib/compile/trace_controls.h"
#include "grammar_lib/tables/trans_tables.h"
#include "grammar_lib/trees/tree_compare.h"
#include "grammar_lib/trees/tree_dump.h"
#include "grammar_lib/trees/tree_store.h"
#include "grammar_lib/trees/tree_valid.h"
#include "grammar_lib/channels/channel_open.h"
#include "grammar_lib/compile/compile_lifecycle.h"
#include "grammar_lib/channels/io_channels.h"
#include "grammar_lib/compile/module_init.h"
#include "host/system/files.h"
#include "host/system/threads.h"
#include "runtime/hooks/alert_hook.h"
#include "runtime/files/debug_log_hook.h"
#include "runtime/processes/process_hooks.h"
#include "runtime/trace/run_status.h"
#include "runtime/trace/trace.h"
#include "support/library_reset.h"
#include "support/saturated_nodes.h"
#include "tests/host/temp_folder.h"

namespace mox::testing {

inline std::vector<trees*> made_nodes;

inline trees* RecordingAllocator() {
  trees* t = NewClassObj<trees>();
  if (t != nullptr) made_nodes.push_back(t);
  return t;
}

inline trees* FailingAllocator() { return nullptr; }

// The debug log of a test: the lines the debug channel (and everything else
// that logs) wrote, kept in memory. Any thread may log.
struct CapturedLog {
  std::mutex mu;
  std::vector<std::string> lines;
};
inline CapturedLog captured_log;

inline void CaptureLine(Ref<Str> line) {
  std::lock_guard<std::mutex> lock(captured_log.mu);
  captured_log.lines.emplace_back(line ? std::string(line->Chars(), static_cast<size_t>(line->Length())) : "");
}

// The lines logged so far, each ended by a line feed, then the debug line
// being built.
inline std::string DebugChannelText() {
  std::lock_guard<std::mutex> lock(captured_log.mu);
  std::string text;
  for (const std::string& line : captured_log.lines) text += line + "\n";
  text += DebugLineText();
  return text;
}

// Forgets what was logged; the debug line empty and its line count 0.
inline void ClearDebugChannel() {
  {
    std::lock_guard<std::mutex> lock(captured_log.mu);
    captured_log.lines.clear();
  }
  mox::ClearDebugChannel();
}

// The alerts a test's code showed (their texts), and the answer they get.
inline std::vector<std::string> alerts_shown;
inline int32_t alert_answer = 0;

inline int32_t RecordAlert(Ref<Str> text, int32_t, int32_t) {
  alerts_shown.emplace_back(text ? std::string(text->Chars(), static_cast<size_t>(text->Length())) : "");
  return alert_answer;
}

// Quitting the compile process ends the calling thread (a test expects
// host::ThreadEnd).
inline void EndThreadOnQuit() { host::EndCurrentThread(); }

// The library's start state, the test's log and alerts forgotten.
inline void ResetLibraryState() {
  {
    std::lock_guard<std::mutex> lock(captured_log.mu);
    captured_log.lines.clear();
  }
  mox::ResetLibraryState();
  alerts_shown.clear();
  alert_answer = 0;
}

class GrammarLibTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetDebugLogHandler(&CaptureLine);
    SetAlertHandler(&RecordAlert);
    SetQuitProcessHandler(&EndThreadOnQuit);
    ResetLibraryState();
    ResetRunStatus();
    made_nodes.clear();
    SetNodeAllocator(&RecordingAllocator);
  }

  void TearDown() override {
    CloseOutputFile();
    ResetLibraryState();
    SetQuitProcessHandler(nullptr);
    SetAlertHandler(nullptr);
    SetDebugLogHandler(nullptr);
    SetNodeAllocator(nullptr);
    for (trees* t : made_nodes) {
      if (t->IsPermanent()) continue;  // a leaf: it stays in its bucket
      EXPECT_EQ(RefCount(t), 0) << "node " << t->serial << " still counted";
      for (trees*& slot : t->slots) slot = nullptr;
      TypedDeleter<trees>(t);
    }
    made_nodes.clear();
  }

  // Frees the nodes, tables and packed environments that passed a count
  // of 255 and became permanent (a deep recursion shares them so often),
  // with what they hold, so the check of counts at the end stays exact.
  static void FreeSaturatedNodes() { mox::FreeSaturatedNodes(made_nodes); }

  // The nodes (not leaves) made since the test began.
  static std::vector<trees*> NodesMade() {
    std::vector<trees*> nodes;
    for (trees* t : made_nodes) {
      if (!t->IsPermanent()) nodes.push_back(t);
    }
    return nodes;
  }

  static std::string Log() { return DebugChannelText(); }

  // The output channel opened on a file of the test's own folder; what was
  // written to it since the last ClearOutput, with CR LF read as LF (read
  // beside the file's name: it is put in place when the channel closes).
  void OpenOutputFile() {
    output_folder_ = std::make_unique<TempFolder>();
    OutputPathSetting = MakeStr((*output_folder_ / "out.txt").c_str(), 0, 0);
    CompileState = 0;
    IO_Startup();
    OutputChannel = myFileOpen(kOutputChannel, nullptr);
    ASSERT_EQ(OutputChannel, kOutputChannel);
    output_from_ = 0;
    ClearDebugChannel();
  }
  std::string OutputText() {
    FlushChannel(kOutputChannel);
    std::string raw = ReadText(host::PathBeside(*output_folder_ / "out.txt")).substr(output_from_);
    std::string text;
    for (size_t i = 0; i < raw.size(); ++i) {
      if (raw[i] != '\r' || i + 1 >= raw.size() || raw[i + 1] != '\n') text.push_back(raw[i]);
    }
    return text;
  }
  void ClearOutput() {
    FlushChannel(kOutputChannel);
    output_from_ = ReadText(host::PathBeside(*output_folder_ / "out.txt")).size();
  }
  void CloseOutputFile() {
    if (!output_folder_) return;
    myFileClose(kOutputChannel);
    OutputChannel = 0;
    OutputPathSetting = MakeStr("MOXout.txt", 0, 0);
    output_folder_.reset();
  }

 private:
  std::unique_ptr<TempFolder> output_folder_;
  size_t output_from_ = 0;
};

// A kind-5 node of the code with the given children (arity = their number).
template <class... Kids>
Ref<trees> Node(int32_t code, Kids&&... kids) {
  static_assert(sizeof...(Kids) <= 8);
  std::array<Ref<trees>, 8> c;
  size_t i = 0;
  ((c[i++] = std::forward<Kids>(kids)), ...);
  return build(code, nullptr, std::move(c[0]), std::move(c[1]), std::move(c[2]), std::move(c[3]),
               std::move(c[4]), std::move(c[5]), std::move(c[6]), std::move(c[7]),
               static_cast<int32_t>(sizeof...(Kids)));
}

// The same with an attribute in slot 0.
template <class... Kids>
Ref<trees> NodeWith(int32_t code, Ref<trees> attribute, Kids&&... kids) {
  Ref<trees> t = Node(code, std::forward<Kids>(kids)...);
  t->slots[0] = attribute.Leak();  // a new node's slot 0 is empty
  return t;
}

inline Ref<trees> Int(int32_t v) { return fnmakeinttree(v); }

// The number a dump shows for the node.
inline std::string Num(const trees* t) { return std::to_string(TreeNumber(t->serial)); }

// The text with "#1".."#9" replaced by the dump numbers of the nodes given.
inline std::string Golden(std::string text, std::initializer_list<const trees*> nodes) {
  std::vector<const trees*> list(nodes);
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    char c = text[i + 1];
    if (text[i] != '#' || c < '1' || c > '9') continue;
    size_t k = static_cast<size_t>(c - '1');
    if (k >= list.size()) continue;
    std::string n = Num(list[k]);
    text.replace(i, 2, n);
    i += n.size() - 1;
  }
  return text;
}

// A borrowed tree as a new reference.
inline Ref<trees> Share(trees* t) { return Ref<trees>::Retain(t); }

}  // namespace mox::testing
