// The command-line options of the answer script.
#include "host/answers/answer_options.h"

#include <algorithm>
#include <string_view>

#include "host/system/paths.h"

namespace host {
namespace {

// Sorts argv in one left-to-right pass into answers for the script, arguments passed on in rest,
// and positional arguments, of which one is allowed. ValueOf shares the loop's index and moves it
// forward when a value sits in the next argument. A fault does not stop the pass: the first
// message is kept and the remaining arguments are still sorted.
constexpr std::string_view kAnswer = "--answer";
constexpr std::string_view kAnswers = "--answers";

// A lone "-" and an empty argument are not options, so they count as positional.
bool IsOption(std::string_view arg) { return arg.size() > 1 && arg.front() == '-'; }

// Whether argv[i] is the option `name`, and its value: `--name=value`, or
// `--name value`, which takes the next argument.
struct OptionValue {
  bool matched = false;
  bool present = false;
  std::string value;
};

// The name must end the argument or be followed by "=". That keeps "--answers=f" from matching
// "--answer": the character after the eight of the name is "s".
OptionValue ValueOf(std::string_view name, int argc, const char* const* argv, int& i) {
  std::string_view arg = argv[i];
  OptionValue result;
  if (arg == name) {
    result.matched = true;
    if (i + 1 < argc) {
      result.present = true;
      // The next argument is taken even if it begins with "-", and the caller's index moves so the
      // loop does not see it again.
      result.value = argv[++i];
    }
  } else if (arg.size() > name.size() && arg.substr(0, name.size()) == name && arg[name.size()] == '=') {
    result.matched = true;
    result.present = true;
    result.value = arg.substr(name.size() + 1);
  }
  return result;
}

// The grammar path as the shell meant it: from the current folder (kept
// relative when that cannot be told).
std::string Absolute(const std::string& path) {
  if (path.empty() || path.front() == '/') return path;
  std::string folder = CurrentFolder();
  return folder.empty() ? path : folder + "/" + path;
}

}  // namespace

AnswerOptions ParseAnswerOptions(int argc, const char* const* argv, const std::vector<std::string>& value_options) {
  AnswerOptions options;
  auto fail = [&options](std::string message) {
    if (options.error.empty()) options.error = std::move(message);
  };
  std::vector<std::string> positional;
  bool options_ended = false;
  for (int i = 0; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (i == 0) {
      options.rest.emplace_back(arg);
    } else if (options_ended || !IsOption(arg)) {
      positional.emplace_back(arg);
    } else if (arg == "--") {
      // The "--" itself is dropped, not put in rest.
      options_ended = true;
    } else if (OptionValue answer = ValueOf(kAnswer, argc, argv, i); answer.matched) {
      if (!answer.present) {
        fail("--answer needs PROMPT=VALUE");
      } else if (std::string fault = options.script.AddAnswer(answer.value, AnswerSource::kCommandLine, "--answer");
                 !fault.empty()) {
        fail("--answer: " + fault);
      }
    } else if (OptionValue file = ValueOf(kAnswers, argc, argv, i); file.matched) {
      if (!file.present) {
        fail("--answers needs a file");
      } else if (std::string fault = options.script.AddAnswerFile(file.value); !fault.empty()) {
        fail("--answers: " + fault);
      }
    } else {
      options.rest.emplace_back(arg);
      // The whole argument is compared, so "--display=x" does not match "--display" and leaves its
      // neighbour alone.
      bool takes_value = std::find(value_options.begin(), value_options.end(), arg) != value_options.end();
      if (takes_value && i + 1 < argc) options.rest.emplace_back(argv[++i]);
    }
  }
  if (positional.size() > 1) {
    // With two or more paths none becomes the answer; the message names the first two.
    fail("more than one grammar file: \"" + positional[0] + "\", \"" + positional[1] + "\"");
  } else if (positional.size() == 1) {
    options.script.SetFirstOpenAnswer(Absolute(positional[0]));
  }
  return options;
}

}  // namespace host
