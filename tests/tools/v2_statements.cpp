// The statement reader of v2check: one pass over a body's tokens, a
// recursive descent over the statement and expression forms generated
// code uses.
#include "tests/tools/v2_statements.h"

#include <string>

namespace mox::v2check {
namespace {

constexpr std::string_view kOperatorChars = "=!<>&|+-*/%^?:";
// Signs that may stand before an operand; all but "~" are operator characters too, so after an
// operator the run in Expression already takes them.
constexpr std::string_view kPrefixChars = "!-~+";

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// The leading "_" is the only mark of a holder, so types must be kept as spelled, underscores
// included: "_tree_" is a holder, "tree" is not.
bool IsHolderType(std::string_view type) { return type.starts_with('_'); }

bool IsModifier(const Token& t) { return t.IsName("final") || t.IsName("static") || t.IsName("private"); }

// Walks one body with a single cursor, i_, which the reading methods move forward and never back.
// Braces are read as steps of their own, so nesting is not tracked and the names of all blocks
// share one table.
class StatementReader {
 public:
  StatementReader(const std::vector<Token>& tokens, size_t open, size_t close, const Formals& formals,
                  std::vector<Fault>& faults)
      : formals_(formals), faults_(faults) {
    // Comments are dropped here, so that Cur and Next see neighbours in the code. The pointers
    // reach into the caller's vector, which must stay unchanged while the reader lives.
    for (size_t j = open + 1; j < close; ++j) {
      if (tokens[j].kind != Token::kComment) t_.push_back(&tokens[j]);
    }
    // Stands in for the token after the last one. Its text is longer than one character, so no
    // operator or prefix loop takes it, and it reads well in "expected, found".
    end_ = {Token::kPunct, "the end of the body", tokens[close].line, 0, tokens[close].offset};
  }

  // A repeated name is reported but keeps its first type, which Kind goes on using.
  void Declare(std::string_view type, const Token& name) {
    auto [it, fresh] = types_.emplace(name.text, type);
    if (!fresh) Fail(name, rule::kDeclared, Quoted(name.text) + " is declared twice in one function");
  }

  // The loop ends because each round moves the cursor: Statement takes a ";", "{" or close itself,
  // and a statement that fails on any other first token is skipped by Recover.
  void Run() {
    while (i_ < t_.size()) {
      size_t before = faults_.size();
      Statement();
      if (faults_.size() != before) Recover();
    }
  }

 private:
  struct Stop {};  // a fault ends the statement

  const Token& Cur() const { return i_ < t_.size() ? *t_[i_] : end_; }
  const Token& Next() const { return i_ + 1 < t_.size() ? *t_[i_ + 1] : end_; }

  void Fail(const Token& at, const char* rule, std::string detail) {
    faults_.push_back({at.line, rule, std::move(detail)});
  }
  // Leaves the cursor on the offending token and unwinds from any depth of Expression, Operand and
  // Call to the catch in Statement.
  [[noreturn]] void Expected(const std::string& what) {
    Fail(Cur(), rule::kStatements, what + " expected, found " + Quoted(Cur().text));
    throw Stop{};
  }
  void Take(char c) {
    if (!Cur().Is(c)) Expected(std::string("\"") + c + "\"");
    ++i_;
  }

  // After a fault: on past the next ";", or up to a block's "{" or close.
  void Recover() {
    while (i_ < t_.size() && !Cur().Is(';') && !Cur().Is('{') && Cur().kind != Token::kClose) ++i_;
    // The ";" belongs to the bad statement and is taken; a "{" or close is left for the next
    // Statement, so a block after a faulty head is still read.
    if (i_ < t_.size() && Cur().Is(';')) ++i_;
  }

  // Takes one step, not a whole nested statement: "if (a) { b = 1; }" is four calls, for the head,
  // the "{", the assignment and the close.
  void Statement() {
    try {
      const Token& t = Cur();
      if (t.kind == Token::kClose || t.Is('{') || t.Is(';')) {
        ++i_;
      } else if (t.IsName("if") || t.IsName("while") || t.IsName("switch")) {
        ++i_;
        Take('(');
        Expression();
        Take(')');
      } else if (t.IsName("else")) {
        ++i_;
      } else if (t.IsName("case")) {
        ++i_;
        // The label is read by hand, since Expression would take the ":" for an operator and run
        // on into the statement behind it.
        if (Cur().Is('-')) ++i_;
        if (Cur().kind != Token::kNumber && Cur().kind != Token::kChar) Expected("a case label");
        ++i_;
        Take(':');
      } else if (t.IsName("default")) {
        ++i_;
        Take(':');
      } else if (t.IsName("break") || t.IsName("continue")) {
        ++i_;
        Take(';');
      } else if (t.IsName("return")) {
        ++i_;
        if (!Cur().Is(';')) Expression();
        Take(';');
      } else if (IsModifier(t) || (t.kind == Token::kName && IsTypeWord(t.text) &&
                                   (Next().kind == Token::kName || Next().Is('[')))) {
        // A type word counts as a declaration only with a name or "[" after it; otherwise it is
        // read as an expression. A modifier decides at once.
        Declaration();
      } else {
        Expression();
        Take(';');
      }
    } catch (const Stop&) {
    }
  }

  // [modifiers] type ["[" [N] "]"] name ["=" expression] {"," name ["=" expression]} ";"
  void Declaration() {
    while (IsModifier(Cur())) ++i_;
    if (Cur().kind != Token::kName || !IsTypeWord(Cur().text)) Expected("a type");
    std::string_view type = Cur().text;
    ++i_;
    if (Cur().Is('[')) {
      ++i_;
      if (Cur().kind == Token::kNumber) ++i_;
      Take(']');
    }
    while (true) {
      if (Cur().kind != Token::kName) Expected("a name");
      // Declared before its initial value is read, so a call in that value already knows the
      // name's type. An array is entered under its element type.
      Declare(type, Cur());
      ++i_;
      if (Cur().Is('=')) {
        ++i_;
        Expression();
      }
      if (!Cur().Is(',')) break;
      ++i_;
    }
    Take(';');
  }

  bool AtOperator() const {
    return Cur().kind == Token::kPunct && Cur().text.size() == 1 &&
           kOperatorChars.find(Cur().text[0]) != std::string_view::npos;
  }

  // operand {operator operand}: an operator is a run of operator characters.
  void Expression() {
    Operand();
    // There is no precedence and no pairing: "a ? b : c" is three operands with operators between.
    // In "a && !b" the run takes "&", "&" and "!", and Operand starts at b.
    while (AtOperator()) {
      while (AtOperator()) ++i_;
      Operand();
    }
  }

  // {prefix} primary {"(" arguments ")" | "[" expression "]" | "." name}
  void Operand() {
    while (Cur().kind == Token::kPunct && Cur().text.size() == 1 &&
           kPrefixChars.find(Cur().text[0]) != std::string_view::npos) {
      ++i_;
    }
    const Token& t = Cur();
    if (t.kind == Token::kNumber || t.kind == Token::kString || t.kind == Token::kChar) {
      ++i_;
    } else if (t.kind == Token::kName) {
      ++i_;
      // After "new" the class name is taken too, but t is still "new", so constructor arguments
      // are read without being matched to a prototype.
      if (t.IsName("new") && Cur().kind == Token::kName) ++i_;
      if (Cur().Is('(')) Call(t);
    } else if (t.Is('(')) {
      ++i_;
      // A single type word closed at once is a cast; anything else in parentheses is an
      // expression. The inner Operand reads the suffixes as well, as in "(int) a[1]", hence the
      // return.
      if (Cur().kind == Token::kName && IsTypeWord(Cur().text) && Next().Is(')')) {
        i_ += 2;  // a cast
        Operand();
        return;
      }
      Expression();
      Take(')');
    } else {
      Expected("an operand");
    }
    while (true) {
      if (Cur().Is('[')) {
        ++i_;
        Expression();
        Take(']');
      } else if (Cur().Is('.')) {
        ++i_;
        if (Cur().kind != Token::kName) Expected("a field name");
        ++i_;
        // The token just taken is the member's name, so a call through "." is checked by that name
        // like a plain call.
        if (Cur().Is('(')) Call(*t_[i_ - 1]);
      } else {
        return;
      }
    }
  }

  // "(" [expression {"," expression}] ")"; a nonterminal's arguments are
  // checked against its parameters' kinds.
  void Call(const Token& name) {
    ++i_;
    std::vector<std::pair<size_t, size_t>> arguments;  // token ranges
    // The empty list needs its own branch because Expression insists on an operand.
    if (Cur().Is(')')) {
      ++i_;
    } else {
      while (true) {
        size_t from = i_;
        Expression();
        arguments.emplace_back(from, i_);
        if (Cur().Is(')')) {
          ++i_;
          break;
        }
        if (!Cur().Is(',')) Expected("\",\" or \")\" in the arguments of " + Quoted(name.text));
        ++i_;
      }
    }
    if (!name.text.starts_with("nt")) return;
    auto formal = formals_.find(name.text.substr(2));
    // Unknown functions and differing argument counts raise no fault here; the equal sizes also
    // keep both indexes below in range.
    if (formal == formals_.end() || formal->second->size() != arguments.size()) return;
    for (size_t k = 0; k < arguments.size(); ++k) Kind(name, (*formal->second)[k], arguments[k]);
  }

  // A holder parameter takes a holder's name or null, a plain one a value.
  void Kind(const Token& callee, const Param& p, std::pair<size_t, size_t> argument) {
    const Token& first = *t_[argument.first];
    // Expression takes at least one token, so the range is never empty. Only a lone name can be
    // looked up; "a.b" or "a + 1" counts as a value.
    bool one_name = argument.second == argument.first + 1 && first.kind == Token::kName;
    auto declared = one_name ? types_.find(first.text) : types_.end();
    bool holder = declared != types_.end() && IsHolderType(declared->second);
    std::string where = " for " + std::string(p.type) + " " + std::string(p.name) + " of " + std::string(callee.text);
    if (IsHolderType(p.type)) {
      // For a "_tree_" parameter, null and names not declared so far pass, while a name declared
      // "tree" or a longer expression is refused.
      bool known_plain = declared != types_.end() && !holder;
      if (!one_name || known_plain) Fail(first, rule::kArguments, "no holder" + where);
    } else if (holder || (one_name && first.IsName("null"))) {
      Fail(first, rule::kArguments, "a holder or null" + where + ", which takes a value");
    }
  }

  std::vector<const Token*> t_;
  size_t i_ = 0;
  Token end_;
  const Formals& formals_;
  std::vector<Fault>& faults_;
  // Name to type as spelled, for parameters and locals declared up to the cursor.
  std::map<std::string_view, std::string_view, std::less<>> types_;
};

}  // namespace

void ReadStatements(const std::vector<Token>& tokens, size_t open, size_t close, const std::vector<Param>& params,
                    const Formals& formals, std::vector<Fault>& faults) {
  StatementReader reader(tokens, open, close, formals, faults);
  // Parameters go in first, so a local that reuses one's name is reported. The made-up token
  // carries the line of the "{", where a repeated parameter is then reported.
  for (const Param& p : params) reader.Declare(p.type, Token{Token::kName, p.name, tokens[open].line, 0, 0});
  reader.Run();
}

}  // namespace mox::v2check
