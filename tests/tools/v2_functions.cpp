// The scanner package and the function pairs of a generated file, read
// from their tokens: the package's fields, tables, class and functions; the
// numbered prototype lines, then per pair the error companion and the
// nonterminal function. Every body, of the package or of a pair, is walked
// once by the same reader for its braces, its declarations and uses, and
// its calls.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "tests/tools/v2_program.h"
#include "tests/tools/v2_statements.h"
#include "tests/tools/v2_tables.h"
#include "tests/tools/v2_tokens.h"

namespace mox::v2check {
namespace {

constexpr std::string_view kCompanionSuffix = "_err";
constexpr std::string_view kFunctionPrefix = "nt";
constexpr std::string_view kLibraryPrefix = "fn";
constexpr std::string_view kScannerPackage = "ScannXXX";
constexpr std::string_view kRunTimePackage = "MoxLib";
constexpr std::string_view kTokenClass = "GoToken";
constexpr std::string_view kCurrentState = "CurrentState";
constexpr std::string_view kWordArray = "ResWords";
constexpr std::string_view kAddWord = "AddResWord";

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// A number token's value; -1 for one that is no decimal int.
int32_t NumberOf(const Token& t) {
  int32_t value = -1;
  auto [end, error] = std::from_chars(t.text.data(), t.text.data() + t.text.size(), value);
  return error == std::errc() && end == t.text.data() + t.text.size() ? value : -1;
}

// Where a body stands: the label that closes it, the pair of a nonterminal
// function (null in the scanner package), whether it is an error
// companion, and whether a block may close with a plain "}" on the line
// that opens it (the scanner package's fixed text does so).
struct Scope {
  std::string label;
  Pair* pair;
  bool companion;
  bool one_line_close;
};

class FunctionReader {
 public:
  FunctionReader(std::vector<Token> tokens, const Options& options, Program& program, std::vector<Fault>& faults)
      : t_(std::move(tokens)), options_(options), program_(program), faults_(faults) {}

  void Run() {
    Prototypes();
    for (const Prototype& p : program_.prototypes) {
      formal_.emplace(p.name, p.params.size());
      formals_.emplace(p.name, &p.params);
    }
    Pairs();
    End();
  }

  // "package ScannXXX; import MoxLib;", then fields, tables, the class and
  // functions up to the closing ".".
  void Package() {
    int32_t head = Cur().line;
    if (!TakeName("package", rule::kPackage) || !TakeName(kScannerPackage, rule::kPackage) ||
        !TakePunct(';', rule::kPackage) || !TakeName("import", rule::kPackage) ||
        !TakeName(kRunTimePackage, rule::kPackage) || !TakePunct(';', rule::kPackage)) {
      return;
    }
    while (!AtEnd() && !Cur().Is('.')) {
      if (Cur().kind == Token::kComment) {
        ++i_;
      } else if (!(Cur().IsName("class") ? Class() : Item(false))) {
        SkipPast(';');
      }
    }
    if (!TakePunct('.', rule::kPackage)) return;
    if (!AtEnd()) Fail(rule::kPackage, "text after the scanner package's closing \".\"");
    if (program_.package.empty()) return;
    tables_.PackageEnd();
    if (!program_.package.contains(kTokenClass)) {
      FailAt(head, rule::kPackage, "no class GoToken, which main creates, in the scanner package");
    }
    for (const auto& [name, p] : program_.package) {
      if (p.kind == PackageName::kFunction && p.is_private && !p.defined) {
        FailAt(p.line, rule::kPackage, Quoted(name) + " has a prototype in the scanner package but no body");
      }
    }
  }

 private:
  // The current token; past the end a stand-in on the last line.
  const Token& At(size_t j) const { return j < t_.size() ? t_[j] : end_token_; }
  const Token& Cur() const { return At(i_); }
  const Token& Next(size_t k = 1) const { return At(i_ + k); }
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

  // A name of the scanner package, once, except that a function's
  // prototype is followed by its body with the same parameters.
  void Declare(std::string_view name, PackageName entry) {
    auto [it, fresh] = program_.package.emplace(name, entry);
    if (fresh) return;
    PackageName& known = it->second;
    if (known.kind == PackageName::kFunction && !known.defined && entry.kind == PackageName::kFunction &&
        entry.defined) {
      if (known.params != entry.params) {
        FailAt(entry.line, rule::kPackage, "the head of " + std::string(name) + " differs from its prototype");
      }
      known.defined = true;
      return;
    }
    FailAt(entry.line, rule::kPackage, Quoted(name) + " is declared twice in the scanner package");
  }

  // [private] [final] [static] result ["[]"] name, then a function's
  // parameters and ";" or its body, or a field's "=" initializer and ";".
  // In the class only methods.
  bool Item(bool method) {
    bool is_private = false;
    while (Cur().IsName("private") || Cur().IsName("final") || Cur().IsName("static")) {
      is_private = is_private || Cur().IsName("private");
      ++i_;
    }
    bool result = Cur().IsName("void") || (Cur().kind == Token::kName && IsTypeWord(Cur().text));
    if (!result) {
      Fail(rule::kPackage, "a field, a function or the class expected, found " + Quoted(Cur().text));
      return false;
    }
    ++i_;
    if (Cur().Is('[')) {
      ++i_;
      if (!TakePunct(']', rule::kPackage)) return false;
    }
    if (Cur().kind != Token::kName) {
      Fail(rule::kPackage, "a name expected, found " + Quoted(Cur().text));
      return false;
    }
    const Token& name = Cur();
    ++i_;
    if (Cur().Is('(')) return Function(name, is_private, method);
    if (method) {
      Fail(rule::kPackage, "a method expected in class GoToken, found " + Quoted(name.text));
      return false;
    }
    Declare(name.text, {PackageName::kField, is_private, {}, name.line, true});
    if (Cur().Is('=')) {
      ++i_;
      if (Cur().Is('{')) {
        if (!Table(name.text)) return false;
      } else {
        Initializer(name.text);
      }
    }
    return TakePunct(';', rule::kPackage);
  }

  // A function's parameters and ";" or its body; a method belongs to the
  // class, not to the package.
  bool Function(const Token& name, bool is_private, bool method) {
    std::vector<Param> params;
    if (!Params(params, rule::kPackage)) return false;
    bool body = !Cur().Is(';');
    if (!method) Declare(name.text, {PackageName::kFunction, is_private, params, name.line, body});
    if (!body) {
      ++i_;
      return true;
    }
    return Body({std::string(name.text), nullptr, false, true}, params);
  }

  // The uses in a field's initializer up to its ";".
  void Initializer(std::string_view field) {
    std::set<std::string, std::less<>> none;
    Scope scope{std::string(field), nullptr, false, false};
    for (; !AtEnd() && !Cur().Is(';'); ++i_) {
      if (Cur().kind == Token::kName) Use(none, scope);
    }
  }

  // "class GoToken extends" a run-time class "{" methods "};".
  bool Class() {
    int32_t line = Cur().line;
    ++i_;
    if (Cur().kind != Token::kName) {
      Fail(rule::kPackage, "a class name expected, found " + Quoted(Cur().text));
      return false;
    }
    std::string_view name = Cur().text;
    ++i_;
    if (!TakeName("extends", rule::kPackage)) return false;
    if (Cur().kind != Token::kName || !IsRunTimeName(Cur().text)) {
      Fail(rule::kDeclared, "class " + std::string(name) + " extends " + Quoted(Cur().text) +
                                ", no class of the run-time package");
      return false;
    }
    ++i_;
    Declare(name, {PackageName::kClass, false, {}, line, true});
    if (!TakePunct('{', rule::kBraces)) return false;
    while (!AtEnd() && Cur().kind != Token::kClose) {
      if (Cur().kind == Token::kComment) {
        ++i_;
      } else if (!Item(true)) {
        return false;
      }
    }
    if (AtEnd()) {
      FailAt(line, rule::kBraces, "class " + std::string(name) + " is not closed");
      return false;
    }
    PlainClose("class " + std::string(name));
    ++i_;
    return TakePunct(';', rule::kPackage);
  }

  // A class or a table closes with a plain "}".
  void PlainClose(const std::string& what) {
    if (!Cur().text.empty()) Fail(rule::kBraces, "\"}~" + std::string(Cur().text) + "\" closes " + what);
  }

  // A table's "{" cells "}": the cells separated by ",", their names
  // declared, each checked as its table's (v2_tables.h).
  bool Table(std::string_view name) {
    int32_t line = Cur().line;
    ++i_;
    std::set<std::string, std::less<>> none;
    Scope scope{std::string(name), nullptr, false, false};
    size_t cells = 0;
    std::vector<Token> cell;
    auto end_cell = [&](const Token& at) {
      if (cell.empty()) {
        FailAt(at.line, rule::kTables, "an empty cell in " + std::string(name));
      } else {
        tables_.Cell(name, cell);
      }
      cell.clear();
      ++cells;
    };
    for (; !AtEnd() && Cur().kind != Token::kClose; ++i_) {
      const Token& t = Cur();
      if (t.kind == Token::kComment) {
        if (cells == 0 && cell.empty()) tables_.Comment(name, t);
      } else if (t.Is(',')) {
        end_cell(t);
      } else {
        cell.push_back(t);
        if (t.kind == Token::kName) Use(none, scope);
      }
    }
    if (AtEnd()) {
      FailAt(line, rule::kBraces, "table " + std::string(name) + " is not closed");
      return false;
    }
    if (!cell.empty() || cells > 0) end_cell(Cur());
    PlainClose("table " + std::string(name));
    tables_.End(name, line, cells);
    ++i_;
    return true;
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
      bool too_large = false;
      while (digits < inner.size() && inner[digits] >= '0' && inner[digits] <= '9') {
        int32_t digit = inner[digits] - '0';
        too_large = too_large || number > (INT32_MAX - digit) / 10;
        if (!too_large) number = number * 10 + digit;
        ++digits;
      }
      if (digits == 0 || too_large || inner.substr(digits) != "**/") {
        Fail(rule::kPrototypes, "a prototype's number is malformed");
      }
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
      if (!Body({std::string(pair.name) + std::string(kCompanionSuffix), &pair, true, false}, companion)) return;
      std::string_view function;
      pair.head_line = Cur().line;
      if (!TakeName("boolean", rule::kPairs) || !FunctionName(function, rule::kPairs)) return;
      if (function != pair.name) {
        Fail(rule::kPairs, "the function nt" + std::string(function) + " follows the companion of " +
                               std::string(pair.name));
      }
      if (!Params(pair.params, rule::kPairs)) return;
      if (!Body({std::string(kFunctionPrefix) + std::string(pair.name), &pair, false, false}, pair.params)) return;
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

  // A body from its "{" to the close labelled with the scope's label.
  bool Body(const Scope& scope, const std::vector<Param>& params) {
    int32_t first = Cur().line;
    size_t open_at = i_;
    if (!TakePunct('{', rule::kBraces)) return false;
    struct Open {
      std::string label;
      int32_t line;
    };
    std::vector<Open> open{{scope.label, first}};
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
        if (t.text.empty() && !t_[i_ - 1].Is('{') && !(scope.one_line_close && open.back().line == t.line)) {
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
          int32_t arm = NumberOf(Next());
          arms.emplace_back(arm, t.line);
          if (scope.pair == nullptr) tables_.Case(scope.label, arm);
        }
        Use(declared, scope);
      }
    }
    if (AtEnd()) {
      FailAt(t_.empty() ? 0 : t_.back().line, rule::kBraces, "the block of \"" + scope.label + "\" is not closed");
      return false;
    }
    ReadStatements(t_, open_at, i_, params, formals_, faults_);
    if (scope.companion) {
      Arms(switches, arms);
    } else if (scope.pair != nullptr) {
      scope.pair->end = Cur().offset;
      scope.pair->end_line = Cur().line;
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

  // A declaration at the current token: a type word, maybe "[" size "]",
  // and a name not followed by "("; the names after "," up to its ";" are
  // declared with it. The current token moves to the first name.
  bool Declares(std::set<std::string, std::less<>>& declared) {
    if (!IsTypeWord(Cur().text)) return false;
    size_t j = i_ + 1;
    const Token* size = nullptr;
    if (At(j).Is('[')) {
      if (At(++j).kind == Token::kNumber) size = &At(j++);
      if (!At(j).Is(']')) return false;
      ++j;
    }
    if (At(j).kind != Token::kName || At(j + 1).Is('(')) return false;
    declared.emplace(At(j).text);
    if (size != nullptr && At(j).text == kWordArray) tables_.WordArray(*size);
    int depth = 0;
    for (size_t e = j + 1; e < t_.size() && !(depth == 0 && t_[e].Is(';')); ++e) {
      if (t_[e].Is('(')) ++depth;
      if (t_[e].Is(')')) --depth;
      if (depth == 0 && t_[e].Is(',') && At(e + 1).kind == Token::kName) declared.emplace(At(e + 1).text);
    }
    i_ = j;
    return true;
  }

  // A name in a body: a field after ".", a declaration, a call, or a use
  // that must be declared.
  void Use(std::set<std::string, std::less<>>& declared, const Scope& scope) {
    const Token& t = Cur();
    std::string_view name = t.text;
    if (i_ > 0 && t_[i_ - 1].Is('.')) return;
    if (Declares(declared)) return;
    if (IsKeyword(name)) return;
    Pair* pair = scope.pair;
    bool call = Next().Is('(');
    if (pair != nullptr) {
      if (name == "MOXline" && scope.companion) {
        Fail(rule::kLineMarkers, "a source-line marker in the error companion of " + std::string(pair->name));
      }
      if (call && name == "EnterEx") Enter(*pair);
      if (call && name.starts_with(kFunctionPrefix) && formal_.contains(name.substr(kFunctionPrefix.size()))) {
        std::string_view callee = name.substr(kFunctionPrefix.size());
        Count(name, formal_.find(callee)->second);
        if (callee != pair->name) pair->callees.emplace(callee, t.line);
        return;
      }
      if (call && name.ends_with(kCompanionSuffix) && !IsRunTimeName(name)) {
        std::string_view owner = name.substr(0, name.size() - kCompanionSuffix.size());
        if (owner != pair->name) {
          Fail(rule::kCalls, "the pair of " + std::string(pair->name) + " calls " + Quoted(name));
        }
        Count(name, companion_args_);
        return;
      }
    } else if (call && name == kAddWord) {
      tables_.Word();
    } else if (name == kCurrentState && Next().Is('*') && Next(2).kind == Token::kNumber && tables_.RowWidth() > 0 &&
               Next(2).text != std::to_string(tables_.RowWidth())) {
      Fail(rule::kTables, "a row of " + std::string(Next(2).text) + " cells where StateTable's rows have " +
                              std::to_string(tables_.RowWidth()));
    }
    if (declared.contains(name) || program_.globals.contains(name) || IsRunTimeName(name)) return;
    if (PackageUse(name, call, pair == nullptr)) return;
    if (call && name.starts_with(kLibraryPrefix) && Library(name.substr(kLibraryPrefix.size()))) return;
    std::string where = pair != nullptr ? "the pair of " + std::string(pair->name) : scope.label;
    Fail(rule::kDeclared, Quoted(name) + " is used in " + where + " but not declared");
  }

  // A name of the scanner package: its private names only inside it, a
  // function's arguments against its parameters. The one exception is the
  // package's error exit "do_serr", which the generator writes as the error
  // call of a failed step inside an error companion's clauses too. While the
  // package is empty a token matcher's name stands for itself.
  bool PackageUse(std::string_view name, bool call, bool inside) {
    auto it = program_.package.find(name);
    if (it == program_.package.end()) return program_.package.empty() && IsTokenMatcher(name);
    const PackageName& p = it->second;
    if (p.is_private && !inside && name != "do_serr") {
      Fail(rule::kDeclared, Quoted(name) + " is private to the scanner package");
    } else if (call && p.kind == PackageName::kFunction) {
      Count(name, p.params.size());
    }
    return true;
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
    int32_t n = NumberOf(t_[j]);
    pair.enters.emplace_back(negative ? -n : n, t_[j].line);
  }

  std::vector<Token> t_;
  size_t i_ = 0;
  Token end_token_{Token::kPunct, "end of file", t_.empty() ? 0 : t_.back().line, 0, 0};
  const Options& options_;
  Program& program_;
  std::vector<Fault>& faults_;
  std::map<std::string_view, size_t, std::less<>> formal_;
  Formals formals_;
  size_t companion_args_ = 0;
  PackageTables tables_{faults_};
};

}  // namespace

void ReadPackage(std::string_view text, size_t begin, size_t end, int32_t line, const Options& options,
                 Program& program, std::vector<Fault>& faults) {
  FunctionReader(Lex(text, begin, end, line, faults), options, program, faults).Package();
}

void ReadFunctions(std::string_view text, size_t begin, int32_t line, const Options& options, Program& program,
                   std::vector<Fault>& faults) {
  FunctionReader(Lex(text, begin, text.size(), line, faults), options, program, faults).Run();
}

}  // namespace mox::v2check
