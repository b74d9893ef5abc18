// The lexical grammar of Mox as the compiler's own scanner implements it:
// the character classes, the states with a meaning of their own, and the
// tokens with the state after their last character and their accept
// actions. The state table and the action procedures are built from it.
#pragma once

#include <array>
#include <cstdint>

#include "compiler/frontend/token_codes.h"

namespace mox {

constexpr int32_t kScanStates = 43;
constexpr int32_t kScanColumns = 64;
constexpr int32_t kScanCells = kScanStates * kScanColumns;  // 2752
constexpr int32_t kScanClasses = 39;                         // columns 39 to 63 hold 0

// Character classes.
enum : int32_t {
  kClassUnusable = 0,  // bytes 1-8, 14-31 and 127-255: scanning ends
  kClassDigit = 1,
  kClassUpper = 2,
  kClassLower = 3,
  kClassNone = 4,  // no character has it
  kClassFirstSingle = 5,  // 5 to 36: one punctuation character each
  kClassBlank = 37,       // TAB, VT, FF and blank
  kClassLineEnd = 38,     // NUL, LF and CR
};

// States with a meaning of their own (1 to 32 are the punctuation tokens).
enum : int32_t {
  kStateStart = 0,
  kStateNumber = 33,
  kStateIdent = 34,        // two or more characters
  kStateOneLetter = 35,    // one letter so far
  kStateDoubleEnd = 36,    // after a closing double quote
  kStateDoubleBody = 37,
  kStateDoubleOpen = 38,
  kStateSingleEnd = 39,
  kStateSingleBody = 40,
  kStateSingleOpen = 41,
  kStateComment = 42,
};

// A token's accept actions: plain, when the next character is of class 0
// (scanning then ends), and when the next character is a digit (the number
// accumulator is cleared); -1 where a digit continues the token.
struct AcceptActions {
  int32_t plain;
  int32_t last;
  int32_t digit;
};

// A punctuation token: its text, code, the state after its last character
// and its accept actions.
struct Punctuation {
  char text[3];
  int32_t code;
  int32_t state;
  AcceptActions accept;
};
constexpr int32_t kPunctuationCount = 32;
inline constexpr std::array<Punctuation, kPunctuationCount> kPunctuation{{
    {"-", tok::kMinus, 1, {82, 1, 70}},
    {".", tok::kDot, 2, {108, 2, 69}},
    {"/", tok::kSlash, 3, {81, 3, 4}},
    {"<", tok::kLess, 4, {89, 5, 6}},
    {"=", tok::kEquals, 5, {104, 7, 8}},
    {"\\", tok::kBackslash, 6, {80, 9, 10}},
    {"#", tok::kHash, 7, {83, 11, 12}},
    {"~", tok::kTilde, 8, {84, 13, 14}},
    {"&", tok::kAmpersand, 9, {85, 15, 16}},
    {"`", tok::kBackquote, 10, {86, 17, 18}},
    {"%", tok::kPercent, 11, {87, 19, 20}},
    {">", tok::kGreater, 12, {88, 21, 22}},
    {"//", tok::kSlashSlash, 13, {90, 23, 24}},
    {"=>", tok::kEqualsGreater, 14, {91, 25, 26}},
    {"$", tok::kDollar, 15, {92, 27, 28}},
    {"@", tok::kAt, 16, {93, 29, 30}},
    {"]", tok::kRightBracket, 17, {94, 31, 32}},
    {"[", tok::kLeftBracket, 18, {95, 33, 34}},
    {"..", tok::kDotDot, 19, {96, 35, 36}},
    {"?", tok::kQuestion, 20, {97, 37, 38}},
    {"+", tok::kPlus, 21, {98, 39, 40}},
    {"*", tok::kStar, 22, {99, 41, 42}},
    {"|", tok::kBar, 23, {100, 43, 44}},
    {"^", tok::kCaret, 24, {101, 45, 46}},
    {"!", tok::kBang, 25, {102, 47, 48}},
    {"<>", tok::kLessGreater, 26, {103, 49, 50}},
    {")", tok::kRightParen, 27, {105, 51, 52}},
    {",", tok::kComma, 28, {106, 53, 54}},
    {"(", tok::kLeftParen, 29, {107, 71, 55}},
    {"->", tok::kArrow, 30, {109, 56, 68}},
    {";", tok::kSemicolon, 31, {110, 57, 67}},
    {":", tok::kColon, 32, {111, 58, 66}},
}};


// The accept actions of the number, identifier and string states (33 to 36
// and 39).
struct ValueAccept {
  int32_t state;
  AcceptActions accept;
};
inline constexpr std::array<ValueAccept, 5> kValueAccepts{{
    {kStateNumber, {79, 59, -1}},
    {kStateIdent, {78, 60, -1}},
    {kStateOneLetter, {77, 61, -1}},
    {kStateDoubleEnd, {76, 62, 63}},
    {kStateSingleEnd, {74, 64, 65}},
}};

}  // namespace mox
