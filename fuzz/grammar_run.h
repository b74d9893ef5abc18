// A grammar compiled in this program as moxc compiles it, one input after
// another: the headless window system is started once; each run writes the
// grammar to a private folder, answers the open dialog with it, runs on an
// application process of its own and brings the library back to its start
// state afterwards. The run hands back what the fuzz targets check.
#pragma once

#include <cstdint>
#include <string>

namespace mox::fuzz {

enum class RunKind {
  kGoal,     // the goal on the text inside a begun compile, nothing generated
  kCompile,  // the program's main routine: the compile driver in mode 1
  kSplit,    // the text as a generated program, split alone as the split keys do
};

struct GrammarRun {
  bool returned = false;      // the body came back (no abort ended its process)
  bool result = false;        // the goal's answer (kGoal)
  std::string abort_message;  // the first alert less "====>> " ("" without one)
  // The compile's verdict: the last pair of lines in the log that MoxEnd
  // writes, "Success " or "Failed " with the node count and the string
  // counts, then the line of depths ("" when there is none), and where in
  // the log it stands.
  std::string verdict;
  size_t verdict_at = 0;
  size_t alert_at = 0;        // the log's length when the first alert came
  bool run_failed = false;    // the run's failure flag afterwards
  int32_t mox_stack_top = 0;  // when the body came back
  int32_t nt_depth = 0;
  int32_t nodes_counted = 0;  // nodes still counted once the library was reset
  std::string log;            // the debug log of the run
  int32_t split_result = -1;  // what the splitter answered (kSplit)
  std::string program;        // what was split, as read: MOXout.txt, or the text (kSplit)
  std::string segmented;      // the repackaged program the split wrote
  bool segmented_written = false;
};

// Runs the text; the first call starts the window system. The open dialog
// is answered with the text's file, the save dialog with a file of the
// run's folder. The generators
// are installed as moxc installs them (kCompile) or left at their defaults
// (kGoal); then install, when given, changes entries of its own.
GrammarRun RunGrammar(const std::string& text, RunKind kind, void (*install)() = nullptr);

// Checks what every run must hold (a crash ends the program when one fails):
// no node counted once the library is reset; a body that came back left both
// stacks as it found them; a compile ends with a verdict or an abort, a
// "Success" comes after no abort and leaves the run not failed unless the
// split failed, and a "Failed" or an abort leaves the run failed. A split
// that succeeded (after a compile, or alone) kept every function of the
// program once, byte for byte, with no call into a later segment, and after
// a compile both the program and the repackaged one pass v2check (the
// funct section's names aside); a split alone that failed said so.
void CheckRun(const GrammarRun& run, RunKind kind);

}  // namespace mox::fuzz
