// A fixture for the grammar library's tests: every test starts from the
// library's start state, counts the tree nodes it makes, checks at its end
// that every node it made is back at count 0, and frees them (a release never
// frees a class object).
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "grammar_lib/abort_guard.h"
#include "grammar_lib/capacities.h"
#include "grammar_lib/debug_channel.h"
#include "grammar_lib/output_channel.h"
#include "grammar_lib/set_store.h"
#include "grammar_lib/string_table.h"
#include "grammar_lib/symbol_table.h"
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

// A borrowed tree as a new reference.
inline Ref<trees> Share(trees* t) { return Ref<trees>::Retain(t); }

}  // namespace mox::testing
