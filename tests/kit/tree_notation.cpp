/*
 * Converts between trees in memory and the one-line notation the header describes. Printer walks a
 * tree recursively through Tree, appends to one string, and keeps the nodes it is currently inside
 * on a path so that a node holding itself ends the walk. Reader is a recursive descent parser with
 * one position and one error text. Null is also the value of an empty tree, so success is judged
 * by the error text and not by the tree returned. Reading a quoted text or a set enters it in the
 * string table or the set store, which other code shares.
 */
#include "tests/kit/tree_notation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "grammar_lib/trees/boxes.h"
#include "grammar_lib/trees/node_names.h"
#include "grammar_lib/sets/set_store.h"
#include "grammar_lib/tables/string_table.h"
#include "grammar_lib/trees/tree_store.h"

namespace mox::testing {
namespace {

constexpr int32_t kLiteralCategory = 1;
constexpr int32_t kIdentifierCategory = 2;
constexpr char kHex[] = "0123456789ABCDEF";
constexpr int32_t kPackedParts = 5;

// The two letters of a named code, or "".
std::string CodeName(int32_t code) {
  if (code < 0 || code >= kNodeNameCount || NodeNames.words[code] == 0) return "";
  // The first letter sits in bits 8 to 14 of the word and the second in bits 0 to 6; the masks
  // drop the other bits. An entry of 0x6E74 gives "nt".
  int32_t entry = NodeNames.words[code];
  return {static_cast<char>((entry >> 8) & 0x7F), static_cast<char>(entry & 0x7F)};
}

// The code of a two-letter name, or -1.
int32_t CodeOfName(std::string_view name) {
  // If two codes carried one name, the lower code would win. A code without a name yields "",
  // which cannot equal the two letters the reader passes.
  for (int32_t code = 0; code < kNodeNameCount; ++code) {
    if (CodeName(code) == name) return code;
  }
  return -1;
}

// ---------------------------------------------------------------- printing

class Printer {
 public:
  std::string Text(const trees* t) {
    Tree(t);
    // The buffer is moved out, so a Printer serves one text; TreeText makes a new one for each
    // call.
    return std::move(out_);
  }

 private:
  void Tree(const trees* t) {
    if (IsNullRef(t)) {
      out_ += '-';
      return;
    }
    // Leaves return before the path is touched, because they have no slots to descend into and
    // cannot be part of a cycle.
    switch (KindOf(t)) {
      case kKindInt: out_ += std::to_string(t->value); return;
      case kKindBool: out_ += '?' + std::to_string(t->value); return;
      case kKindName: StringLeaf(t->value); return;
      case kKindSet: SetLeafText(t->value); return;
      default: break;
    }
    // Only the nodes between the root and this one are compared. A subtree that two parents share
    // is therefore printed in full under both, and only a node found below itself is cut off.
    if (std::find(path_.begin(), path_.end(), t) != path_.end()) {
      out_ += "<cycle>";
      return;
    }
    path_.push_back(t);
    switch (KindOf(t)) {
      case kKindTree: Node(t); break;
      case kKindTable: Entry(t); break;
      case kKindPacked: Packed(t); break;
      default: out_ += "<kind " + std::to_string(KindByte(t)) + ">"; break;
    }
    path_.pop_back();
  }

  void StringLeaf(int32_t id) {
    const char* chars = StringChars(id);
    int32_t category = StringCategory(id);
    // Quotes exist for two categories only. Quoting a text of another category would make the
    // reader enter it under the wrong one, so the id is printed instead.
    if (chars == nullptr || (category != kLiteralCategory && category != kIdentifierCategory)) {
      out_ += '$' + std::to_string(id);
      return;
    }
    char quote = category == kIdentifierCategory ? '"' : '\'';
    out_ += quote;
    for (int32_t i = 0; i < myLength(id); ++i) {
      // Without the unsigned type, a byte from 0x80 up could be negative, and the shift below
      // would index kHex out of its range.
      auto c = static_cast<unsigned char>(chars[i]);
      if (c == '\\' || c == '"' || c == '\'') {
        out_ += '\\';
        out_ += static_cast<char>(c);
      } else if (c < 0x20 || c >= 0x7F) {
        // Two digits are written even for small values, as the reader takes exactly two. Byte 1
        // followed by 'A' prints as \x01A and reads back as the same two bytes.
        out_ += "\\x";
        out_ += kHex[c >> 4];
        out_ += kHex[c & 15];
      } else {
        out_ += static_cast<char>(c);
      }
    }
    out_ += quote;
  }

  void SetLeafText(int32_t id) {
    if (!ValidSet(id) || SetStoreArray() == nullptr) {
      out_ += "{#" + std::to_string(id) + "}";
      return;
    }
    std::vector<int32_t> elements;
    for (int32_t cur = id; cur != 0; cur = SetTail(cur)) elements.push_back(SetHead(cur));
    // Sorting makes the text depend on the elements alone, whatever order the list links them in.
    std::sort(elements.begin(), elements.end());
    out_ += '{';
    for (size_t i = 0; i < elements.size(); ++i) {
      if (i > 0) out_ += ", ";
      out_ += std::to_string(elements[i]);
    }
    out_ += '}';
  }

  // Children 1..n in parentheses, nothing for n = 0.
  void Children(const trees* t, int32_t n) {
    if (n == 0) return;
    out_ += '(';
    for (int32_t k = 1; k <= n; ++k) {
      if (k > 1) out_ += ", ";
      Tree(t->slots[k]);
    }
    out_ += ')';
  }

  // At least n children, more when a slot beyond them holds something.
  static int32_t ShownChildren(const trees* t, int32_t n) {
    // The result is the last filled slot when that lies beyond n. With n = 0 and something in slot
    // 1 it is 1, so the child is not lost from the text.
    for (int32_t k = n + 1; k < kNodeSlots; ++k) {
      if (!IsNullRef(t->slots[k])) n = k;
    }
    return n;
  }

  void Decoration(const trees* t) {
    if (IsNullRef(t->slots[0])) return;
    out_ += '[';
    Tree(t->slots[0]);
    out_ += ']';
  }

  void Node(const trees* t) {
    int32_t code = NodeCode(t);
    std::string name = CodeName(code);
    out_ += name.empty() ? '#' + std::to_string(code) : name;
    // The arity word may hold any number, so it is clamped before it is used as a slot index. A
    // word of 12 shows eight children and prints "/12"; a word of -3 shows none and prints "/-3".
    int32_t shown = ShownChildren(t, std::clamp(t->value, 0, kNodeSlots - 1));
    if (t->value != shown) out_ += '/' + std::to_string(t->value);
    Decoration(t);
    Children(t, shown);
  }

  void Entry(const trees* t) {
    out_ += '@' + std::to_string(t->value) + ':' + std::to_string(NodeCode(t));
    Decoration(t);
    if (!IsNullRef(t->slots[1])) Children(t, 1);
  }

  void Packed(const trees* t) {
    out_ += '&' + std::to_string(t->value);
    Decoration(t);
    // Empty parts are printed as '-' up to the fifth, since the reader refuses fewer than five;
    // filled slots after the fifth are shown too.
    Children(t, ShownChildren(t, kPackedParts));
  }

  std::string out_;
  // The nodes from the root down to the current one; Tree pushes before it descends and pops
  // afterwards.
  std::vector<const trees*> path_;
};

// ----------------------------------------------------------------- reading

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  Ref<trees> Read(std::string* error) {
    Ref<trees> t = Tree();
    Blanks();
    // This catches input that goes on after a complete tree, such as "5 6". An earlier error is
    // left as it is.
    if (error_.empty() && pos_ < text_.size()) Fail("text after the tree");
    *error = error_;
    return error_.empty() ? std::move(t) : nullptr;
  }

 private:
  void Fail(const std::string& what) {
    // The first failure wins, because later ones follow from it. For "nt(" the missing child is
    // reported at offset 3, and the missing ')' that Children notices next is dropped.
    if (error_.empty()) error_ = "at offset " + std::to_string(pos_) + ": " + what;
  }

  void Blanks() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\n' || text_[pos_] == '\r' ||
                                   text_[pos_] == '\t')) {
      ++pos_;
    }
  }

  char Peek() {
    // Skipping blanks here lets Take and Expect accept them before any mark, and moves the
    // position even when the mark does not match.
    Blanks();
    return pos_ < text_.size() ? text_[pos_] : '\0';
  }

  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
  static bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

  bool Take(char c) {
    if (Peek() != c) return false;
    ++pos_;
    return true;
  }

  void Expect(char c) {
    if (!Take(c)) Fail(std::string("expected '") + c + "'");
  }

  // A decimal int with an optional minus, in 32 bits.
  int32_t Number() {
    Blanks();
    bool negative = pos_ < text_.size() && text_[pos_] == '-';
    if (negative) ++pos_;
    if (pos_ >= text_.size() || !IsDigit(text_[pos_])) {
      Fail("expected a number");
      return 0;
    }
    int64_t v = 0;
    while (pos_ < text_.size() && IsDigit(text_[pos_])) {
      v = v * 10 + (text_[pos_++] - '0');
      // The test runs after each digit, so v cannot overflow its 64 bits. 2147483648 itself must
      // pass here, because with a minus it is the smallest int32; without one the check below
      // refuses it.
      if (v > int64_t{1} << 31) {
        Fail("number out of range");
        return 0;
      }
    }
    if (negative) v = -v;
    if (v > INT32_MAX) {
      Fail("number out of range");
      return 0;
    }
    return static_cast<int32_t>(v);
  }

  Ref<trees> Tree() {
    if (!error_.empty()) return nullptr;
    char c = Peek();
    // A minus directly before a digit starts a number; any other minus is the empty tree. So "-1"
    // is an int leaf, while in "(-, 1)" the minus is an empty child.
    if (c == '-' && (pos_ + 1 >= text_.size() || !IsDigit(text_[pos_ + 1]))) {
      ++pos_;
      return nullptr;
    }
    // The result does not go through Made, because 0 yields the empty tree, which is null without
    // being an error.
    if (c == '-' || IsDigit(c)) return fnmakeinttree(Number());
    ++pos_;
    switch (c) {
      case '$': return fnmakestrtree(Number());
      case '"': return Text('"', kIdentifierCategory);
      case '\'': return Text('\'', kLiteralCategory);
      case '{': return Set();
      case '?': return Made(nuTrInt(Number(), kKindBool));
      case '@': return Entry();
      case '&': return Packed();
      case '#': return Node(Number());
      default: break;
    }
    // Steps back over the character taken before the switch, so that the name is cut from its
    // first letter and the offset in an error points at it.
    --pos_;
    // A name is exactly two letters. In "ntx" the reader takes "nt" and then fails on the "x" as
    // text after the tree.
    if (IsLetter(c) && pos_ + 1 < text_.size() && IsLetter(text_[pos_ + 1])) {
      int32_t code = CodeOfName(text_.substr(pos_, 2));
      if (code < 0) {
        Fail("unknown node name " + std::string(text_.substr(pos_, 2)));
        return nullptr;
      }
      pos_ += 2;
      return Node(code);
    }
    Fail(c == '\0' ? "expected a tree at the end" : std::string("unexpected '") + c + "'");
    return nullptr;
  }

  Ref<trees> Made(Ref<trees> t) {
    // Used where null cannot stand for an empty tree, so a null from the store becomes an error.
    if (!t && error_.empty()) Fail("the tree store made no node");
    return t;
  }

  static int32_t HexValue(char c) {
    if (IsDigit(c)) return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  }

  // The characters up to the closing quote, entered in the string table.
  Ref<trees> Text(char quote, int32_t category) {
    if (StringIndex() == nullptr && !InitStrings()) {
      Fail("no string table");
      return nullptr;
    }
    std::string chars;
    while (true) {
      if (pos_ >= text_.size()) {
        Fail("text without its closing quote");
        return nullptr;
      }
      // Characters are taken directly and not through Peek, so blanks inside the quotes belong to
      // the text.
      char c = text_[pos_++];
      if (c == quote) break;
      if (c == '\\' && pos_ < text_.size()) {
        char e = text_[pos_++];
        // Both digits must be present, or the escape is refused below. For \x41 the value is 4 *
        // 16 + 1 = 65, the letter A.
        if (e == 'x' && pos_ + 1 < text_.size() && HexValue(text_[pos_]) >= 0 && HexValue(text_[pos_ + 1]) >= 0) {
          c = static_cast<char>(HexValue(text_[pos_]) * 16 + HexValue(text_[pos_ + 1]));
          pos_ += 2;
        } else if (e == '\\' || e == '"' || e == '\'') {
          c = e;
        } else {
          Fail("unknown escape");
          return nullptr;
        }
      }
      chars += c;
    }
    __int__ id{kStackRecord};
    // The table takes a text in three steps that must keep this order: start, add byte by byte,
    // then look up the id under the category. After the first refusal no further byte is added.
    bool entered = fninitbl();
    for (char c : chars) entered = entered && fnaddtbl(static_cast<unsigned char>(c));
    if (!entered || !fnstrindex(0, category, &id)) {
      Fail("the string table refused the text");
      return nullptr;
    }
    return fnmakestrtree(id.value);
  }

  Ref<trees> Set() {
    if (Take('#')) {
      int32_t id = Number();
      Expect('}');
      return error_.empty() ? Made(nuTrInt(id, kKindSet)) : nullptr;
    }
    int32_t set = 0;
    if (!Take('}')) {
      do {
        int32_t e = Number();
        // Leaves before the 0 that a failed Number returns could be added to the set, as in
        // "{1,}".
        if (!error_.empty()) return nullptr;
        set = myaddset(e, set);
      } while (Take(','));
      Expect('}');
    }
    return error_.empty() ? fnmakesettree(set) : nullptr;
  }

  // A decoration in brackets, when one follows.
  Ref<trees> Decoration() {
    if (!Take('[')) return nullptr;
    Ref<trees> d = Tree();
    Expect(']');
    return d;
  }

  // Children in parentheses, when they follow; at most eight.
  std::vector<Ref<trees>> Children() {
    std::vector<Ref<trees>> kids;
    if (!Take('(')) return kids;
    do {
      // Tested before the ninth child is read, so the offset in the error is just after the comma
      // that announced it.
      if (kids.size() == static_cast<size_t>(kNodeSlots - 1)) {
        Fail("more than eight children");
        break;
      }
      kids.push_back(Tree());
    } while (error_.empty() && Take(','));
    Expect(')');
    return kids;
  }

  // A node of the code whose name was read: [/arity][decoration][children].
  Ref<trees> Node(int32_t code) {
    // Zero is a valid arity, so whether a word was given needs its own flag. "nt/0(1)" keeps 0
    // beside one child, while "nt(-, -)" gets 2 because empty children count.
    bool arity_given = Take('/');
    int32_t arity = arity_given ? Number() : 0;
    Ref<trees> decoration = Decoration();
    std::vector<Ref<trees>> kids = Children();
    if (!error_.empty()) return nullptr;
    if (!arity_given) arity = static_cast<int32_t>(kids.size());
    return MakeNode(code, std::move(decoration), std::move(kids), arity);
  }

  // A tree node of the code, decoration, children and arity word.
  Ref<trees> MakeNode(int32_t code, Ref<trees> decoration, std::vector<Ref<trees>> kids, int32_t arity) {
    // Fills the missing children with null so that all eight indexes below exist. Children stops
    // at eight, so nothing is cut off.
    kids.resize(kNodeSlots - 1);
    return Made(nuTrees(kKindTree, code, std::move(decoration), std::move(kids[0]), std::move(kids[1]),
                        std::move(kids[2]), std::move(kids[3]), std::move(kids[4]), std::move(kids[5]),
                        std::move(kids[6]), std::move(kids[7]), arity));
  }

  // key:level[value](next)
  Ref<trees> Entry() {
    int32_t key = Number();
    Expect(':');
    int32_t level = Number();
    Ref<trees> value = Decoration();
    std::vector<Ref<trees>> next = Children();
    if (next.size() > 1) Fail("an entry has one older chain");
    if (!error_.empty()) return nullptr;
    return Made(nuTable(key, level, next.empty() ? nullptr : std::move(next[0]), std::move(value)));
  }

  // count[decoration](table, defined, updated, codes, list)
  Ref<trees> Packed() {
    int32_t count = Number();
    Ref<trees> decoration = Decoration();
    std::vector<Ref<trees>> kids = Children();
    if (error_.empty() && kids.size() < static_cast<size_t>(kPackedParts)) Fail("packed attributes have five parts");
    if (!error_.empty()) return nullptr;
    // Built as an ordinary node with code 0 and then relabelled. The count goes where a node has
    // its arity, which is the word Printer reads back.
    Ref<trees> t = MakeNode(0, std::move(decoration), std::move(kids), count);
    if (t) SetKindByte(t.get(), kKindPacked);
    return t;
  }

  // A view and not a copy, so the caller's text must outlive the Reader.
  std::string_view text_;
  size_t pos_ = 0;
  std::string error_;
};

}  // namespace

std::string TreeText(const trees* t) { return Printer().Text(t); }

Ref<trees> TryReadTree(std::string_view text, std::string* error) {
  std::string ignored;
  return Reader(text).Read(error != nullptr ? error : &ignored);
}

Ref<trees> ReadTree(std::string_view text) {
  std::string error;
  Ref<trees> t = TryReadTree(text, &error);
  // The error text decides, not the tree, since "-" correctly reads as null.
  if (!error.empty()) ADD_FAILURE() << "tree text \"" << text << "\" " << error;
  return t;
}

}  // namespace mox::testing
