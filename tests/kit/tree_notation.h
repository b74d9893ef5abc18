// The tree notation of the compiler's tests: a printer and a reader of
// trees written code[decoration](child 1, -, ...), as every compiler test,
// fixture and golden writes them.
//
//   -            the empty tree (an empty child, decoration or box)
//   12  -1       the int leaf of the number (0 reads as the empty tree)
//   "name"       the string leaf of the text in the identifier category (2)
//   'text'       the string leaf of the text in the literal category (1)
//   $42  $-42    the string leaf of that id (texts of other categories, ids
//                that name no text, negated ids)
//   {1, 2, 256}  the set leaf of the set of those elements ({} is empty)
//   {#17}        the set leaf of an id that names no set
//   ?1           the bool leaf of the value
//   nt[d](a, -)  a node: its two-letter code (#140 for a code without a
//                name), the decoration in brackets when it is not empty, the
//                children in parentheses; a node of arity 0 has none
//   nt/3(a)      a node whose arity word is not the number of children shown
//   @30:1[v](n)  a symbol-table entry: key, level, value, older entries
//   &7(t, a, u, c, l)  packed attributes: the count, then the five parts
//
// In texts, \\ \" \' and \xHH stand for the backslash, the quotes and any
// byte. The printer separates children by ", "; the reader skips blanks and
// line ends anywhere between items. A node that contains itself prints
// <cycle> where it meets itself again; the reader refuses that.
#pragma once

#include <string>
#include <string_view>

#include "grammar_lib/trees/trees.h"
#include "runtime/objects/ref.h"

namespace mox::testing {

// The text of the tree (borrowed).
std::string TreeText(const trees* t);

// The tree the text describes, a new reference. The texts of string leaves
// are entered in the string table (started when there is none) and the sets
// in the set store. Malformed text: a test failure naming the offset, and
// null.
Ref<trees> ReadTree(std::string_view text);

// The same without the test failure: error := what is wrong and where, or
// "" when the text was read.
Ref<trees> TryReadTree(std::string_view text, std::string* error);

}  // namespace mox::testing
