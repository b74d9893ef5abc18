// Running moxc as a program from the app tests: headless, standard input
// from /dev/null, in a folder when one is given; what a compile of a grammar
// text left in a folder of its own.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/host/temp_folder.h"

// Runs moxc with the arguments, standard error to errors_file, in the folder
// when one is given (the output file lands there), with the environment
// settings ("NAME=value ...") when given; the exit status, or -1 when it did
// not end normally within a minute.
inline int RunMoxc(const std::string& args, const std::string& errors_file, const std::string& folder = "",
                   const std::string& environment = "") {
  std::string command = (folder.empty() ? "" : "cd " + folder + " && ") + environment + " timeout 60 " +
                        std::string(MOXC_PROGRAM) + " " + args + " </dev/null 2>" + errors_file;
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The text's lines, split at CR LF.
inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find("\r\n", at);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

// What moxc left after compiling the grammar text in a folder of its own.
struct Compiled {
  int status;
  std::string output;  // MOXout.txt
  std::string log;     // DebugLog.txt
};

// What moxc left after compiling the grammar file (a path from the folder, or
// absolute) in the folder.
inline Compiled CompileFileIn(const TempFolder& folder, const std::string& grammar_file) {
  int status = RunMoxc("--log-dir " + folder.path() + " " + grammar_file, folder / "stderr.txt", folder.path());
  return {status, ReadText(folder / "MOXout.txt"), ReadText(folder / "DebugLog.txt")};
}

inline Compiled CompileInFolder(const std::string& grammar) {
  TempFolder folder;
  WriteText(folder / "g.mox", grammar);
  return CompileFileIn(folder, "g.mox");
}
