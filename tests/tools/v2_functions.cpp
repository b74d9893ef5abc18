// The prototypes and function pairs of a generated file, read from its
// tokens: the numbered prototype lines, then per pair the error companion
// and the nonterminal function, each body walked once for its braces, its
// declarations and uses, and its calls.
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "tests/tools/v2_program.h"
#include "tests/tools/v2_tokens.h"

namespace mox::v2check {
namespace {

constexpr std::string_view kCompanionSuffix = "_err";
constexpr std::string_view kFunctionPrefix = "nt";
constexpr std::string_view kLibraryPrefix = "fn";

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

class FunctionReader {
 public:
  FunctionReader(std::vector<Token> tokens, const Options& options, Program& program, std::vector<Fault>& faults)
      : t_(std::move(tokens)), options_(options), program_(program), faults_(faults) {}

  void Run() {
    Prototypes();
    for (const Prototype& p : program_.prototypes) formal_.emplace(p.name, p.params.size());
    Pairs();
    End();
  }

 private:
  // The current token; past the end a stand-in on the last line.
  const Token& Cur() const { return i_ < t_.size() ? t_[i_] : end_token_; }
  const Token& Next(size_t k = 1) const { return i_ + k < t_.size() ? t_[i_ + k] : end_token_; }
  bool AtEnd() const { return i_ >= t_.size(); }

  void Fail(const char* rule, std::string detail) { faults_.push_back({Cur().line, rule, std::move(detail)}); }
  void FailAt(int32_t line, const char* rule, std::string detail) { faults_.push_back({line, rule, std::move(detail)}); }

  bool TakePunct(char c, const char* rule) {
    if (Cur().Is(c)) {
      ++i_;
      return true;
    }
    Fail(rule, std::string("\"") + c + "\" expected, found " + Quoted(Cur().text));
    return false;
  }
  bool TakeName(std::string_view name, const char* rule) {
    if (Cur().IsName(name)) {
      ++i_;
      return true;
    }
    Fail(rule, Quoted(name) + " expected, found " + Quoted(Cur().text));
    return false;
  }

  // "(" declarations separated by "," ")".
  bool Params(std::vector<Param>& params, const char* rule) {
    if (!TakePunct('(', rule)) return false;
    if (Cur().Is(')')) {
      ++i_;
      return true;
    }
    while (true) {
      while (Cur().IsName("private") || Cur().IsName("final")) ++i_;
      if (Cur().kind != Token::kName || !IsTypeWord(Cur().text) || Next().kind != Token::kName) {
        Fail(rule, "a parameter declaration expected, found " + Quoted(Cur().text));
        return false;
      }
      params.push_back({Cur().text, Next().text});
      i_ += 2;
      if (Cur().Is(',')) {
        ++i_;
        continue;
      }
      return TakePunct(')', rule);
    }
  }

  void SkipPast(char c) {
    while (!AtEnd() && !Cur().Is(c)) ++i_;
    if (!AtEnd()) ++i_;
  }

  // "/**" N "**/ boolean nt" name "(" parameters ");", numbered from 1.
  void Prototypes() {
    int32_t due = 1;
    while (Cur().kind == Token::kComment && Cur().text.starts_with("/**")) {
      const Token& c = Cur();
      if (c.column != 0) Fail(rule::kPrototypes, "a prototype not at a line start");
      std::string_view inner = c.text.substr(3);
      int32_t number = 0;
      size_t digits = 0;
      while (digits < inner.size() && inner[digits] >= '0' && inner[digits] <= '9') {
        number = number * 10 + (inner[digits] - '0');
        ++digits;
      }
      if (digits == 0 || inner.substr(digits) != "**/") Fail(rule::kPrototypes, "a prototype's number is malformed");
      if (number != due) {
        Fail(rule::kPrototypes, "prototype numbered " + std::to_string(number) + " where " + std::to_string(due) +
                                    " is due");
      }
      ++due;
      Prototype p{{}, number, {}, c.line, c.offset, c.offset + c.text.size() - 3};
      ++i_;
      if (!TakeName("boolean", rule::kPrototypes) || !FunctionName(p.name, rule::kPrototypes) ||
          !Params(p.params, rule::kPrototypes) || !TakePunct(';', rule::kPrototypes)) {
        SkipPast(';');
        continue;
      }
      program_.prototypes.push_back(std::move(p));
    }
  }

  // "nt" name: the name.
  bool FunctionName(std::string_view& name, const char* rule) {
    if (Cur().kind != Token::kName || !Cur().text.starts_with(kFunctionPrefix)) {
      Fail(rule, "\"nt\" and a name expected, found " + Quoted(Cur().text));
      return false;
    }
    name = Cur().text.substr(kFunctionPrefix.size());
    ++i_;
    return true;
  }

  // Per pair: "boolean " X "_err(" ... "}~" X "_err", "boolean nt" X "(" ... "}~nt" X.
  void Pairs() {
    while (Cur().IsName("boolean")) {
      Pair pair{};
      pair.line = Cur().line;
      pair.start = Cur().offset;
      ++i_;
      if (Cur().kind != Token::kName || !Cur().text.ends_with(kCompanionSuffix)) {
        Fail(rule::kPairs, "an error companion expected, found " + Quoted(Cur().text));
        return;
      }
      pair.name = Cur().text.substr(0, Cur().text.size() - kCompanionSuffix.size());
      ++i_;
      std::vector<Param> companion;
      if (!Params(companion, rule::kPairs)) return;
      companion_args_ = companion.size();
      if (!Body(std::string(pair.name) + std::string(kCompanionSuffix), companion, true, pair)) return;
      std::string_view function;
      pair.head_line = Cur().line;
      if (!TakeName("boolean", rule::kPairs) || !FunctionName(function, rule::kPairs)) return;
      if (function != pair.name) {
        Fail(rule::kPairs, "the function nt" + std::string(function) + " follows the companion of " +
                               std::string(pair.name));
      }
      if (!Params(pair.params, rule::kPairs)) return;
      if (!Body(std::string(kFunctionPrefix) + std::string(pair.name), pair.params, false, pair)) return;
      program_.pairs.push_back(std::move(pair));
    }
  }

  // The closing "." and nothing after it.
  void End() {
    if (!Cur().Is('.')) {
      Fail(rule::kPairs, "the closing \".\" expected, found " + Quoted(Cur().text));
      return;
    }
    ++i_;
    if (!AtEnd()) Fail(rule::kPairs, "text after the closing \".\"");
  }

  // The label of the block a "{" at the current token opens.
  std::string_view Opener() const {
    size_t j = i_;
    if (j > 0 && t_[j - 1].Is(')')) {
      int depth = 0;
      do {
        --j;
        if (t_[j].Is(')')) ++depth;
        if (t_[j].Is('(')) --depth;
      } while (j > 0 && depth > 0);
    }
    if (j == 0) return {};
    const Token& k = t_[j - 1];
    if (k.IsName("while") || k.IsName("if") || k.IsName("switch") || k.IsName("else")) return k.text;
    return {};
  }

  // The number of arguments of the call whose "(" follows the current token.
  size_t Arguments() const {
    size_t j = i_ + 2;
    if (j >= t_.size() || t_[j].Is(')')) return 0;
    size_t count = 1;
    for (int depth = 1; j < t_.size(); ++j) {
      if (t_[j].Is('(')) ++depth;
      if (t_[j].Is(')') && --depth == 0) break;
      if (depth == 1 && t_[j].Is(',')) ++count;
    }
    return count;
  }

  // A body from its "{" to the close labelled `label`.
  bool Body(const std::string& label, const std::vector<Param>& params, bool companion, Pair& pair) {
    if (!TakePunct('{', rule::kBraces)) return false;
    struct Open {
      std::string label;
      int32_t line;
    };
    std::vector<Open> open{{label, Cur().line}};
    std::set<std::string, std::less<>> declared;
    for (const Param& p : params) declared.emplace(p.name);
    std::vector<int32_t> switches;
    std::vector<std::pair<int32_t, int32_t>> arms;
    for (; !AtEnd(); ++i_) {
      const Token& t = Cur();
      if (t.Is('{')) {
        std::string_view opener = Opener();
        if (opener.empty()) Fail(rule::kBraces, "a block opened by neither if, else, while nor switch");
        open.push_back({std::string(opener), t.line});
      } else if (t.kind == Token::kClose) {
        if (t.text.empty() && !t_[i_ - 1].Is('{')) {
          Fail(rule::kBraces, "\"}\" closes the block of \"" + open.back().label + "\" without its label");
        } else if (!t.text.empty() && t.text != open.back().label) {
          // Blocks left open below a close of an outer one are reported
          // where they were opened.
          auto outer = std::find_if(open.rbegin(), open.rend(), [&](const Open& o) { return o.label == t.text; });
          if (outer == open.rend()) {
            Fail(rule::kBraces, "\"}~" + std::string(t.text) + "\" closes the block of \"" + open.back().label + "\"");
          } else {
            for (auto o = open.rbegin(); o != outer; ++o) {
              FailAt(o->line, rule::kBraces, "the block of \"" + o->label + "\" is not closed before \"}~" +
                                                 std::string(t.text) + "\"");
            }
            open.erase(outer.base(), open.end());
          }
        }
        open.pop_back();
        if (open.empty()) break;
      } else if (t.kind == Token::kName) {
        if (t.IsName("switch")) switches.push_back(t.line);
        if (t.IsName("case") && Next().kind == Token::kNumber) {
          arms.emplace_back(std::stoi(std::string(Next().text)), t.line);
        }
        Use(declared, companion, pair);
      }
    }
    if (AtEnd()) {
      FailAt(t_.empty() ? 0 : t_.back().line, rule::kBraces, "the block of \"" + label + "\" is not closed");
      return false;
    }
    if (companion) {
      Arms(switches, arms);
    } else {
      pair.end = Cur().offset;
      pair.end_line = Cur().line;
    }
    ++i_;
    return true;
  }

  // One switch with the arms 1 to m, then case 0.
  void Arms(const std::vector<int32_t>& switches, const std::vector<std::pair<int32_t, int32_t>>& arms) {
    if (switches.size() != 1) {
      Fail(rule::kPairs, "an error companion with " + std::to_string(switches.size()) + " switches");
      if (switches.size() > 1) faults_.back().line = switches[1];
    }
    for (size_t k = 0; k < arms.size(); ++k) {
      int32_t due = k + 1 == arms.size() ? 0 : static_cast<int32_t>(k + 1);
      if (arms[k].first != due) {
        FailAt(arms[k].second, rule::kPairs,
               "arm \"case " + std::to_string(arms[k].first) + "\" where case " + std::to_string(due) + " is due");
        return;
      }
    }
    if (arms.empty()) Fail(rule::kPairs, "an error companion without \"case 0\"");
  }

  // A name in a body: a field after ".", a declaration, a call, or a use
  // that must be declared.
  void Use(std::set<std::string, std::less<>>& declared, bool companion, Pair& pair) {
    const Token& t = Cur();
    std::string_view name = t.text;
    if (i_ > 0 && t_[i_ - 1].Is('.')) return;
    if (IsTypeWord(name) && Next().kind == Token::kName && !Next(2).Is('(')) {
      declared.emplace(Next().text);
      ++i_;
      return;
    }
    if (IsKeyword(name)) return;
    if (name == "MOXline" && companion) {
      Fail(rule::kLineMarkers, "a source-line marker in the error companion of " + std::string(pair.name));
    }
    bool call = Next().Is('(');
    if (call && name == "EnterEx") Enter(pair);
    if (call && name.starts_with(kFunctionPrefix) && formal_.contains(name.substr(kFunctionPrefix.size()))) {
      std::string_view callee = name.substr(kFunctionPrefix.size());
      Count(name, formal_.find(callee)->second);
      if (callee != pair.name) pair.callees.emplace(callee, t.line);
      return;
    }
    if (call && name.ends_with(kCompanionSuffix) && !IsRunTimeName(name)) {
      std::string_view owner = name.substr(0, name.size() - kCompanionSuffix.size());
      if (owner != pair.name) Fail(rule::kCalls, "the pair of " + std::string(pair.name) + " calls " + Quoted(name));
      Count(name, companion_args_);
      return;
    }
    if (declared.contains(name) || program_.globals.contains(name) || IsRunTimeName(name)) return;
    if (call && name.starts_with(kLibraryPrefix) && Library(name.substr(kLibraryPrefix.size()))) return;
    Fail(rule::kDeclared, Quoted(name) + " is used in the pair of " + std::string(pair.name) + " but not declared");
  }

  bool Library(std::string_view name) const {
    return std::find(options_.library_functions.begin(), options_.library_functions.end(), name) !=
           options_.library_functions.end();
  }

  void Count(std::string_view name, size_t formal) {
    size_t actual = Arguments();
    if (actual != formal) {
      Fail(rule::kArguments, Quoted(name) + " called with " + std::to_string(actual) + " arguments, declared with " +
                                 std::to_string(formal));
    }
  }

  // EnterEx "(" ["-"] N ")".
  void Enter(Pair& pair) {
    size_t j = i_ + 2;
    bool negative = j < t_.size() && t_[j].Is('-');
    if (negative) ++j;
    if (j >= t_.size() || t_[j].kind != Token::kNumber) {
      Fail(rule::kPairs, "EnterEx without a number");
      return;
    }
    int32_t n = std::stoi(std::string(t_[j].text));
    pair.enters.emplace_back(negative ? -n : n, t_[j].line);
  }

  std::vector<Token> t_;
  size_t i_ = 0;
  Token end_token_{Token::kPunct, "end of file", t_.empty() ? 0 : t_.back().line, 0, 0};
  const Options& options_;
  Program& program_;
  std::vector<Fault>& faults_;
  std::map<std::string_view, size_t, std::less<>> formal_;
  size_t companion_args_ = 0;
};

}  // namespace

void ReadFunctions(std::string_view text, size_t begin, int32_t line, const Options& options, Program& program,
                   std::vector<Fault>& faults) {
  FunctionReader(Lex(text, begin, text.size(), line, faults), options, program, faults).Run();
}

}  // namespace mox::v2check
