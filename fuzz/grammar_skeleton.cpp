/*
 * Cuts a grammar text into header, body and closing so that libFuzzer's mutator can work on the
 * body alone, and builds whole grammars from raw bytes. Mutation splits, mutates and joins, but
 * falls back to the whole text when header and closing leave no room. The generator's mutually
 * recursive functions share one reader, so each byte taken shifts what later choices see.
 */
#include "fuzz/grammar_skeleton.h"

#include <algorithm>
#include <cstring>
#include <random>

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t max_size);

namespace mox::fuzz {

Skeleton SplitSkeleton(const std::string& text) {
  Skeleton s;
  size_t header_end = 0;
  if (text.starts_with("mox ")) {
    size_t line_end = text.find('\n');
    header_end = line_end == std::string::npos ? text.size() : line_end + 1;
    s.header = text.substr(0, header_end);
  } else {
    s.header = "mox G:\n";
  }
  size_t closing = text.rfind("end ");
  // The last "end " may lie inside the header, as in "mox end G:"; taking it would make the parts
  // overlap, so the default closing is used instead.
  if (closing == std::string::npos || closing < header_end) {
    s.body = text.substr(header_end);
    s.closing = "\nend G.\n";
  } else {
    s.body = text.substr(header_end, closing - header_end);
    s.closing = text.substr(closing);
  }
  return s;
}

std::string JoinSkeleton(const Skeleton& s) { return s.header + s.body + s.closing; }

size_t MutateKeepingSkeleton(uint8_t* data, size_t size, size_t max_size, unsigned int seed) {
  std::minstd_rand random(seed);
  if (random() % 8 == 0) return LLVMFuzzerMutate(data, size, max_size);  // the skeleton too, now and then
  Skeleton s = SplitSkeleton(std::string(reinterpret_cast<const char*>(data), size));
  const size_t frame = s.header.size() + s.closing.size();
  if (frame >= max_size) return LLVMFuzzerMutate(data, size, max_size);
  const size_t room = max_size - frame;
  std::string body = s.body.substr(0, room);
  // The mutator works in place and may grow the body, so the buffer spans all of room while only
  // the old length counts as content. With max_size 100 and a frame of 20, room is 80 and the
  // joined text stays within 100, so the memcpy fits data.
  body.resize(room);
  size_t length = LLVMFuzzerMutate(reinterpret_cast<uint8_t*>(body.data()), std::min(s.body.size(), room), room);
  body.resize(length);
  s.body = std::move(body);
  std::string text = JoinSkeleton(s);
  std::memcpy(data, text.data(), text.size());
  return text.size();
}

namespace {

// The bytes read one at a time; past the end every read is 0.
class ByteReader {
 public:
  ByteReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  uint8_t Next() { return at_ < size_ ? data_[at_++] : 0; }
  bool AtEnd() const { return at_ >= size_; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

// A character for a quoted term: mostly from a small alphabet, so that
// rules overlap, else any byte that a quote can hold.
std::string QuotedChar(ByteReader& in) {
  static const char kSmall[] = "ab01 _x\t";
  uint8_t b = in.Next();
  if (b < 200) return std::string(1, kSmall[b % (sizeof kSmall - 1)]);
  // Bytes 200 to 255 land on codes 42 to 97: 250 % 95 is 60, giving 92, the backslash, which
  // becomes q.
  char c = static_cast<char>(32 + b % 95);
  if (c == '\'' || c == '\\') c = 'q';
  return std::string(1, c);
}

std::string Alternatives(ByteReader& in, int depth);

// One term: a character, a string, a range, an empty quote, or a group with
// its repeat or option mark.
std::string Term(ByteReader& in, int depth) {
  switch (in.Next() % 8) {
    case 0: case 1: case 2: return "'" + QuotedChar(in) + "'";
    case 3: return "\"" + QuotedChar(in) + QuotedChar(in) + "\"";
    case 4: return "'" + QuotedChar(in) + "'..'" + QuotedChar(in) + "'";
    case 5: return "''";
    default: {
      // Groups open only at depths 0 to 4, which bounds the recursion on long inputs.
      if (depth > 4) return "'a'";
      static const char* const kMarks[] = {"", "*", "+", "?"};
      return "(" + Alternatives(in, depth + 1) + ")" + kMarks[in.Next() % 4];
    }
  }
}

std::string Sequence(ByteReader& in, int depth) {
  std::string out;
  int terms = in.Next() % 4;
  for (int i = 0; i < terms; ++i) out += (i ? " " : "") + Term(in, depth);
  return out;
}

// Past the end Next gives 0, which passes the % 4 test, so without AtEnd the loop would never
// stop.
std::string Alternatives(ByteReader& in, int depth) {
  std::string out = Sequence(in, depth);
  while (in.Next() % 4 == 0 && !in.AtEnd()) out += " | " + Sequence(in, depth);
  return out;
}

}  // namespace

std::string ScannerGrammar(const uint8_t* data, size_t size) {
  ByteReader in(data, size);
  std::string text = "mox G:\nscanner\n";
  if (in.Next() % 4 == 0) text += "equivalent " + std::to_string(2 + in.Next() % 3) + " 'aA' ;\n";
  if (in.Next() % 2 == 0) text += "ignore -> " + Alternatives(in, 0) + " ;\n";
  // Gives 1 to 32 rules: a byte of 33 makes two, and the goal becomes "T0 | T1".
  int rules = 1 + in.Next() % 32;
  std::string goal;
  for (int r = 0; r < rules; ++r) {
    std::string name = "T" + std::to_string(r);
    text += name + " -> " + Alternatives(in, 0);
    while (in.Next() % 4 == 0 && !in.AtEnd()) text += " -> " + Alternatives(in, 0);
    text += " ;\n";
    goal += (r ? " | " : "") + name;
  }
  text += "parser\nG -> " + goal + " ;\nend G.\n";
  return text;
}

}  // namespace mox::fuzz
