// The grammar skeleton the structure-aware targets keep while they mutate:
// the header line, the closing line, and between them the body (the
// sections and their rules), which is what gets mutated; and a generator of
// scanner sections from bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace mox::fuzz {

struct Skeleton {
  std::string header;   // "mox NAME:" and its line feed
  std::string body;     // everything between
  std::string closing;  // "end NAME." and what follows
};

// The text split at its first line (when it opens with "mox ") and at its
// last "end " word; a text without them gets the header "mox G:\n" and the
// closing "\nend G.\n" around the whole of it.
Skeleton SplitSkeleton(const std::string& text);

// The three parts again as one text.
std::string JoinSkeleton(const Skeleton& s);

// A custom mutator that keeps the skeleton: mostly only the body is mutated
// (by libFuzzer's own mutator), now and then the whole text. The result
// fits in max_size bytes.
size_t MutateKeepingSkeleton(uint8_t* data, size_t size, size_t max_size, unsigned int seed);

// A grammar whose scanner section is made from the bytes: each rule's
// expression of characters, strings, ranges, groups, alternatives and the
// repeat and option marks, an ignore clause and equivalence lines now and
// then, followed by a parser section whose goal rule takes the tokens.
std::string ScannerGrammar(const uint8_t* data, size_t size);

}  // namespace mox::fuzz
