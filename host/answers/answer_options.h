// The command-line options of the answer script:
//   --answer PROMPT=VALUE   (also --answer=PROMPT=VALUE; repeatable)
//   --answers FILE          (also --answers=FILE; one PROMPT=VALUE a line)
//   grammar-file            (the one positional argument: answers the first
//                            open-file question; relative to the current folder)
// "--" ends the options: what follows is positional.
#pragma once

#include <string>
#include <vector>

#include "host/answers/answer_script.h"

namespace host {

struct AnswerOptions {
  AnswerScript script;
  // The program name and every argument this layer does not own, in order.
  std::vector<std::string> rest;
  // What was wrong with the options ("" when all were understood).
  std::string error;
};

// Takes this layer's options out of argv. `value_options` names the other
// options that take a value as the next argument (such as "--display"), so
// their values are passed on in `rest` and not taken for the grammar file.
// Options of the form --name=value never take the next argument.
AnswerOptions ParseAnswerOptions(int argc, const char* const* argv,
                                 const std::vector<std::string>& value_options = {});

}  // namespace host
