// The node codes of the compiler's trees by their two-letter names, as the
// library's name table spells them (code 0 is "no", 1 "ty", ... 138 "ln").
// The tree shapes give the codes as `ty`, `tf`, ...: here kTy, kTf, ...
#pragma once

#include <cstdint>

#include "grammar_lib/trees/trees.h"

namespace mox::code {

// Zero is a real code, the head of a rule definition, so it cannot stand for "no node"; test the
// kind as well, as IsCode does. The values run without a gap up to 138 and must keep their places
// in the name table.
inline constexpr int32_t kNo = 0;
inline constexpr int32_t kTy = 1;
inline constexpr int32_t kGl = 2;
// ntMatchTree takes two fn nodes as equal when both have empty children 1 and 2 and the same
// number; children 3 and 4, the line among them, are not compared.
inline constexpr int32_t kFn = 3;
inline constexpr int32_t kTk = 4;
// Serves both rule definitions and calls, which differ in their children. OldestDefinedName steps
// over other codes on the definition chain and keeps the last nt it meets, the oldest one.
inline constexpr int32_t kNt = 5;
inline constexpr int32_t kSt = 6;
inline constexpr int32_t kPl = 7;
inline constexpr int32_t kQu = 8;
// As a scanner action, tr[1] with an empty first child means end of input and is catalogued under
// number 1; other new actions are numbered from 2.
inline constexpr int32_t kTr = 9;
// The newest entry stays outermost because the next number is its own plus one. With ac[5] on top,
// end of input goes in beneath it as ac[1], so the next action still becomes ac[6].
inline constexpr int32_t kAc = 10;
inline constexpr int32_t kAt = 11;
// Child 1 of this pattern node is the test; the node itself sits in child 2 of a ca receiver.
inline constexpr int32_t kMt = 12;
inline constexpr int32_t kOt = 13;
inline constexpr int32_t kCn = 14;
inline constexpr int32_t kRt = 15;
inline constexpr int32_t kXf = 16;
inline constexpr int32_t kBt = 17;
inline constexpr int32_t kEr = 18;
inline constexpr int32_t kAl = 19;
inline constexpr int32_t kCa = 20;
inline constexpr int32_t kQm = 21;
inline constexpr int32_t kDl = 22;
inline constexpr int32_t kTf = 23;
inline constexpr int32_t kDr = 24;
inline constexpr int32_t kVr = 25;
inline constexpr int32_t kAs = 26;
inline constexpr int32_t kEq = 27;
inline constexpr int32_t kLs = 28;
inline constexpr int32_t kGr = 29;
inline constexpr int32_t kNe = 30;
inline constexpr int32_t kAn = 31;
inline constexpr int32_t kOr = 32;
inline constexpr int32_t kAd = 33;
inline constexpr int32_t kSu = 34;
inline constexpr int32_t kMp = 35;
inline constexpr int32_t kDv = 36;
inline constexpr int32_t kMd = 37;
inline constexpr int32_t kNg = 38;
inline constexpr int32_t kTv = 39;
inline constexpr int32_t kRn = 40;
inline constexpr int32_t kNn = 41;
inline constexpr int32_t kNc = 42;
inline constexpr int32_t kCo = 43;
inline constexpr int32_t kSa = 44;
inline constexpr int32_t kPk = 45;
// The names run alphabetically from here to kZz. Walking an ar chain through child 1 meets the
// last argument first.
inline constexpr int32_t kAr = 46;
inline constexpr int32_t kAx = 47;
inline constexpr int32_t kBg = 48;
inline constexpr int32_t kCh = 49;
inline constexpr int32_t kCl = 50;
inline constexpr int32_t kCm = 51;
inline constexpr int32_t kCs = 52;
inline constexpr int32_t kCv = 53;
inline constexpr int32_t kDf = 54;
inline constexpr int32_t kDo = 55;
inline constexpr int32_t kEn = 56;
inline constexpr int32_t kEx = 57;
inline constexpr int32_t kFc = 58;
inline constexpr int32_t kFl = 59;
inline constexpr int32_t kFr = 60;
inline constexpr int32_t kGe = 61;
inline constexpr int32_t kHp = 62;
inline constexpr int32_t kIf = 63;
inline constexpr int32_t kIn = 64;
inline constexpr int32_t kIo = 65;
inline constexpr int32_t kJm = 66;
inline constexpr int32_t kKi = 67;
// Joins two scanner actions in order. ntMatchTree compares first with first and second with
// second, so swapped parts match only if they are alike.
inline constexpr int32_t kLc = 68;
inline constexpr int32_t kLe = 69;
inline constexpr int32_t kLp = 70;
// Root of the list that holds the action catalogue in child 2. PutChain rebuilds this node in
// place and carries child 1 over, so holders of the list see new entries.
inline constexpr int32_t kLx = 71;
inline constexpr int32_t kNl = 72;
inline constexpr int32_t kNx = 73;
inline constexpr int32_t kOf = 74;
inline constexpr int32_t kPm = 75;
inline constexpr int32_t kPt = 76;
inline constexpr int32_t kRc = 77;
inline constexpr int32_t kRg = 78;
inline constexpr int32_t kRp = 79;
inline constexpr int32_t kRx = 80;
inline constexpr int32_t kSh = 81;
inline constexpr int32_t kSl = 82;
inline constexpr int32_t kSr = 83;
inline constexpr int32_t kSw = 84;
inline constexpr int32_t kSz = 85;
inline constexpr int32_t kUn = 86;
inline constexpr int32_t kUp = 87;
inline constexpr int32_t kVt = 88;
inline constexpr int32_t kWh = 89;
inline constexpr int32_t kXo = 90;
inline constexpr int32_t kYk = 91;
inline constexpr int32_t kZz = 92;
// A second alphabetical run starts here and ends at kZe. Sorting these names into the first run
// would shift the codes after them.
inline constexpr int32_t kAb = 93;
inline constexpr int32_t kAg = 94;
inline constexpr int32_t kBf = 95;
inline constexpr int32_t kBs = 96;
inline constexpr int32_t kBy = 97;
inline constexpr int32_t kCc = 98;
inline constexpr int32_t kCp = 99;
inline constexpr int32_t kCt = 100;
inline constexpr int32_t kDc = 101;
inline constexpr int32_t kDn = 102;
inline constexpr int32_t kDy = 103;
inline constexpr int32_t kEl = 104;
inline constexpr int32_t kEz = 105;
inline constexpr int32_t kFd = 106;
inline constexpr int32_t kFk = 107;
inline constexpr int32_t kFp = 108;
inline constexpr int32_t kFt = 109;
inline constexpr int32_t kGo = 110;
inline constexpr int32_t kHi = 111;
inline constexpr int32_t kIt = 112;
inline constexpr int32_t kJp = 113;
inline constexpr int32_t kJz = 114;
inline constexpr int32_t kLd = 115;
inline constexpr int32_t kLg = 116;
inline constexpr int32_t kLo = 117;
inline constexpr int32_t kNm = 118;
inline constexpr int32_t kNp = 119;
inline constexpr int32_t kNu = 120;
inline constexpr int32_t kOp = 121;
inline constexpr int32_t kOv = 122;
inline constexpr int32_t kPf = 123;
inline constexpr int32_t kPr = 124;
inline constexpr int32_t kRf = 125;
inline constexpr int32_t kSg = 126;
inline constexpr int32_t kSm = 127;
inline constexpr int32_t kSy = 128;
inline constexpr int32_t kTc = 129;
inline constexpr int32_t kTh = 130;
inline constexpr int32_t kTp = 131;
inline constexpr int32_t kVa = 132;
inline constexpr int32_t kVd = 133;
inline constexpr int32_t kWd = 134;
inline constexpr int32_t kXc = 135;
inline constexpr int32_t kYs = 136;
inline constexpr int32_t kZe = 137;
// The highest code, outside both alphabetical runs.
inline constexpr int32_t kLn = 138;

}  // namespace mox::code

namespace mox {

// A test as a step: t is a tree node (kind 5) of the code.
inline bool IsCode(const trees* t, int32_t code) { return KindOf(t) == kKindTree && NodeCode(t) == code; }

}  // namespace mox
