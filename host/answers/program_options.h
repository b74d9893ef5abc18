// The command line of moxc:
//   moxc [--display headless] [--keys LIST] [--answer PROMPT=VALUE]...
//        [--answers FILE] [--registry FILE] [--log-dir DIR] [--dest-root DIR]
//        [grammar-file]
//   moxc --help | --version
// Each option with a value also takes the form --name=value. The program
// logic reads no command line: these options only set up the host layer.
// A display that is not built (x11) or unknown, and an unknown key name, are
// faults of the command line like an unknown option.
#pragma once

#include <string>

#include "host/answers/answer_script.h"
#include "host/display/display.h"

namespace host {

struct ProgramOptions {
  DisplayOptions display;
  AnswerScript script;   // --answer, --answers and the grammar file
  std::string registry;  // --registry: the settings store file ("" the default)
  std::string log_dir;   // --log-dir: the debug log's folder ("" the default)
  std::string dest_root; // --dest-root: the builder's destination root ("" the default)
  std::string error;     // what was wrong ("" when all was understood and can be used)
  bool help = false;     // --help: the usage on standard output, nothing run
  bool version = false;  // --version: the program's name and version, nothing run
};

ProgramOptions ParseProgramOptions(int argc, const char* const* argv);

// The usage text (standard error, after a fault in the options).
const char* ProgramUsage();

// The usage and a line on each option (standard output, for --help).
std::string ProgramHelp();

// Puts the options to work: the settings store, the log folder, the
// destination root and the program's answer script. (The display options go
// to the start-up.)
void ApplyProgramOptions(ProgramOptions& options);

}  // namespace host
