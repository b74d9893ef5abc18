// The codes of the compiler's own tokens: what NexToken holds after the
// scanner recognised a token, and the codes of the reserved words, which the
// scanner delivers as identifiers and only MatchToken asks for.
#pragma once

#include <cstdint>

namespace mox::tok {

// Token classes and the two states of NexToken that are no token.
constexpr int32_t kNone = 0;  // a token is being scanned
constexpr int32_t kEnd = -1;  // end of input
constexpr int32_t kString = 2;
constexpr int32_t kIdent = 3;
constexpr int32_t kNumber = 4;

// Punctuation.
constexpr int32_t kMinus = 2430;          // -
constexpr int32_t kDot = 1251;            // .
constexpr int32_t kSlash = 2436;          // /
constexpr int32_t kLess = 2340;           // <
constexpr int32_t kEquals = 1350;         // =
constexpr int32_t kBackslash = 2439;      // the backslash
constexpr int32_t kHash = 957;            // #
constexpr int32_t kTilde = 924;           // ~
constexpr int32_t kAmpersand = 942;       // &
constexpr int32_t kBackquote = 2394;      // the backquote
constexpr int32_t kPercent = 2364;        // %
constexpr int32_t kGreater = 2361;        // >
constexpr int32_t kSlashSlash = 2283;     // //
constexpr int32_t kEqualsGreater = 2007;  // =>
constexpr int32_t kDollar = 1953;         // $
constexpr int32_t kAt = 1776;             // @
constexpr int32_t kRightBracket = 1752;   // ]
constexpr int32_t kLeftBracket = 1725;    // [
constexpr int32_t kDotDot = 1710;         // ..
constexpr int32_t kQuestion = 1677;       // ?
constexpr int32_t kPlus = 1674;           // +
constexpr int32_t kStar = 1668;           // *
constexpr int32_t kBar = 921;             // |
constexpr int32_t kCaret = 1401;          // ^
constexpr int32_t kBang = 954;            // !
constexpr int32_t kLessGreater = 1356;    // <>
constexpr int32_t kRightParen = 1317;     // )
constexpr int32_t kComma = 1311;          // ,
constexpr int32_t kLeftParen = 945;       // (
constexpr int32_t kArrow = 1131;          // ->
constexpr int32_t kSemicolon = 1116;      // ;
constexpr int32_t kColon = 1005;          // :

// Reserved words.
constexpr int32_t kMox = 999;
constexpr int32_t kScanner = 1083;
constexpr int32_t kEquivalent = 1095;
constexpr int32_t kIgnore = 1125;
constexpr int32_t kParser = 1176;
constexpr int32_t kTransformer = 1185;
constexpr int32_t kEndWord = 1245;
constexpr int32_t kType = 1266;
constexpr int32_t kGlobal = 1323;
constexpr int32_t kFalse = 1359;
constexpr int32_t kTrue = 1362;
constexpr int32_t kFunct = 1371;
constexpr int32_t kTable = 1431;
constexpr int32_t kSet = 1434;
constexpr int32_t kInt = 1437;
constexpr int32_t kBool = 1440;
constexpr int32_t kTree = 1443;
constexpr int32_t kStr = 1446;
constexpr int32_t kEmpty = 2235;
constexpr int32_t kOtherwise = 2382;
constexpr int32_t kVacant = 2472;
constexpr int32_t kNome = 2475;

}  // namespace mox::tok
