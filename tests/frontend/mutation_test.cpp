// The example grammars mutated token by token (deletions, duplications and
// swaps of neighbours, seeded): every compile ends with a verdict or an
// abort with a message, never a crash or a hang; a compile that comes back
// leaves both stacks where it found them, and every compile starts with both
// empty, whatever the compile before it did.
#include <cctype>
#include <random>
#include <string>
#include <vector>

#include "goal_harness.h"
#include "grammar_lib/compile/abort_guard.h"
#include "grammar_lib/tables/mox_stack.h"
#include "tests/host/temp_folder.h"

namespace mox::testing {
namespace {

// A token of the grammar language with the blanks and line ends before it.
struct Piece {
  std::string space, token;
};

// The file cut into tokens: comments, strings, names and numbers, the
// two-character marks and single characters.
std::vector<Piece> Pieces(const std::string& text) {
  std::vector<Piece> pieces;
  size_t at = 0;
  while (at < text.size()) {
    size_t start = at;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    if (at == text.size()) break;
    Piece p{text.substr(start, at - start), ""};
    size_t end = at + 1;
    char c = text[at];
    if (c == '{') {
      end = text.find('}', at);
      end = end == std::string::npos ? text.size() : end + 1;
    } else if (c == '\'' || c == '"') {
      end = text.find(c, at + 1);
      end = end == std::string::npos ? text.size() : end + 1;
    } else if (std::isalnum(static_cast<unsigned char>(c))) {
      while (end < text.size() && std::isalnum(static_cast<unsigned char>(text[end]))) ++end;
    } else {
      static const char* kPairs[] = {"->", "=>", "..", "<>", "//"};
      for (const char* pair : kPairs) {
        if (text.compare(at, 2, pair) == 0) end = at + 2;
      }
    }
    p.token = text.substr(at, end - at);
    pieces.push_back(p);
    at = end;
  }
  return pieces;
}

std::string Joined(const std::vector<Piece>& pieces) {
  std::string text;
  for (const Piece& p : pieces) text += (p.space.empty() ? " " : p.space) + p.token;
  return text + "\n";
}

// One to three mutations of the pieces.
std::string Mutant(std::vector<Piece> pieces, std::mt19937& random) {
  int32_t count = std::uniform_int_distribution<int32_t>(1, 3)(random);
  for (int32_t i = 0; i < count && pieces.size() > 2; ++i) {
    size_t at = std::uniform_int_distribution<size_t>(0, pieces.size() - 2)(random);
    switch (std::uniform_int_distribution<int32_t>(0, 2)(random)) {
      case 0:
        pieces.erase(pieces.begin() + static_cast<ptrdiff_t>(at));
        break;
      case 1:
        pieces.insert(pieces.begin() + static_cast<ptrdiff_t>(at), pieces[at]);
        break;
      default:
        std::swap(pieces[at].token, pieces[at + 1].token);
        break;
    }
  }
  return Joined(pieces);
}

constexpr const char* kExamples[] = {"calc.mox", "simplify.mox", "lists.mox"};
constexpr int32_t kBatches = 30;
constexpr int32_t kMutantsPerBatch = 100;

class MutationTest : public GoalTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(MutationTest, EveryMutantEndsWithAVerdictOrAMessage) {
  int32_t batch = GetParam();
  const char* file = kExamples[batch % 3];
  std::vector<Piece> pieces = Pieces(ReadText(std::string(MOXC_EXAMPLES) + "/" + file));
  ASSERT_GT(pieces.size(), 100u) << file;
  std::mt19937 random(static_cast<uint32_t>(20261227 + batch));
  for (int32_t i = 0; i < kMutantsPerBatch; ++i) {
    std::string text = Mutant(pieces, random);
    int32_t stack_at_start = -1, depth_at_start = -1;
    alerts_shown.clear();
    KitRun run = RunText(text, [&] {
      stack_at_start = MoxStackTop();
      depth_at_start = NtDepth;
      return ntMOX2V2m14();
    });
    EXPECT_EQ(stack_at_start, 0) << file << " mutant " << i << "\n" << text;
    EXPECT_EQ(depth_at_start, 0) << file << " mutant " << i << "\n" << text;
    if (run.returned) {
      EXPECT_EQ(run.mox_stack_top, 0) << file << " mutant " << i << "\n" << text;
      EXPECT_EQ(run.nt_depth, 0) << file << " mutant " << i << "\n" << text;
    } else {
      EXPECT_FALSE(run.abort_message.empty()) << file << " mutant " << i << "\n" << text;
    }
    if (HasFailure()) return;
  }
  FreeSaturatedNodes();
}

INSTANTIATE_TEST_SUITE_P(Batches, MutationTest, ::testing::Range(0, kBatches));

}  // namespace
}  // namespace mox::testing
