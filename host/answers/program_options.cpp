// The command line of moxc: moxc [--display headless] [--keys LIST] [--answer PROMPT=VALUE]...
#include "host/answers/program_options.h"

#include <string_view>

#include "host/answers/answer_options.h"
#include "host/answers/answers.h"
#include "host/answers/dest_root.h"
#include "host/system/paths.h"
#include "host/system/registry_store.h"

namespace host {
namespace {

// --display and --keys fill the display options; the rest the plain fields.
std::string* FieldOf(ProgramOptions& options, std::string_view name) {
  // Each name maps to the string inside the caller's options that takes its value; nullptr means
  // an unknown name. The pointer is good only while that ProgramOptions object stays where it is.
  if (name == "--display") return &options.display.display;
  if (name == "--keys") return &options.display.keys;
  if (name == "--registry") return &options.registry;
  if (name == "--log-dir") return &options.log_dir;
  if (name == "--dest-root") return &options.dest_root;
  return nullptr;
}

// These must be the same names as in FieldOf above, so a new option with a value goes into both.
const std::vector<std::string> kValueOptions = {"--display", "--keys", "--registry", "--log-dir", "--dest-root"};

}  // namespace

ProgramOptions ParseProgramOptions(int argc, const char* const* argv) {
  ProgramOptions options;
  // The answer options are taken out first, and only what is left over in rest is matched here
  // against the names in FieldOf.
  AnswerOptions answers = ParseAnswerOptions(argc, argv, kValueOptions);
  options.script = std::move(answers.script);
  options.error = answers.error;
  const std::vector<std::string>& rest = answers.rest;
  // Entry 0 is skipped, and the loop ends at the first fault, so options.error names the earliest
  // one.
  for (size_t i = 1; i < rest.size() && options.error.empty(); ++i) {
    std::string_view arg = rest[i];
    if (arg == "--help" || arg == "--version") {
      (arg == "--help" ? options.help : options.version) = true;
      continue;
    }
    // Without an "=", find gives npos and the name is the whole argument. "--log-dir=/a=b" splits
    // at the first "=" only: the name is "--log-dir" (9 characters) and the value "/a=b" starts at
    // 10. "--keys=" gives an empty value and does not take the next argument.
    std::string_view name = arg.substr(0, arg.find('='));
    std::string* field = FieldOf(options, name);
    if (field == nullptr) {
      options.error = "unknown option " + std::string(arg);
    } else if (name.size() < arg.size()) {
      *field = std::string(arg.substr(name.size() + 1));
    } else if (i + 1 < rest.size()) {
      *field = rest[++i];
    } else {
      options.error = std::string(name) + " needs a value";
    }
  }
  // The display options are checked only when nothing was wrong before, so that an earlier message
  // is not overwritten.
  if (options.error.empty()) options.error = DisplayOptionsFault(options.display);
  return options;
}

const char* ProgramUsage() {
  return "usage: moxc [--display headless] [--keys caps,shift,ctrl,apps,alt,esc]\n"
         "            [--answer PROMPT=VALUE]... [--answers FILE] [--registry FILE]\n"
         "            [--log-dir DIR] [--dest-root DIR] [grammar-file]\n"
         "       moxc --help | --version\n";
}

std::string ProgramHelp() {
  return std::string(ProgramUsage()) +
         "\n"
         "Compiles a Mox grammar into a Vell/2 program: MOXout.txt, then <Name>.v2 in segments.\n"
         "\n"
         "  grammar-file            the grammar to compile (else the open dialog asks)\n"
         "  --display headless      windows kept in memory, never shown (the default)\n"
         "  --keys LIST             keys held from the start: caps, shift, ctrl, apps, alt, esc\n"
         "  --answer PROMPT=VALUE   answers the question whose prompt begins with PROMPT\n"
         "  --answers FILE          answers, one PROMPT=VALUE a line\n"
         "  --registry FILE         the settings store\n"
         "  --log-dir DIR           the folder of DebugLog.txt\n"
         "  --dest-root DIR         the folder under which built applications are written\n"
         "  --help                  this text\n"
         "  --version               the program's name and version\n";
}

void ApplyProgramOptions(ProgramOptions& options) {
  // An empty string means the option was not given, and the setting is then left untouched.
  if (!options.registry.empty()) SetRegistryFile(options.registry);
  if (!options.log_dir.empty()) SetLogFolder(options.log_dir);
  if (!options.dest_root.empty()) SetDestinationRoot(options.dest_root);
  // The script is set even when it is empty. It is moved out, so options.script must not be used
  // after this call.
  ProgramAnswerer().SetScript(std::move(options.script));
}

}  // namespace host
