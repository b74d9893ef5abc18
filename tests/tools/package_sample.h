// The checker tests' sample files: the head they share, and a small whole
// file with its scanner package: the grammar G -> Num ^ x ; with the
// scanner rule Num ^v : int -> '0'..'9' [ v = 1 ] and the ignore text ' ',
// as moxc lays it out. Its three action sets are dispatched inline in
// Getoken, or (as from 50 sets on) by Getoken's case 0 to the function
// ActSet0.
#pragma once

#include <string>

namespace mox::v2check {

// The first eleven lines of a file of the grammar G, compiled on
// 2026-12-27.
inline std::string SampleHead() {
  // The blanks are a std::string, which makes the pluses join strings; the adjacent literals after
  // them are merged first. The text ends with the "." line that closes a package, so whatever
  // follows starts a new one.
  return "/* G.v2 (comp'd by MOX2V2m14 on 20261227) */  package \"\";\n" + std::string(60, ' ') +
         "\"G\"\n"
         "import System; import TreesLib; import MoxLib;\n"
         " import ScannXXX; import G;\n"
         "\n"
         "class theMOX extends _Moxgem_ {boolean MOXmain() {return ntG();}};\n"
         "\n"
         "void main() {\n"
         " RunMe = new theMOX; Gitoken = new GoToken;\n"
         " DoMOXmain(9);}~main\n"
         ".\n";
}

// The choice changes only where the action cases stand and how they are reached; the tables, the
// state numbers and package G are the same text in both.
enum class Dispatch { kInline, kFunctions };

// Computes the two character tables, picks the dispatch text and sets these pieces into otherwise
// fixed text.
inline std::string PackageSample(Dispatch dispatch) {
  // Every character stands for itself; the classes: 1 the digits, 3 the
  // blank with TAB, VT and FF, 4 NUL with LF and CR, 0 the rest.
  std::string equiv;
  std::string classes;
  for (int c = 0; c < 256; ++c) {
    // Writes CHR(0) to CHR(255), eight to a line, with no comma after the last. The std::string in
    // the middle is needed for the pluses to join text.
    equiv += (c % 8 == 0 ? "\n  " : "") + std::string("CHR(") + std::to_string(c) + (c < 255 ? ")," : ")");
    bool blank = c == ' ' || c == 9 || c == 11 || c == 12;
    // The class is the column of StateTable, whose index is CurrentState*8+cx. Thus '7' gives 1,
    // TAB gives 3, LF gives 4 and 'A' gives 0.
    int cls = c == 0 || c == 10 || c == 13 ? 4 : blank ? 3 : c >= '0' && c <= '9' ? 1 : 0;
    // Sixteen classes to a line, again without a comma after 255.
    classes += (c % 16 == 0 ? "\n  " : " ") + std::to_string(cls) + (c < 255 ? "," : "");
  }
  // The cases are numbered by the upper part of a StateTable entry, ix>>12; the lower part,
  // ix&0xFFF, is the next state. A digit in state 0 finds entry 1: no action, go to state 1. A
  // second digit finds index 1*8+1=9, entry 3*_+1, so case 3 delivers token 2 and state 1 stays.
  // In case 1 the inner break leaves just the while, so badChar is set too: token 2 is delivered
  // now, and the next Getoken gives -1.
  const std::string cases =
      "  case 1:while (true) {\n"
      "    sv2v=1;\n"
      "    NexToken=2; sa2v=sv2v;\n"
      "    break;}~while /* seq */\n"
      "   badChar=true;\n"
      "   break;\n"
      "  case 2:badChar=true;\n"
      "   break;\n"
      "  case 3:while (true) {\n"
      "    sv2v=1;\n"
      "    NexToken=2; sa2v=sv2v;\n"
      "    break;}~while /* seq */\n"
      "   break;";
  bool functions = dispatch == Dispatch::kFunctions;
  // Wraps the unchanged cases in a function of their own; in the inline form this piece is empty
  // and nothing stands before Getoken.
  std::string sets = functions ? "private void ActSet0(int ix) {boolean ok=true; errnx=0; switch (ix) {\n" + cases +
                                     "}~switch}~ActSet0\n\n"
                               : "";
  // The function form switches on ix>>4 after the shift by 12, so the sets 0 to 15 share case 0
  // and ActSet0 gets the full number: set 3 gives 3>>4=0 and then case 3 inside. Set 0, no action,
  // passes through ActSet0 without a matching case, while the inline form needs its own case 0.
  std::string dispatched = functions ? "  ix=ix>>12; switch(ix>>4) {\n  case 0:\n   ActSet0(ix);\n   break;}~switch\n"
                                     : "  ix=ix>>12; switch(ix) {\n" + cases + "\n  case 0:break;}~switch\n";
  // The sets text goes in just before Getoken, which calls ActSet0. The scanner package and
  // package G each end with a "." line, and the token number 2 must agree between the cases,
  // MachTok2 and ntG.
  return SampleHead() +
         "\n"
         "//@ G \n"
         "\n"
         "package ScannXXX; import MoxLib;\n"
         "\n"
         " private int CurrentState = 0;\n"
         " private boolean badChar = false;\n"
         " private char ScanNextCh = '\\0';\n"
         " \n"
         " private int sa2v;\n"
         " private int sv2v; private final _int_ sv2v_;\n"
         " int errnx;\n"
         "\n"
         "private final char[] EquivTbls = {" + equiv + "};\n"
         "\n"
         "private final int[] charClass = {" + classes + "};\n"
         "\n"
         "private final int[] StateTable = {\t// (s2,c6/8)\n"
         " /*0=0,0*/  2*_+0, 1, 0, 0, 0, 0, 0, 0,\n"
         " /*8=1,0*/  1*_+0, 3*_+1, 0, 3*_+0, 0, 0, 0, 0};\n"
         "\n"
         "\n"
         "// DFSM  0   1   2   3   4\n"
         "//     255   9 256  32   0\n"
         "\n"
         "\n"
         "private void Getoken();  private boolean InitzScanner();\n"
         "class GoToken extends _Getoken_ {\n"
         " boolean InitScan() {return InitzScanner();}\n"
         " void ReInit() {CurrentState = 0; ScanNextCh = '\\0';}\n"
         " void GoGetIt() {Getoken();}};\n"
         "\n"
         "private boolean do_serr() {boolean ok=true;\n"
         " if (errnx==0) return true;\n"
         " BeginErrorLine(); Abortit(SyntaxErrLine);\n"
         " return true;}~do_serr\n"
         "\n" +
         sets +
         "private void Getoken() {int ix, cx=0; boolean ok=true; errnx=0;\n"
         " if (DeferAbort) Abortit(\"\");\n"
         " ShoTokSwap(); NexToken=0; while (true) {\n"
         "  ix=0;\n"
         "  LastCharacter=ScanNextCh;\n"
         "  if (LastCharacter>' ') EchoCh(LastCharacter); else EchoCh(' ');\n"
         "  if (badChar) NexToken=-1; else {\n"
         "   if (EndFi()) {ScanNextCh=Null_Char; badChar=true;}\n"
         "   else if (EndLine()) {ReadLin(); ScanNextCh=Null_Char;}\n"
         "    else ScanNextCh=ReadCh();\n"
         "   cx=charClass[ORD(ScanNextCh)&255]; ix=CurrentState*8+cx;\n"
         "   if (ix>=0) if (ix<LENGTH(StateTable)) ix=StateTable[ix];}~else\n"
         "  if (NoisyScan) {\n"
         "   sWriteC(' '); sWriteC('`'); sWriteI(CurrentState);\n"
         "   if ((ORD(ScanNextCh)-33)&4095 > 93) {\n"
         "    sWriteC('-'); sWriteI(ORD(ScanNextCh));}~if\n"
         "   else {sWriteC('+'); sWriteC(ScanNextCh);}~else\n"
         "   sWriteC('/'); sWriteI(cx); sWriteC('=');\n"
         "   sWriteI(ix>>12); sWriteC(','); sWriteI(ix&0xFFF);}~if\n"
         "  CurrentState=ix&0xFFF;\n" +
         dispatched +
         "  if (NexToken !=0) break;}~while\n"
         " if (NoisyScan) {sWriteC('/'); sWriteI(NexToken);}~if}~Getoken\n"
         "\n"
         "private boolean InitzScanner() {int ix; static int[5] ResWords;\n"
         " EquivClassTables=EquivTbls;\n"
         " ResWordList=ResWords; ScanNextCh=Null_Char;\n"
         " AddResWord(114,1,\"if\");\n"
         " badChar=false; return fnStartScanner(false);}~InitzScanner\n"
         "\n"
         "boolean MachTok2(_int_ atv_) {\t// Num\n"
         " if (DeferAbort) Abortit(\"\");\n"
         " if (NoisyScan) SayMach(-2);\n"
         " if (NexToken != 2) return false;\n"
         " if (ReservedWord(RecentStrx) !=0) return false;\n"
         " if (atv_!=null) atv_.x=sa2v;\n"
         " Taken=MAX(Taken,0)+1;\n"
         " if (Debugging>0) {sWriteS(\"=Num\"); ShoInt(sv2v);\n"
         "   if (NoisyScan) {sWriteC(' '); sWriteC('T'); sWriteI(Taken); sWriteC('.');}~if\n"
         "   sWriteLn();}~if\n"
         " Getoken();\n"
         " return true;}~MachTok2\n"
         ".\n"
         "\n"
         "package G; import ScannXXX; import MoxLib;\n"
         "\n"
         "/**1**/ boolean ntG();\n"
         "\n"
         "boolean G_err(int errnx) {\n"
         " boolean ok=true; if (errnx==0) return true;\n"
         " BeginErrorLine(); switch(errnx) {\n"
         " case 0: break;}~switch\n"
         " Abortit(SyntaxErrLine);\n"
         " return true;}~G_err\n"
         "\n"
         "boolean ntG() { boolean ok=true; \n"
         " int vrx=0; final _int_ vrx_;\n"
         " int errnx=0;\n"
         " EnterEx(1); if (Debugging>0) {sWriteS(\"+G\"); sWriteLn();}~if\n"
         " ok=MachTok2(vrx_); /* \"Num\" */ if (ok) {\n"
         "   vrx=vrx_.x;}~if\n"
         " else if (G_err(errnx)) {}\n"
         " if (Debugging>0) {\n"
         "  sWriteS(\"-G\");\n"
         "  if (!ok) sWriteS(\"  ----\");\n"
         "  ShoBool(ok); sWriteLn();}~if\n"
         "EnterEx(-1); return ok;}~ntG\n"
         ".\n";
}

}  // namespace mox::v2check
