// Library packages in the text form: what an export writes, what an import
// rebuilds from it, and what the reader does with files that are not right.
#include "grammar_lib/packages/library_packages.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "grammar_fixture.h"
#include "grammar_lib/compile/library_file.h"
#include "grammar_lib/packages/package_import.h"
#include "grammar_lib/packages/package_numbers.h"
#include "grammar_lib/sets/set_ops.h"
#include "grammar_lib/tables/string_table.h"
#include "grammar_lib/trees/node_names.h"
#include "grammar_lib/trees/packed_attrs.h"

namespace mox::testing {
namespace {

class LibraryPackages : public GrammarLibTest {
 protected:
  void SetUp() override {
    GrammarLibTest::SetUp();
    ASSERT_TRUE(InitStrings());
    ASSERT_TRUE(InitSets());
    BinaryLibrary = 0;
    OpenOutputFile();
    name_ = Enter("pkg", 1);
  }
  void TearDown() override {
    LibraryPath = nullptr;
    GrammarLibTest::TearDown();
  }

  static int32_t Enter(const std::string& text, int32_t category) {
    fninitbl();
    for (char c : text) fnaddtbl(static_cast<unsigned char>(c));
    __int__ box{kStackRecord};
    fnstrindex(0, category, &box);
    return box.value;
  }
  static Ref<trees> Set(std::initializer_list<int32_t> elements) {
    int32_t set = 0;
    for (int32_t e : elements) set = myaddset(e, set);
    return fnmakesettree(set);
  }

  // The text an export of the root writes.
  std::string Export(Ref<trees> root, int32_t* result = nullptr) {
    ClearOutput();
    int32_t r = fnexportree(name_, std::move(root));
    if (result != nullptr) *result = r;
    return OutputText();
  }

  // Imports the text as a library file; the result, the root in *root.
  int32_t Import(const std::string& text, Ref<trees>* root) {
    WriteText(library_folder_ / "lib.txt", text);
    LibraryPath = MakeStr((library_folder_ / "lib.txt").c_str(), 0, 0);
    Channel(kLibraryChannel).count = 0;  // a closed channel opens again only in a new compile
    __tree__ box{kStackRecord};
    int32_t result = fngetlibpkg(name_, 0, &box);
    *root = Ref<trees>::Adopt(box.value);
    box.value = nullptr;
    return result;
  }

  // What comes back from exporting the root and importing the text.
  Ref<trees> RoundTrip(const Ref<trees>& root) {
    int32_t result = 0;
    std::string text = Export(root.Share(), &result);
    EXPECT_EQ(result, 1) << text;
    Ref<trees> back;
    EXPECT_EQ(Import(text, &back), 1) << text << "\npending: " << Pending() << "\n" << Log();
    return back;
  }

  static std::string Pending() {
    Str* s = PendingAbortMessage();
    return s ? std::string(s->Chars(), static_cast<size_t>(s->Length())) : "";
  }

  // The two letters of a node code's name.
  static std::string NameOf(int32_t code) {
    int32_t word = NodeNames.words[static_cast<size_t>(code)];
    return {static_cast<char>((word >> 8) & 0x7F), static_cast<char>(word & 0x7F)};
  }

  // Mutated files may link nodes into cycles, which no count reaches 0 in:
  // such nodes are set aside (kept reachable, unchecked) with their slots cleared.
  static void FreeCycles() {
    static auto* const kept = new std::vector<trees*>;  // never destroyed: they stay reachable to the end
    std::vector<trees*> checked;
    for (trees* t : made_nodes) {
      if (!t->IsPermanent() && RefCount(t) > 0) {
        for (trees*& slot : t->slots) slot = nullptr;
        kept->push_back(t);
      } else {
        checked.push_back(t);
      }
    }
    made_nodes = checked;
  }

  int32_t name_ = 0;
  TempFolder library_folder_;
};

TEST_F(LibraryPackages, ANullRootWritesTheHeadAndNoRecords) {
  int32_t result = 0;
  EXPECT_EQ(Export(nullptr, &result), "196 pkg\n-6 \n");
  EXPECT_EQ(result, 1);
  Ref<trees> back = Int(9);
  EXPECT_EQ(Import("196 pkg\n-6 \n", &back), 1);
  EXPECT_EQ(back.get(), nullptr);
}

TEST_F(LibraryPackages, SharedNodesAndPredefinedLeavesAreWrittenOnce) {
  Ref<trees> shared = Node(12, Int(5));
  Ref<trees> root = Node(10, shared.Share(), shared.Share(), Int(5));
  std::string text = Export(root.Share());
  // 197 the root, 198 the shared node, the int 5 under its own number 5.
  EXPECT_EQ(text,
            "198 pkg\n"
            "197 5 10 " + NameOf(10) + " 3 0 198 198 5 \n"
            "198 5 12 " + NameOf(12) + " 1 0 5 \n"
            "5 1 5 \n"
            "-6 \n");
  Ref<trees> back = RoundTrip(root);
  ASSERT_NE(back.get(), nullptr);
  EXPECT_EQ(back->slots[1], back->slots[2]) << "the shared node is one node again";
  EXPECT_EQ(back->slots[3], PredefinedLeaf(5));
  EXPECT_TRUE(comparetree(root.Share(), back.Share()));
}

TEST_F(LibraryPackages, ASetIsWrittenSmallestFirstAndReadBack) {
  Ref<trees> root = Node(10, Set({7, 3}));
  std::string text = Export(root.Share());
  EXPECT_NE(text.find(" 4 3 7 \n"), std::string::npos) << text;
  Ref<trees> back = RoundTrip(root);
  ASSERT_NE(back.get(), nullptr);
  ASSERT_EQ(KindOf(back->slots[1]), kKindSet);
  EXPECT_TRUE(InSet(3, back->slots[1]->value));
  EXPECT_TRUE(InSet(7, back->slots[1]->value));
  __int__ size{kStackRecord};
  fnsetsize(back->slots[1]->value, &size);
  EXPECT_EQ(size.value, 2);
}

TEST_F(LibraryPackages, TheSerialsOfTheExportedTreeAreRestored) {
  Ref<trees> a = Node(11, Int(300));
  Ref<trees> root = Node(10, a.Share(), Node(12, a.Share()));
  std::vector<int32_t> before = {root->serial, a->serial, root->slots[2]->serial};
  Export(root.Share());
  EXPECT_EQ((std::vector<int32_t>{root->serial, a->serial, root->slots[2]->serial}), before);
  EXPECT_EQ(ExpoData.get(), nullptr);
}

// Strings (with blanks), int and set leaves, symbol-table entries, packed
// attributes and shared subtrees in random graphs come back equal.
TEST_F(LibraryPackages, RandomGraphsRoundTrip) {
  std::mt19937 random(20261228);
  std::vector<int32_t> strings = {Enter("alpha", 1), Enter("two words here", 0), Enter("x_1", 1)};
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE(round);
    std::vector<Ref<trees>> made;
    auto pick = [&]() -> Ref<trees> {
      if (made.empty() || random() % 3 == 0) {
        switch (random() % 4) {
          case 0: return Int(static_cast<int32_t>(random() % 1000));
          case 1: return fnmakestrtree(strings[random() % strings.size()]);
          case 2: return Set({static_cast<int32_t>(random() % 50), static_cast<int32_t>(random() % 50)});
          default: return nullptr;
        }
      }
      return made[random() % made.size()].Share();
    };
    for (int i = 0; i < 30; ++i) {
      switch (random() % 4) {
        case 0:
          // a key is a name: the text form reads a key's text up to a blank
          made.push_back(nuTable(strings[random() % 2 * 2], static_cast<int32_t>(random() % 5), pick(), pick()));
          break;
        case 1: {
          __tree__ box{kStackRecord};
          fnpackattributes(nullptr, 0, 0, 0, pick(), static_cast<int32_t>(random() % 9), &box);
          made.push_back(Ref<trees>::Adopt(box.value));
          box.value = nullptr;
          break;
        }
        default:
          made.push_back(Node(static_cast<int32_t>(random() % 139) + 1, pick(), pick(), pick()));
      }
    }
    Ref<trees> root = made.back().Share();
    Ref<trees> back = RoundTrip(root);
    EXPECT_TRUE(comparetree(root.Share(), back.Share())) << Export(root.Share()) << "\n---\n" << Export(back.Share());
  }
}

// A hidden entry is not written: the chain goes on with the entry after it.
TEST_F(LibraryPackages, HiddenEntriesAreLeftOut) {
  int32_t key = Enter("k", 1);
  Ref<trees> last = nuTable(key, 1, nullptr, Int(3));
  Ref<trees> hidden = nuTable(key, 1 | kHiddenLevel, last.Share(), Int(4));
  Ref<trees> first = nuTable(key, 2, hidden.Share(), Int(5));
  Ref<trees> back = RoundTrip(first);
  ASSERT_NE(back.get(), nullptr);
  ASSERT_EQ(KindOf(back.get()), kKindTable);
  EXPECT_TRUE(comparetree(Share(back->slots[1]), last.Share()));
}

// Every fault of a file ends the import with its message pending, at once.
TEST_F(LibraryPackages, FilesThatAreNotRightFail) {
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {"400000 pkg\n197 1 5 \n-6 \n", "Invalid Library file"},
      {"198 pkg\n0 1 5 \n-6 \n", "Inconsistent Library file"},
      {"198 pkg\n197 5 10 xx 1 0 198 \n", "Inconsistent Library file"},  // cut short
      {"198 pkg\n199 1 5 \n-6 \n", "Oversize node in Library file"},
      {"198 pkg\n197 9 5 \n-6 \n", "Bad node in Library file"},
      {"198 pkg\n197 5 10 xx 12 0 \n-6 \n", "Bad node in Library file"},  // more slots than a node has
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ResetAbortState();
    Ref<trees> back;
    EXPECT_EQ(Import(c.text, &back), 0);
    EXPECT_EQ(back.get(), nullptr);
    EXPECT_EQ(Pending(), c.message);
    EXPECT_EQ(Channel(kLibraryChannel).file, nullptr) << "the library channel is closed";
  }
  ResetAbortState();
}

// Malformed lines never make the reader stand still: numbers, '.', '/', a
// lone '-', words and comments each move on.
TEST_F(LibraryPackages, MalformedLinesAreReadInBoundedTime) {
  Ref<trees> back;
  EXPECT_EQ(Import("198 pkg\n197 4 3 . / - x ! note\n198 1 7 \n-6 \n", &back), 1);
  ASSERT_NE(back.get(), nullptr);
  EXPECT_EQ(KindOf(back.get()), kKindSet);
  EXPECT_TRUE(InSet(3, back->value));
}

TEST_F(LibraryPackages, AFailingNodeAllocationClosesTheChannelAndFails) {
  SetNodeAllocator(&FailingAllocator);
  Ref<trees> back;
  EXPECT_EQ(Import("198 pkg\n197 1 5 \n-6 \n", &back), 0);
  SetNodeAllocator(&RecordingAllocator);
  EXPECT_EQ(Channel(kLibraryChannel).file, nullptr);
}

TEST_F(LibraryPackages, APendingAbortEndsTheExportWithItsCode) {
  Ref<trees> root = Node(10, Node(11));
  DeferAbortWith(MakeStr("stop", 0, 0));
  ClearDebugChannel();
  EXPECT_THROW(fnexportree(name_, root.Share()), host::ThreadEnd);
  EXPECT_NE(Log().find("-exportree 4 false"), std::string::npos) << Log();
  EXPECT_EQ(root->serial & kNumbered, 0) << "the serials are back";
  ResetAbortState();
}

// A replacement that offers the text export takes it over; one that
// offers nothing leaves it to the library.
TEST_F(LibraryPackages, AReplacementTakesOverWhatItOffers) {
  class Replacement : public _AltImpExp_ {
   public:
    int32_t bits = 0;
    int32_t exports = 0;
    int32_t Capabilities() override { return bits; }
    int32_t TextExport(int32_t, Ref<trees>) override { return ++exports; }
  };
  Replacement replacement;
  AltImpExp = Ref<_AltImpExp_>::Retain(&replacement);
  EXPECT_EQ(Export(nullptr), "196 pkg\n-6 \n");
  replacement.bits = kAltTextExport;
  EXPECT_EQ(Export(nullptr), "");
  EXPECT_EQ(replacement.exports, 1);
  AltImpExp = nullptr;
}

// Every import reads its file a byte at a time through the file layer, so
// the sanitizer build, many times slower, reads a seeded fifth of the copies.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kMutations = 2000;
#else
constexpr int kMutations = 10000;
#endif

// Mutated copies of a valid file are read in bounded time and never outside
// the node array; whatever they give is released.
TEST_F(LibraryPackages, MutatedFilesNeverReadOutside) {
  std::vector<int32_t> strings = {Enter("alpha", 1), Enter("b c", 0)};
  Ref<trees> table = nuTable(strings[0], 1, nullptr, Int(4));
  Ref<trees> root = Node(10, Node(11, fnmakestrtree(strings[1]), Set({1, 2})), table.Share(), Int(700));
  std::string text = Export(root.Share());
  std::mt19937 random(7);
  const char alphabet[] = "0123456789 -./!:?\nabc";
  for (int i = 0; i < kMutations; ++i) {
    std::string mutated = text;
    for (int k = 0; k < 3; ++k) {
      size_t at = random() % mutated.size();
      switch (random() % 3) {
        case 0: mutated[at] = alphabet[random() % (sizeof(alphabet) - 1)]; break;
        case 1: mutated.erase(at, 1); break;
        default: mutated.insert(at, 1, alphabet[random() % (sizeof(alphabet) - 1)]);
      }
    }
    ResetAbortState();
    ClearDebugChannel();
    Ref<trees> back;
    Import(mutated, &back);
    back = nullptr;
    ASSERT_EQ(Channel(kLibraryChannel).file, nullptr);
  }
  ResetAbortState();
  root = nullptr;
  table = nullptr;
  FreeCycles();
}

}  // namespace
}  // namespace mox::testing
