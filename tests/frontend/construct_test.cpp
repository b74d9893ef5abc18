// One small whole grammar per construct of the language, each read without
// error; the tree it leaves (the rule's definition, the declarations, the
// scanner's moves or the scanner information, as the generators receive
// them) is kept for every construct in one golden text.
#include <string>

#include "generator_recorder.h"
#include "goal_harness.h"
#include "tests/kit/golden_text.h"

namespace mox::testing {
namespace {

// Which tree a construct shows.
enum Shown { kRule, kTransformer, kDeclarations, kMoves, kScanInfo };

// The tree in the tree notation that starts at `at`: up to the end of its
// bracketed and parenthesized parts, strings skipped.
std::string TreeAt(const std::string& text, size_t at) {
  // ShownTree passes the result of its search for a rule's label straight in, and that is npos
  // when the label is missing. The marker then stands in the golden text under the construct that
  // lost its tree. Without this test the final substr would throw std::out_of_range for such a
  // start.
  if (at == std::string::npos) return "(not found)";
  // Round and square brackets share one counter, so the notation must be well nested. For
  // `nt["r"](ab, -), x` the `[` gives 1 and `]` gives 0, but a `(` follows, so the scan goes on.
  // That `(` gives 1 again, the comma inside is passed over at depth 1, and the `)` brings 0 with
  // no bracket behind it. The result is `nt["r"](ab, -)`.
  int32_t depth = 0;
  // Declared outside the loop because the last return needs the place where the scan stopped.
  size_t i = at;
  for (; i < text.size(); ++i) {
    char c = text[i];
    // A quoted string may itself hold brackets or commas, which must neither change the depth nor
    // end the tree, so the scan jumps from the opening quote to the next one.
    if (c == '"') {
      // This leaves i on the closing quote; the loop's own step then moves past it, so the same
      // quote isn't taken for the start of another string.
      i = text.find('"', i + 1);
      // With no closing quote there is no end to find, and the whole remainder is returned.
      // Leaving i at npos would also let the loop's step wrap it round to 0.
      if (i == std::string::npos) return text.substr(at);
    } else if (c == '(' || c == '[') {
      ++depth;
    } else if (c == ')' || c == ']') {
      // A close met at depth 0 belongs to a tree around the one asked for, so it ends the scan and
      // stays out of the result. Started at `tf` in `(x, tf)`, the function gives `tf`.
      if (depth == 0) break;
      // A node can have a bracketed part directly followed by a parenthesized one, so a return to
      // depth 0 isn't the end while another opening bracket touches the close. The length is
      // tested first because the close may be the last character of the text.
      bool more = i + 1 < text.size() && (text[i + 1] == '(' || text[i + 1] == '[');
      // The decrement stands left of the && so that it takes place for each close, also when
      // another part follows. The + 1 keeps the closing bracket in the result.
      if (--depth == 0 && !more) return text.substr(at, i + 1 - at);
    } else if (c == ',' && depth == 0) {
      // At depth 0 a comma separates this tree from its next sibling; deeper commas separate its
      // own children and are passed over.
      break;
    }
  }
  // Reached after a break or when the text runs out, which is how a leaf without brackets ends.
  // The character at i isn't part of the tree, so the length has no + 1 here.
  return text.substr(at, i - at);
}

// Looks through the recorded calls in order and gives a copy of one argument, counted from 0, of
// the first call that fits. When a generator is called more than once under one name, later calls
// are not seen.
std::string Arg(const char* call, size_t index) {
  for (const GeneratorCall& c : GeneratorRecorder::calls) {
    // A call of the right name with too few arguments is passed over rather than ending the
    // search, so the index is in range whenever it is used.
    if (c.name == call && index < c.args.size()) return c.args[index];
  }
  // A generator that was not called gives an empty text. TreeAt's searches in it then find
  // nothing, while a construct shown by a whole argument gets an empty entry in the golden text.
  return "";
}

// Picks the part of the recorded calls that a construct is about, either one tree cut out by
// TreeAt or a whole argument. It reads only what the recorder holds, so it must be called after
// the construct's grammar has been run.
std::string ShownTree(Shown shown) {
  // The symbol table is fetched before the switch because three of the five cases cut their tree
  // out of it.
  std::string table = Arg("ntcheckntcalls", 0);
  switch (shown) {
    case kRule:
      // The rule is found by its name, so each construct marked kRule must define a rule called r.
      // The quotes and the bracket belong to the search text and keep it from matching a longer
      // name such as `nt["rx"]`. The first occurrence in the table is the one shown.
      return TreeAt(table, table.find("nt[\"r\"]"));
    case kTransformer:
      // Works as for r: constructs marked kTransformer must define a transformer called t.
      return TreeAt(table, table.find("nt[\"t\"]"));
    case kDeclarations:
      // The declarations are an argument of their own and are kept whole, so no label has to be
      // found in them.
      return Arg("ntdolibrary", 0);
    case kMoves:
      // The moves come from the same call as the symbol table, two arguments further on, and are
      // also kept whole.
      return Arg("ntcheckntcalls", 2);
    case kScanInfo:
      // The search text is five characters long, so adding 5 starts the cut just behind its
      // opening bracket. TreeAt therefore begins at depth 0 with the tree inside, and the label
      // itself doesn't appear in the golden text.
      return TreeAt(table, table.find("@9:0[") + 5);
  }
  // Each enumerator returns above; this serves a value outside the enumeration and gives the
  // function a result on every path.
  return "";
}

// Each row is compiled by itself, so a name declared in one grammar is unknown in the next and a
// row must bring its own types, functions and rules. Many rows therefore repeat the same head. The
// rule G is left empty throughout, which keeps the construct in a rule, token or declaration of
// its own.
TEST_F(GoalTest, EveryConstructIsReadWithItsTree) {
  struct Construct {
    // Heads the construct's section in the golden text and names it in a failure message, so
    // changing a name changes the golden text too.
    const char* name;
    // Must end with a line break, because the golden text puts its `=> ` directly behind it.
    const char* text;
    // Must suit the grammar: kRule needs a rule r, kTransformer a transformer t, and the two
    // scanner trees a scanner section.
    Shown shown;
  } constructs[] = {
      {"a comment across lines",
       "mox G: { a comment\nover two lines }\nparser\nG -> ;\nr -> { inside a rule } ;\nend G.\n",
       kRule},
      {"a comment closed by a second opening brace",
       "mox G:\nparser\nG -> ;\nr -> { one { 'a' ;\nend G.\n",
       kRule},
      {"literal tokens in single and double quotes",
       "mox G:\nparser\nG -> ;\nr -> 'a' \"b\" ;\nend G.\n",
       kRule},
      {"the empty literal",
       "mox G:\nparser\nG -> ;\nr -> '' ;\nend G.\n",
       kRule},
      {"a number and a name",
       "mox G:\nparser\nG -> ;\nr -> [ x = 42 ] ;\nend G.\n",
       kRule},
      {"a type without node names",
       "mox G:\ntype T;\nparser\nG -> ;\nend G.\n",
       kDeclarations},
      {"types with node names, in a list",
       "mox G:\ntype T (a, b), U (c);\nparser\nG -> ;\nend G.\n",
       kDeclarations},
      {"globals of every type name",
       "mox G:\ntype T;\nglobal a : int; b : bool; c : tree; d : set; e : table; f : str; g : T;\nparser\nG -> ;\n"
       "end G.\n",
       kDeclarations},
      {"globals with a value",
       "mox G:\nglobal a = 7; b = <>; c = false; d = true;\nparser\nG -> ;\nend G.\n",
       kDeclarations},
      {"functions with and without a number",
       "mox G:\nfunct f !int !int ^int 10; g ^str; h;\nparser\nG -> ;\nend G.\n",
       kDeclarations},
      {"equivalence lines",
       "mox G:\nscanner\nequivalent 2 'aA' 'bB' ;\nequivalent 1 ;\nA -> 'a' ;\nparser\nG -> ;\nend G.\n",
       kScanInfo},
      {"an ignore clause of two expressions",
       "mox G:\nscanner\nignore -> ' ' -> '#' ( 'a'..'z' ) * ;\nA -> 'a' ;\nparser\nG -> ;\nend G.\n",
       kMoves},
      {"a character",
       "mox G:\nscanner\nA -> 'a' ;\nparser\nG -> ;\nend G.\n",
       kMoves},
      {"a range",
       "mox G:\nscanner\nA -> 'a'..'c' ;\nparser\nG -> ;\nend G.\n",
       kMoves},
      {"a sequence",
       "mox G:\nscanner\nA -> 'a' 'b' ;\nparser\nG -> ;\nend G.\n",
       kMoves},
      {"alternatives",
       "mox G:\nscanner\nA -> 'a' | 'b' ;\nparser\nG -> ;\nend G.\n",
       kMoves},
      {"an empty expression",
       "mox G:\nscanner\nA -> ;\nparser\nG -> ;\nend G.\n",
       kMoves},
      {"a group without a suffix",
       "mox G:\nscanner\nA -> ( 'a' ) ;\nparser\nG -> ;\nend G.\n",
       kMoves},
      {"a group with *",
       "mox G:\nscanner\nA -> ( 'a' ) * ;\nparser\nG -> ;\nend G.\n",
       kMoves},
      {"a group with +",
       "mox G:\nscanner\nA -> ( 'a' ) + ;\nparser\nG -> ;\nend G.\n",
       kMoves},
      {"a group with ?",
       "mox G:\nscanner\nA -> ( 'a' ) ? ;\nparser\nG -> ;\nend G.\n",
       kMoves},
      {"a rule of two expressions",
       "mox G:\nscanner\nA -> 'a' -> 'b' ;\nparser\nG -> ;\nend G.\n",
       kMoves},
      {"a reserved-word clause",
       "mox G:\nscanner\nA 2 'if' 'do' -> ( 'a'..'z' ) + ;\nparser\nG -> ;\nend G.\n",
       kScanInfo},
      {"an action block with an assignment and a call",
       "mox G:\nfunct h !int;\nscanner\nA ^v : int -> 'a' [ v = 1 ; h ! v ] ;\nparser\nG -> ;\nend G.\n",
       kMoves},
      {"an update in a loop",
       "mox G:\nscanner\nA ^v : int -> [ n = 0 ] ( 'a' [ n @= n + 1 ] ) * [ v = n ] ;\nparser\nG -> ;\nend G.\n",
       kMoves},
      {"a token with a receiver",
       "mox G:\nscanner\nA ^v : int -> 'a' [ v = 1 ] ;\nparser\nG -> ;\nr -> A ^ x ;\nend G.\n",
       kRule},
      {"a call of a rule defined later, with arguments and receivers",
       "mox G:\nparser\nG -> ;\nr -> q ! 1 ^ x ;\nq !a : int ^b : int -> [ b = a ] ;\nend G.\n",
       kRule},
      {"a call of a rule defined before",
       "mox G:\nparser\nG -> ;\nq !a : int ^b : int -> [ b = a ] ;\nr -> q ! 1 ^ x ;\nend G.\n",
       kRule},
      {"a transformer call on a tree",
       "mox G:\nparser\nG -> ;\nr !x : tree -> x : t ;\nend G.\n",
       kRule},
      {"an action block",
       "mox G:\nparser\nG -> ;\nr -> [ x = 1 ; y = 2 ] ;\nend G.\n",
       kRule},
      {"a group",
       "mox G:\nparser\nG -> ;\nr -> ( 'a' 'b' ) ;\nend G.\n",
       kRule},
      {"iterations *, + and ?",
       "mox G:\nparser\nG -> ;\nr -> 'a' * 'b' + 'c' ? ;\nend G.\n",
       kRule},
      {"a loop with a separator",
       "mox G:\nparser\nG -> ;\nr -> 'a' $ ',' ;\nend G.\n",
       kRule},
      {"alternatives and an empty one",
       "mox G:\nparser\nG -> ;\nr -> 'a' | 'b' | ;\nend G.\n",
       kRule},
      {"several parts",
       "mox G:\nparser\nG -> ;\nr -> 'a' -> 'b' ;\nend G.\n",
       kRule},
      {"inherited and synthesized attributes",
       "mox G:\nparser\nG -> ;\nr !a : int !b : tree ^c : bool ^d : set -> [ c = true ; d = empty ] ;\nend G.\n",
       kRule},
      {"a transformer alternative of a pattern",
       "mox G:\ntype E (n, p);\nparser\nG -> ;\ntransformer\nt -> < n > ;\nend G.\n",
       kTransformer},
      {"a transformer group of alternatives",
       "mox G:\ntype E (n, p);\nparser\nG -> ;\ntransformer\nt -> ( < n > | < p > ) ;\nend G.\n",
       kTransformer},
      {"a pattern followed by actions",
       "mox G:\ntype E (n, p);\nparser\nG -> ;\ntransformer\nt -> < n > [ x = 1 ] [ y = 2 ] ;\nend G.\n",
       kTransformer},
      {"action groups without a suffix and with *, + and ?",
       "mox G:\ntype E (n, p);\nparser\nG -> ;\ntransformer\n"
       "t -> < n > ( [ x = 1 ] ) ( [ true ] ) * ( [ true ] ) + ( [ true ] ) ? ;\nend G.\n",
       kTransformer},
      {"an action group of alternatives",
       "mox G:\ntype E (n, p);\nparser\nG -> ;\ntransformer\nt -> < n > ( [ x = 1 ] | [ x = 2 ] | ) ;\nend G.\n",
       kTransformer},
      {"a replacement",
       "mox G:\ntype E (n, p);\nparser\nG -> ;\ntransformer\nt -> < n x > => x ;\nend G.\n",
       kTransformer},
      {"a replacement followed by a call",
       "mox G:\ntype E (n, p);\nparser\nG -> ;\ntransformer\nt -> < n x > => x x : t ;\nend G.\n",
       kTransformer},
      {"several parts with replacements",
       "mox G:\ntype E (n, p);\nparser\nG -> ;\ntransformer\nt -> < n x > => x -> < p > => < n > ;\nend G.\n",
       kTransformer},
      {"a call action with receivers",
       "mox G:\ntype E (n, p);\nfunct f !int ^int; h !int; s ^set;\nparser\nG -> ;\n"
       "r !i : int !b : bool !t : tree ^o : int -> [ f ! i ^ x ] ;\nend G.\n",
       kRule},
      {"a call action of a function without attributes",
       "mox G:\ntype E (n, p);\nfunct f !int ^int; h !int; s ^set;\nparser\nG -> ;\n"
       "r !i : int !b : bool !t : tree ^o : int -> [ h ! 1 ] ;\nend G.\n",
       kRule},
      {"an assignment",
       "mox G:\ntype E (n, p);\nfunct f !int ^int; h !int; s ^set;\nparser\nG -> ;\n"
       "r !i : int !b : bool !t : tree ^o : int -> [ o = 1 ] ;\nend G.\n",
       kRule},
      {"an update",
       "mox G:\nparser\nG -> ;\nr -> [ x = 1 ] ( [ x @= x + 1 ] ) * ;\nend G.\n",
       kRule},
      {"a match",
       "mox G:\ntype E (n, p);\nfunct f !int ^int; h !int; s ^set;\nparser\nG -> ;\n"
       "r !i : int !b : bool !t : tree ^o : int -> [ t : < n .. > ] ;\nend G.\n",
       kRule},
      {"an assertion",
       "mox G:\ntype E (n, p);\nfunct f !int ^int; h !int; s ^set;\nparser\nG -> ;\n"
       "r !i : int !b : bool !t : tree ^o : int -> [ i = 1 ] ;\nend G.\n",
       kRule},
      {"texts in both quotes",
       "mox G:\ntype E (n, p);\nfunct f !int ^int; h !int; s ^set;\nparser\nG -> ;\n"
       "r !i : int !b : bool !t : tree ^o : int -> [ 'single' ; \"double\" ] ;\nend G.\n",
       kRule},
      {"an error clause with a text, a call and assignments",
       "mox G:\ntype E (n, p);\nfunct f !int ^int; h !int; s ^set;\nparser\nG -> ;\n"
       "r !i : int !b : bool !t : tree ^o : int -> [ o = 1 ; // 'not a number' ; h ! i ; z = 2 ; o @= 3 // ] ;\n"
       "end G.\n",
       kRule},
      {"a receiver into a new name",
       "mox G:\ntype E (n, p);\nfunct f !int ^int; h !int; s ^set;\nparser\nG -> ;\n"
       "r !i : int !b : bool !t : tree ^o : int -> [ f ! 1 ^ x ] ;\nend G.\n",
       kRule},
      {"a receiver into a defined name",
       "mox G:\ntype E (n, p);\nfunct f !int ^int; h !int; s ^set;\nparser\nG -> ;\n"
       "r !i : int !b : bool !t : tree ^o : int -> [ f ! 1 ^ i ] ;\nend G.\n",
       kRule},
      {"a receiver with an update",
       "mox G:\nfunct f !int ^int; h !int; s ^set;\nparser\nG -> ;\nr -> [ x = 1 ] ( [ f ! 1 ^ x @ ] ) * ;\nend G.\n",
       kRule},
      {"a receiver named with a pattern",
       "mox G:\ntype E (n, p);\nfunct f !int ^int; h !int; s ^set;\nparser\nG -> ;\n"
       "r !i : int !b : bool !t : tree ^o : int -> [ f ! 1 ^ x : .. ] ;\nend G.\n",
       kRule},
      {"a receiver of a pattern alone",
       "mox G:\ntype E (n);\nparser\nG -> ;\nq ^a : tree -> [ a = <> ] ;\nr -> q ^ < n > ;\nend G.\n",
       kRule},
      {"a receiver of the empty set",
       "mox G:\ntype E (n, p);\nfunct f !int ^int; h !int; s ^set;\nparser\nG -> ;\n"
       "r !i : int !b : bool !t : tree ^o : int -> [ s ^ empty ] ;\nend G.\n",
       kRule},
      {"a pattern of a name",
       "mox G:\ntype E (n, p);\nparser\nG -> ;\ntransformer\nt -> x ;\nend G.\n",
       kTransformer},
      {"the empty pattern",
       "mox G:\ntype E (n, p);\nparser\nG -> ;\ntransformer\nt -> <> ;\nend G.\n",
       kTransformer},
      {"a node pattern with children",
       "mox G:\ntype E (n, p);\nparser\nG -> ;\ntransformer\nt -> < n x < p > > ;\nend G.\n",
       kTransformer},
      {"a node pattern with a decoration",
       "mox G:\ntype E (n, p);\nparser\nG -> ;\ntransformer\nt -> < n > % d ;\nend G.\n",
       kTransformer},
      {"anything",
       "mox G:\ntype E (n, p);\nparser\nG -> ;\ntransformer\nt -> .. ;\nend G.\n",
       kTransformer},
      {"a named pattern",
       "mox G:\ntype E (n, p);\nparser\nG -> ;\ntransformer\nt -> x : < n > ;\nend G.\n",
       kTransformer},
      {"disjunction",
       "mox G:\ntype E (n, p);\nfunct f !int ^int; h !int; s ^set;\nparser\nG -> ;\n"
       "r !i : int !b : bool !t : tree ^o : int -> [ y = b ` b ] ;\nend G.\n",
       kRule},
      {"conjunction",
       "mox G:\ntype E (n, p);\nfunct f !int ^int; h !int; s ^set;\nparser\nG -> ;\n"
       "r !i : int !b : bool !t : tree ^o : int -> [ y = b & b ] ;\nend G.\n",
       kRule},
      {"negation",
       "mox G:\ntype E (n, p);\nfunct f !int ^int; h !int; s ^set;\nparser\nG -> ;\n"
       "r !i : int !b : bool !t : tree ^o : int -> [ y = ~ b ] ;\nend G.\n",
       kRule},
      {"comparisons",
       "mox G:\ntype E (n, p);\nfunct f !int ^int; h !int; s ^set;\nparser\nG -> ;\n"
       "r !i : int !b : bool !t : tree ^o : int -> [ y = i = 1 & i < 2 & i > 0 & i # 3 ] ;\nend G.\n",
       kRule},
      {"sums and a sign",
       "mox G:\ntype E (n, p);\nfunct f !int ^int; h !int; s ^set;\nparser\nG -> ;\n"
       "r !i : int !b : bool !t : tree ^o : int -> [ y = - i + 1 - 2 ] ;\nend G.\n",
       kRule},
      {"a leading plus",
       "mox G:\ntype E (n, p);\nfunct f !int ^int; h !int; s ^set;\nparser\nG -> ;\n"
       "r !i : int !b : bool !t : tree ^o : int -> [ y = + i ] ;\nend G.\n",
       kRule},
      {"products, quotients and remainders",
       "mox G:\ntype E (n, p);\nfunct f !int ^int; h !int; s ^set;\nparser\nG -> ;\n"
       "r !i : int !b : bool !t : tree ^o : int -> [ y = i * 2 / 3 \\ 4 ] ;\nend G.\n",
       kRule},
      {"a named tree",
       "mox G:\ntype E (n, p);\nfunct f !int ^int; h !int; s ^set;\nparser\nG -> ;\n"
       "r !i : int !b : bool !t : tree ^o : int -> [ x = y : < n > ] ;\nend G.\n",
       kRule},
      {"a reference",
       "mox G:\ntype E (n, p);\nfunct f !int ^int; h !int; s ^set;\nparser\nG -> ;\n"
       "r !i : int !b : bool !t : tree ^o : int -> [ y = t ] ;\nend G.\n",
       kRule},
      {"the null tree",
       "mox G:\ntype E (n, p);\nfunct f !int ^int; h !int; s ^set;\nparser\nG -> ;\n"
       "r !i : int !b : bool !t : tree ^o : int -> [ y = <> ] ;\nend G.\n",
       kRule},
      {"constructors with and without a decoration",
       "mox G:\ntype E (n, p);\nfunct f !int ^int; h !int; s ^set;\nparser\nG -> ;\n"
       "r !i : int !b : bool !t : tree ^o : int -> [ y = < p < n > t > % i ] ;\nend G.\n",
       kRule},
      {"the keyword constants",
       "mox G:\ntype E (n, p);\nfunct f !int ^int; h !int; s ^set;\nparser\nG -> ;\n"
       "r !i : int !b : bool !t : tree ^o : int -> [ a = false ; c = true ; d = empty ; e = vacant ; g = nome ] ;\n"
       "end G.\n",
       kRule},
      {"a number",
       "mox G:\ntype E (n, p);\nfunct f !int ^int; h !int; s ^set;\nparser\nG -> ;\n"
       "r !i : int !b : bool !t : tree ^o : int -> [ y = 7 ] ;\nend G.\n",
       kRule},
      {"a name updated in a loop",
       "mox G:\nfunct f !int ^int; h !int; s ^set;\nparser\nG -> ;\n"
       "r -> [ x = 1 ] ( [ f ! x ^ x @ ; y = x @ ] ) * ;\nend G.\n",
       kRule},
      {"parentheses",
       "mox G:\ntype E (n, p);\nfunct f !int ^int; h !int; s ^set;\nparser\nG -> ;\n"
       "r !i : int !b : bool !t : tree ^o : int -> [ y = ( i + 1 ) * 2 ] ;\nend G.\n",
       kRule},
  };
  std::string golden;
  // The sections follow the order of the rows, so moving a row changes the golden text even when
  // no tree changes.
  for (const Construct& c : constructs) {
    // Made anew for each construct and before the run, and alive until its tree has been read. Arg
    // takes the first call that fits, so calls left from an earlier construct would be found in
    // place of this one's.
    GeneratorRecorder recorder;
    KitRun run = RunGoal(c.text);
    // An expectation rather than an assertion, so a construct that fails is reported by name and
    // the others are still read and compared.
    EXPECT_TRUE(run.returned && run.result) << c.name << ": " << run.abort_message;
    // The grammar stands beside its tree, so a difference can be judged from the golden text
    // alone. The section is added even after a failed run, which keeps the following sections in
    // place.
    golden += std::string("== ") + c.name + "\n" + c.text + "=> " + ShownTree(c.shown) + "\n\n";
  }
  // Compared once, after the loop, since all constructs share one golden text.
  EXPECT_TRUE(MatchesGoldenText(golden, "constructs.txt"));
}

}  // namespace
}  // namespace mox::testing
