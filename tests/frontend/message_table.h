// Every message of the front end and the semantic checks, its text written
// once, each with whole grammar files that reach it: the table the in-process
// goal tests and the runs of moxc share.
#pragma once

#include <string>
#include <vector>

namespace mox::testing {

// A grammar whose goal G is read first, then the rules.
inline std::string Par(const std::string& rules, const std::string& declarations = "") {
  // The rules are pasted in unchecked, so a rule may break off on purpose: Par("r -> [ true")
  // gives "parser", "G -> ;", "r -> [ true", "end G.", and what follows the open action is the
  // closing line. Declarations must bring their own line end, as in "funct f ^int;\n", because
  // "parser" follows them directly. The goal rule is already there, so passing "G -> ;" as the
  // rules defines G a second time, which is how the row for "name G already defined" is reached.
  return "mox G:\n" + declarations + "parser\nG -> ;\n" + rules + "\nend G.\n";
}
// Here the rules under test come before the goal rule, the reverse of Par, so a fault in a scanner
// rule is met while G is still undefined.
inline std::string Scan(const std::string& rules, const std::string& declarations = "") {
  // The line end after the rules keeps an unfinished rule apart from the next section word:
  // Scan("A -> 'a' )") is followed by "parser" on its own line, where the ';' was expected.
  return "mox G:\n" + declarations + "scanner\n" + rules + "\nparser\nG -> ;\nend G.\n";
}
// The default declaration gives the patterns one usable node name, n, and one type name, E. That
// is why "< n >" is accepted as a node while "< E >" ends in "invalid node name". Declarations
// passed by a caller replace this default instead of adding to it, so they have to declare n again
// if the rules use it.
inline std::string Tra(const std::string& rules, const std::string& declarations = "type E (n);\n") {
  // The parser section with the empty goal rule stands first, so the transformer rules are reached
  // with G already defined. A pattern cut short, as in Tra("t -> < n ;"), then fails on its own
  // ';' and not on something earlier.
  return "mox G:\n" + declarations + "parser\nG -> ;\ntransformer\n" + rules + "\nend G.\n";
}
// Sections between the header and the closing line, without a goal rule.
inline std::string Decl(const std::string& sections) { return "mox G:\n" + sections + "\nend G.\n"; }
// An expression assigned, and an assertion, in a rule with attributes of
// four types.
inline constexpr const char* kAttributes = "r !x : int !b : bool !s : tree ^u : tree -> ";
// The expression is the right side of an assignment to y, a name that is not among the attributes,
// so the assignment itself clashes with nothing. The operands come from the attributes: x is an
// int, b a bool, s and u are trees. An operator without its right operand meets the closing
// bracket: Ex("x +") gives "[ y = x + ] ;", which ends in "integer expression value expected
// here".
inline std::string Ex(const std::string& expression) {
  // The conversion to std::string is needed because kAttributes and the literal after it are both
  // plain pointers, which + can't join. The declaration adds a type name T and a value N to the
  // attributes: Ex("T") puts a type name where a value belongs, and "< N 3 >" has a valid node
  // name, so it fails on its subtree.
  return Par(std::string(kAttributes) + "[ y = " + expression + " ] ;", "type T (N);\n");
}
// Nothing is put before the text, so it is read as an action of its own. Ax("x + 1") gives "[ x +
// 1 ] ;", an integer where an assertion must be boolean; the same text through Ex would be an
// ordinary assigned value.
inline std::string Ax(const std::string& assertion) {
  // The declarations are the same as in Ex, so an expression can be moved between the two helpers
  // without changing its names.
  return Par(std::string(kAttributes) + "[ " + assertion + " ] ;", "type T (N);\n");
}

// A message and the grammars whose compile it ends.
struct MessageRow {
  // Compared whole with the abort's text, and with the last output line too, so a leading blank
  // counts, as in " error message specification expected, ending with ]". A name inside the
  // message must be the one its grammars use.
  const char* message;
  // Each grammar is compiled alone and must stop with the same text, so the list can hold
  // different ways to one message: for "value already defined", a clash with another value, a
  // type, a global and a function. An empty list would leave the row untested without any failure.
  std::vector<std::string> grammars;
};

// A compile ends at its first message, so a grammar must be correct up to the fault it is meant to
// show. Messages that carry a name need a row for each name: "type name x already defined" and
// "type name g already defined" are separate rows. Some faults sit at limits: equivalence classes
// 0 and 16 are refused while 3 gets past the number check, a pattern fails with 8 subtrees or 8
// nested nodes, and a constructor with 9 subtrees.
inline const std::vector<MessageRow>& FrontEndMessages() {
  // Built on the first call and kept until the program ends. As a static inside an inline function
  // there is one table for all the sources that include this header, and it doesn't depend on the
  // order in which their globals are set up. The braces fill MessageRow by position, the message
  // first and then its grammars.
  static const std::vector<MessageRow> rows = {
      // Goal.
      {"Invalid equivalence class number",
       {"mox G:\nscanner\nequivalent 0 ;\nA -> 'a' ;\nparser\nG -> A ;\nend G.\n",
        "mox G:\nscanner\nequivalent 16 'a' ;\nA -> 'a' ;\nparser\nG -> A ;\nend G.\n",
        "mox G:\nscanner equivalent 0 ;\n",
        "mox G:\nscanner equivalent 16 ;\n",
        "mox G:\nscanner equivalent ;\n"}},
      {"Equivalent character strings expected",
       {"mox G:\nscanner\nequivalent 3 'aA' 'bB'\nA -> 'a' ;\nparser\nG -> A ;\nend G.\n",
        Decl("scanner equivalent 3 \"aA\" \"bB\"")}},
      {"looking for ';' after whitespace rule",
       {"mox G:\nscanner\nignore -> ' '\nA -> 'a' ;\nparser\nG -> A ;\nend G.\n",
        Decl("scanner ignore -> ' ' A -> 'a' ;")}},
      {"There is no goal symbol",
       {Decl("type T;"),
        "mox G:\nend G.\n",
        "mox G:\nfoo end G.\n"}},
      {"expected identifier or end", {"mox G:\nparser\nG -> ;\nend H.\n"}},
      {"Goal name mismatch", {Decl("parser\nr -> ;\nG -> r ;")}},
      // Declarations.
      {"type name T already defined",
       {"mox G:\ntype T, T;\nparser\nG -> ;\nend G.\n",
        Decl("type T; type T;")}},
      {"value already defined",
       {"mox G:\ntype T (x, x);\nparser\nG -> ;\nend G.\n",
        Decl("type T (x, x);"),
        Decl("type T (T);"),
        Decl("global v = 1; type T (v);"),
        Decl("funct v; type T (v);")}},
      {"ill-formed type name syntax, looking for ')'",
       {"mox G:\ntype T (a b);\nparser\nG -> ;\nend G.\n",
        Decl("type T (a b);")}},
      {"looking for ';' after type name",
       {"mox G:\ntype T\nparser\nG -> ;\nend G.\n",
        Decl("type T"),
        Decl("type T (a)"),
        Decl("type T U;")}},
      {"global name T already defined",
       {"mox G:\ntype T;\nglobal T : int;\nparser\nG -> ;\nend G.\n",
        Decl("type T; global T : int;")}},
      {"type or value expected",
       {"mox G:\nglobal g ;\nparser\nG -> ;\nend G.\n",
        Decl("global g ;"),
        Decl("global g int;")}},
      {"looking for ';' after global name",
       {"mox G:\nglobal g = 1\nparser\nG -> ;\nend G.\n",
        Decl("global g = 1"),
        Decl("global g : int"),
        Decl("global g = 1 h = 2;")}},
      {"function name x already defined",
       {"mox G:\ntype T (x);\nfunct x;\nparser\nG -> ;\nend G.\n",
        Decl("type T (x); funct x;")}},
      {"not a valid function number",
       {"mox G:\nfunct f !tree ^int 11;\nparser\nG -> ;\nend G.\n",
        Decl("funct f !tree ^int 11;"),
        Decl("funct f !int !int ^int 4;"),
        Decl("type T; funct h !T ^int 31;"),
        Decl("funct f 0;"),
        Decl("funct f 100;")}},
      {"looking for ';' after function specification",
       {"mox G:\nfunct f ^int !int 98;\nparser\nG -> ;\nend G.\n",
        Decl("funct f ^int !int 98;"),
        Decl("funct f 88 g;")}},
      {"invalid or undefined type",
       {"mox G:\nglobal g : T;\nparser\nG -> ;\nend G.\n",
        Decl("global g : T;"),
        Decl("global g : U;"),
        Decl("type T (n); global g : n;"),
        Decl("funct f !U;")}},
      {"type name x already defined", {Decl("type T (x); type x;")}},
      {"type name g already defined", {Decl("global g : int; type g;")}},
      {"type name f already defined", {Decl("funct f; type f;")}},
      {"global name x already defined", {Decl("type T (x); global x = 1;")}},
      {"global name g already defined", {Decl("global g : int; g : bool;")}},
      {"global name f already defined", {Decl("funct f; global f = 1;")}},
      {"function name f already defined",
       {Decl("global f = 1; funct f;"),
        Decl("funct f; f;")}},
      {"function name T already defined", {Decl("type T; funct T;")}},
      // Scanner.
      {"ill-formed scanner syntax, looking for ')'",
       {Scan("A -> ('a' ;"),
        Decl("scanner A -> ('a' ;")}},
      {"ordered quoted char range end expected here",
       {Scan("A -> 'a'..'bc' ;"),
        Decl("scanner A -> 'a'..'bc' ;")}},
      {"looking for semantic action code or ]",
       {Scan("A -> [ x = 1 ) ;"),
        Decl("scanner A -> [x = 1 ) ;")}},
      {"token name A already defined",
       {Scan("A -> 'a' ;\nA -> 'b' ;"),
        Decl("scanner A -> 'a' ; A -> 'b' ;")}},
      {"token name T already defined",
       {Scan("T -> 'a' ;", "type T;\n"),
        Decl("type T;\nscanner T -> 'a' ;")}},
      {"ill-formed scanner token syntax, looking for '->'",
       {Scan("A 'a' ;"),
        Decl("scanner A 'a' ;")}},
      {"looking for ';' after scanner rule",
       {Scan("A -> 'a' )"),
        Decl("scanner A -> 'a' )")}},
      {"undefined attribute v", {Scan("A ^v : int -> 'a' [ v = 1 ] -> 'b' ;")}},
      {"invalid scan iterator reference", {Scan("A -> [ A @= 1 ] ;")}},
      {"name v already defined", {Scan("A ^v : int -> [ v = 1 ; v = 2 ] ;")}},
      {"invalid semantic action", {Scan("A -> [ g = 1 ] ;", "global g : int;\n")}},
      // Environment and types.
      {"updated identifiers not in iterator", {Par("r -> [ k = 1 ] ( [ f ^ k @ ] ) ;", "funct f ^int;\n")}},
      {"oops, iterator redefs", {Par("r -> ( [ x = 1 ; f ^ x @ ] ) * ;", "funct f ^int;\n")}},
      {"integer type expected", {Ex("true + 1")}},
      {"boolean type expected", {Ex("1 ` true")}},
      {"undefined identifier: z", {Ex("z")}},
      {"invalid identifier in expression", {Ex("T")}},
      // Rule heads.
      {"name G already defined", {Par("G -> ;", "")}},
      {"new inherited attribute name expected here", {Par("r !a : int !a : int -> ;")}},
      {"invalid inherited attribute type", {Par("r !a ; -> ;")}},
      {"new synthesized attribute name expected here", {Par("r !a : int ^a : int -> ;")}},
      {"attribute type expected here", {Par("r ^a -> ;")}},
      // New variables and patterns.
      {"invalid iterator reference", {Tra("t -> y @ ;")}},
      {"attribute type mismatch",
       {Tra("t !a : int -> ( a @ ) * ;"),
        Tra("t !a : int -> a ;"),
        Tra("t -> .. [ x = 1 ] -> x ;"),
        Par("r -> [ f ! true ^ a ] ;", "funct f !int ^int ^set;\n"),
        Par("r -> [ f ! 1 ^ empty ^ b ] ;", "funct f !int ^int ^set;\n"),
        Scan("A ^v : int -> 'a' [ v = true ] ;"),
        Scan("A -> 'a' [ w = 1 ] ( 'b' [ w @= true ] ) * ;"),
        Scan("A -> 'a' [ w = 1 ] 'b' | 'c' [ w = true ] ;")}},
      {"Tree too deep to parse", {Tra("t -> < n < n < n < n < n < n < n < n > > > > > > > > ;")}},
      {"invalid node name",
       {Tra("t -> < E > ;"),
        Ex("u : 3"),
        Ex("< T s >")}},
      {"ill-formed tree structure, looking for >", {Tra("t -> < n ;")}},
      {"tree decoration already defined", {Tra("t !a : tree -> < n > % a ;")}},
      {"ill-formed tree to be recognized", {Tra("t -> ;")}},
      {"too many subtrees in tree pattern", {Tra("t -> < n b c d e f h i j > ;")}},
      // Expressions.
      {"boolean assertion expression expected", {Ax("x + 1")}},
      {"syntax error", {Ax("x otherwise")}},
      {"boolean expression value expected here",
       {Ex("b `"),
        Ex("b &"),
        Ex("~")}},
      {"another expression value expected here",
       {Ex("x ="),
        Ex("x <"),
        Ex("x >"),
        Ex("x #")}},
      {"can't compare attribute values of different types", {Ex("x = b")}},
      {"integer expression value expected here",
       {Ex("+"),
        Ex("-"),
        Ex("x +"),
        Ex("x -"),
        Ex("x *"),
        Ex("x /"),
        Ex("x \\")}},
      {"tree expression value expected here", {Ex("n :")}},
      {"tree name x already defined", {Ex("x : 3")}},
      {"subtrees must be tree type", {Ex("< N 3 >")}},
      {"invalid subtree or missing close '>'", {Ex("< N s")}},
      {"too many subtrees in tree constructor", {Ex("< N s s s s s s s s s >")}},
      {"invalid use of iterator",
       {Ex("x @"),
        Par(std::string(kAttributes) + "[ y = 1 ] ( [ f ^ y @ ; z = y ] ) * ;", "type T (N);\nfunct f ^int;\n")}},
      {"ill-formed expression syntax, looking for ')'", {Ex("( x")}},
      // Calls.
      {"attribute expression expected here",
       {Par("r -> q ! ;\nq -> ;"),
        Par("p !a : int -> ;\nr -> p ! ;"),
        Par("r -> [ f ! ^ a ] ;", "funct f !int ^int ^set;\n")}},
      {"more inherited attributes expected", {Par("r -> [ f ^ a ] ;", "funct f !int ^int ^set;\n")}},
      {"definition has fewer synthesized attributes",
       {Par("r -> [ f ! 1 ^ a ^ b ^ c ] ;", "funct f !int ^int ^set;\n")}},
      {"definition has fewer inherited attributes",
       {Par("r -> [ f ! 1 ! 2 ^ a ] ;", "funct f !int ^int ^set;\n")}},
      // Actions and error items.
      {"invalid sem iterator reference", {Par("r -> [ x @= 1 ] ;")}},
      {"invalid action call",
       {Par("r -> [ f ] ;", "funct f ^int;\n"),
        Par("r -> [ // f // ] ;", "funct f ^int;\n")}},
      {"attribute evaluation expected", {Par("r -> [ x ] ;")}},
      {"attribute expression value expected here",
       {Par("r -> [ x = ] ;"),
        Par("r -> [ // x = // ] ;")}},
      {"invalid assertion", {Par("r -> [ N = 1 ] ;", "type T (N);\n")}},
      {" error message specification expected, ending with ]", {Par("r -> [ // 'a' ] ;")}},
      {"invalid err iterator reference", {Par("r -> [ // g @= 1 // ] ;", "global g : int;\n")}},
      {"invalid name use", {Par("r -> [ // g = 1 // ] ;", "global g : int;\n")}},
      // Parser rules and calls.
      {"ill-formed parser non-terminal", {Decl("parser\nG ;")}},
      {"looking for ';' after parse rule", {Decl("parser\nG -> 'a'")}},
      {"ill-formed parser rule syntax", {Par("p ^v : int -> ;\nr -> p ;")}},
      {"ill-formed parser rule syntax, looking for ')'", {Par("r -> ( 'a' ;")}},
      {"transformer nonterminal name expected", {Par("r !x : tree -> x : ;")}},
      {"'n' is expected to be a tree", {Par("r !n : int -> n : q ;")}},
      {"semantic action syntax problem", {Par("p ^v : int -> ;\nr -> p q ;")}},
      {"looking for semantic action code ending with ]", {Par("r -> [ true")}},
      // Transformer rules.
      {"ill-formed transformer non-terminal", {Tra("t ;")}},
      {"looking for ';' after transformer rule", {Tra("t -> ..")}},
      {"ill-formed transformer rule syntax, looking for ')'", {Tra("t -> ( .. ;")}},
      {"ill-formed transformer action, looking for ')'", {Tra("t -> .. ( [ true ] ;")}},
  };
  // The reference stays valid after the call because the table is static, so callers can loop over
  // the rows without copying them; being const, the rows can't be changed by one test for the
  // next.
  return rows;
}

}  // namespace mox::testing
