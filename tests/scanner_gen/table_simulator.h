// The generated scanner's tables as written (charClass and StateTable,
// read back from the output) run as the generated Getoken runs them: the
// bytes through the reader, each character's class stepped by the kit's
// scanner step. A code's actions come from the generated action cases, or,
// where only the tables were written, from the set of action sets S and
// the catalogue of the list. Everything here runs inside a run's body.
#pragma once

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "compiler/kit/scan_step.h"
#include "grammar_lib/channels/input_text.h"
#include "grammar_lib/channels/scanner_reader.h"
#include "runtime/text/strings.h"
#include "tests/scanner_gen/dfsm_tools.h"

namespace mox::testing {

struct WrittenTables {
  std::vector<int32_t> char_class;
  std::vector<int32_t> cells;
  int32_t w = 0;
};

// The numbers of a table's lines from the one starting with head to "};",
// "//" comments and "/*...*/" cell comments skipped, "a*_+s" read as
// a * 4096 + s.
inline std::vector<int32_t> WrittenNumbers(const std::string& output, const std::string& head, std::string* first) {
  std::vector<int32_t> numbers;
  size_t at = output.find(head);
  if (at == std::string::npos) return numbers;
  size_t end = output.find("};", at);
  size_t open = output.find('{', at);
  size_t comment = output.find("//", at);
  size_t line_end = output.find('\n', at);
  if (first) *first = output.substr(at, line_end - at);
  std::string body = output.substr(open + 1, end - open - 1);
  if (comment < line_end) body = output.substr(line_end, end - line_end);
  for (size_t i = 0; i < body.size();) {
    if (body.compare(i, 2, "/*") == 0) {
      i = body.find("*/", i) + 2;
    } else if (std::isdigit(static_cast<unsigned char>(body[i]))) {
      size_t used = 0;
      int32_t v = std::stoi(body.substr(i), &used);
      i += used;
      if (body.compare(i, 3, "*_+") == 0) {
        size_t more = 0;
        v = v * 4096 + std::stoi(body.substr(i + 3), &more);
        i += 3 + more;
      }
      numbers.push_back(v);
    } else {
      ++i;
    }
  }
  return numbers;
}

inline WrittenTables ReadWrittenTables(const std::string& output) {
  WrittenTables t;
  std::string header;
  t.char_class = WrittenNumbers(output, "private final int[] charClass", nullptr);
  t.cells = WrittenNumbers(output, "private final int[] StateTable", &header);
  size_t slash = header.rfind('/');
  if (slash != std::string::npos) t.w = std::stoi(header.substr(slash + 1));
  return t;
}

// What each action-set code does, statement by statement: a token code
// ("NexToken=" code) or kSetsBadChar ("badChar=true;").
inline constexpr int32_t kSetsBadChar = 0;
using CodeTokens = std::vector<std::vector<int32_t>>;

// From S and the catalogue (code q stands for the element of S at position
// q - 1): the end-of-input action first, the tokens by ascending code.
inline CodeTokens TokensOfCodes(int32_t sets, trees* list) {
  CodeTokens codes{{}};
  __int__ set{kStackRecord};
  for (int32_t q = 0; fnsetelem(q, sets, &set); ++q) {
    std::vector<int32_t> members = Members(set.value);
    std::vector<int32_t> steps;
    for (int32_t code : FlatTokenCodes(std::set<int32_t>(members.begin(), members.end()), list)) {
      steps.push_back(code == 1 ? kSetsBadChar : code);
    }
    codes.push_back(steps);
  }
  return codes;
}

// From the generated action cases "  case q:" ... "   break;" (inline or
// in ActSet functions; the dispatch to the functions is skipped): their
// "NexToken=" n ";" and "badChar=true;" statements in text order.
inline CodeTokens TokensOfCases(const std::string& output) {
  CodeTokens codes{{}};
  const std::string label = "\n  case ";
  for (size_t at = output.find(label); at != std::string::npos; at = output.find(label, at + 1)) {
    size_t colon = output.find(':', at);
    size_t end = output.find("   break;", colon);
    if (colon == std::string::npos || end == std::string::npos) break;
    std::string body = output.substr(colon + 1, end - colon - 1);
    if (body.find("ActSet") != std::string::npos) continue;
    size_t q = static_cast<size_t>(std::stoi(output.substr(at + label.size())));
    if (q == 0) continue;
    if (codes.size() <= q) codes.resize(q + 1);
    std::vector<std::pair<size_t, int32_t>> found;
    for (size_t p = body.find("badChar=true;"); p != std::string::npos; p = body.find("badChar=true;", p + 1)) {
      found.emplace_back(p, kSetsBadChar);
    }
    for (size_t p = body.find("NexToken="); p != std::string::npos; p = body.find("NexToken=", p + 1)) {
      found.emplace_back(p, std::stoi(body.substr(p + 9)));
    }
    std::sort(found.begin(), found.end());
    for (const auto& [where, step] : found) codes[q].push_back(step);
  }
  return codes;
}

// The tokens of the bytes with the index of their last character, ending
// with -1 at the end of the input (or after 100 tokens).
inline std::vector<std::pair<int32_t, int32_t>> SimulatedTokens(const WrittenTables& t, const std::string& bytes,
                                                                const CodeTokens& code_tokens) {
  InitInputText(MakeStr(bytes.data(), static_cast<int32_t>(bytes.size()), 0));
  std::vector<std::pair<int32_t, int32_t>> tokens;
  int32_t state = 0;
  int32_t index = -1;  // of the character read last
  bool bad_char = false;
  while (tokens.size() < 100) {
    int32_t next_token = 0;
    int32_t ch = 0;
    if (bad_char) {
      tokens.emplace_back(-1, index);
      return tokens;
    }
    if (EndFi()) {
      bad_char = true;
    } else if (EndLine()) {
      ReadLin();
    } else {
      ch = ReadCh();
    }
    ++index;
    int32_t cell = ScanStep(std::span<const int32_t>(t.cells), t.w, state, t.char_class[static_cast<size_t>(ch & 255)]);
    state = ScanNext(cell);
    size_t q = static_cast<size_t>(ScanAction(cell));
    if (q > 0 && q < code_tokens.size()) {
      for (int32_t code : code_tokens[q]) {
        if (code == kSetsBadChar) {
          bad_char = true;
        } else {
          next_token = code;
        }
      }
    }
    if (next_token != 0) tokens.emplace_back(next_token, index - 1);
  }
  return tokens;
}

}  // namespace mox::testing
