// A fixture for the grammar library's tests: every test starts from the
// library's start state, counts the tree nodes it makes, checks at its end
// that every node it made is back at count 0, and frees them (a release never
// frees a class object).
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "grammar_lib/abort_guard.h"
#include "grammar_lib/capacities.h"
#include "grammar_lib/checkpoint_text.h"
#include "grammar_lib/debug_channel.h"
#include "grammar_lib/global_values.h"
#include "grammar_lib/image_array.h"
#include "grammar_lib/mox_stack.h"
#include "grammar_lib/output_channel.h"
#include "grammar_lib/scanner_hooks.h"
#include "grammar_lib/set_store.h"
#include "grammar_lib/string_table.h"
#include "grammar_lib/symbol_table.h"
#include "grammar_lib/token_match.h"
#include "grammar_lib/trace_controls.h"
#include "grammar_lib/trans_tables.h"
#include "grammar_lib/tree_compare.h"
#include "grammar_lib/tree_dump.h"
#include "grammar_lib/tree_store.h"
#include "grammar_lib/tree_valid.h"

namespace mox::testing {

inline std::vector<trees*> made_nodes;

inline trees* RecordingAllocator() {
  trees* t = NewClassObj<trees>();
  if (t != nullptr) made_nodes.push_back(t);
  return t;
}

inline trees* FailingAllocator() { return nullptr; }

inline void ResetLibraryState() {
  ClearDebugChannel();
  ClearOutputChannel();
  Debugging = 0;
  NoisyScan = 0;
  ResetAbortState();
  ResetDumpState();
  ResetSymbolTableState();
  ResetSetStore();
  SetSetCapacity(kDefaultSetCells / kSetCapacityUnit);
  ResetStringTable();
  NearSubBound = 0;
  TreeSerialTestOff = false;
  SetTraceFlag = false;
  TreeTraceLevel = 0;
  ResetMoxStack();
  ResetImage();
  ResetGlobalValues();
  ResetTransTables();
  ResetTokenState();
  Taken = 0;
  Gitoken.Reset();
  fnsetdeftrace(2);
  SetCheckpointText(nullptr);
  SetInputRewind(nullptr);
  SrcPos = 0;
  TokenStart = 0;
  DriverStartPos = 0;
  LogPhase = -1;
  nuTrInt(0, -1);  // the predefined leaves exist before any test traces
}

class GrammarLibTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetLibraryState();
    made_nodes.clear();
    SetNodeAllocator(&RecordingAllocator);
  }

  void TearDown() override {
    ResetLibraryState();
    SetNodeAllocator(nullptr);
    for (trees* t : made_nodes) {
      if (t->IsPermanent()) continue;  // a leaf: it stays in its bucket
      EXPECT_EQ(RefCount(t), 0) << "node " << t->serial << " still counted";
      for (trees*& slot : t->slots) slot = nullptr;
      TypedDeleter<trees>(t);
    }
    made_nodes.clear();
  }

  // The nodes (not leaves) made since the test began.
  static std::vector<trees*> NodesMade() {
    std::vector<trees*> nodes;
    for (trees* t : made_nodes) {
      if (!t->IsPermanent()) nodes.push_back(t);
    }
    return nodes;
  }

  static const std::string& Log() { return DebugChannelText(); }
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
