#include "fuzz/grammar_run.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <tuple>
#include <utility>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <mutex>
#include <vector>

#include "builder/split_state.h"
#include "builder/splitter.h"
#include "compiler/codegen/install_code_generator.h"
#include "compiler/frontend/goal.h"
#include "compiler/frontend/program_entry.h"
#include "compiler/frontend/scanner.h"
#include "compiler/frontend/scanner_object.h"
#include "compiler/scanner_gen/install_scanner_generator.h"
#include "compiler/kit/generator_interface.h"
#include "fuzz/fuzz_check.h"
#include "grammar_lib/compile/abort_guard.h"
#include "grammar_lib/channels/channel_open.h"
#include "grammar_lib/compile/compile_lifecycle.h"
#include "grammar_lib/channels/io_channels.h"
#include "grammar_lib/compile/library_classes.h"
#include "grammar_lib/tables/mox_stack.h"
#include "grammar_lib/tables/token_match.h"
#include "grammar_lib/trees/tree_store.h"
#include "host/display/display.h"
#include "host/display/messages.h"
#include "host/system/registry_store.h"
#include "host/system/threads.h"
#include "runtime/hooks/alert_hook.h"
#include "runtime/files/debug_log_hook.h"
#include "runtime/files/file_dialog_hook.h"
#include "runtime/hooks/front_end_hooks.h"
#include "runtime/platform/display_native_windows.h"
#include "runtime/platform/main_window.h"
#include "runtime/processes/process_hooks.h"
#include "runtime/processes/process_list.h"
#include "runtime/processes/process_rec.h"
#include "runtime/processes/process_start.h"
#include "runtime/trace/run_status.h"
#include "support/library_reset.h"
#include "support/saturated_nodes.h"
#include "tests/tools/split_oracle.h"
#include "tests/tools/v2check.h"
#include "window/requests/system_inits.h"

namespace mox::fuzz {
namespace {

std::string folder;
std::string grammar_path;
bool answer_pending = false;  // the open dialog's next answer is the grammar

std::mutex log_mu;
std::string log_text;
std::vector<std::string> alerts;
std::vector<trees*> made_nodes;

GrammarRun* current = nullptr;
RunKind current_kind = RunKind::kGoal;
_GoToken_* goal_scanner = nullptr;

std::string Text(const Str* s) { return s ? std::string(s->Chars(), static_cast<size_t>(s->Length())) : ""; }

void CaptureLine(Ref<Str> line) {
  std::lock_guard<std::mutex> lock(log_mu);
  log_text += Text(line.get()) + "\n";
}

size_t alert_at = 0;

int32_t RecordAlert(Ref<Str> text, int32_t, int32_t) {
  if (alerts.empty()) {
    std::lock_guard<std::mutex> lock(log_mu);
    alert_at = log_text.size();
  }
  alerts.push_back(Text(text.get()));
  return 0;  // every question answered by its default
}

Ref<Str> AnswerDialog(const FileDialogRequest& request) {
  if (request.save) return MakeStr((folder + "/out.v2").c_str(), 0, 0);
  if (!answer_pending) return nullptr;
  answer_pending = false;
  return MakeStr(grammar_path.c_str(), 0, 0);
}

trees* RecordingAllocator() {
  trees* t = NewClassObj<trees>();
  if (t != nullptr) made_nodes.push_back(t);
  return t;
}

void NoteStacks() {
  current->returned = true;
  current->mox_stack_top = MoxStackTop();
  current->nt_depth = NtDepth;
}

std::atomic<bool> process_done{false};

// Tells the GUI thread, which dispatches messages while the compile runs,
// that the process's work is over: when the routine returns and when an
// abort unwinds it.
struct DoneSignal {
  ~DoneSignal() {
    process_done.store(true);
    host::PostMessage(MainWindowHandle(), host::WM_NULL, 0, 0);
  }
};

// The application process's main routine for either kind of run.
void RunMain() {
  DoneSignal signal;
  if (current_kind == RunKind::kCompile) {
    mox::main();
    NoteStacks();
    return;
  }
  if (current_kind == RunKind::kSplit) {
    current->split_result = Splitter(nullptr);
    current->returned = true;
    return;
  }
  Gitoken = Ref<__Getoken__>::Retain(goal_scanner);  // MoxBegin makes no scanner object of its own
  FUZZ_CHECK(MoxBegin() == 1);
  ResetScannerState();
  current->result = Gitoken->InitScan() != 0 && ntMOX2V2m14();
  NoteStacks();
  MoxEnd();
}

void StartOnce() {
  static bool started = [] {
    char name[] = "/dev/shm/moxc_fuzz_grammar_XXXXXX";
    if (mkdtemp(name) == nullptr) std::abort();
    folder = name;
    grammar_path = folder + "/g.mox";
    StartProcess(MakeStr(" System!", 0, 0), 0, kSysProcessCode);
    SetGuiThreadId(host::CurrentThreadId());
    FUZZ_CHECK(host::StartDisplay({}));
    UseDisplayNativeWindows();
    InstallWindowSystem();
    FUZZ_CHECK(CreateMainWindow() != 0);
    // The compile's own hooks over the window system's: the log kept, alerts
    // answered by default, the open dialog answered with the grammar.
    SetDebugLogHandler(&CaptureLine);
    SetAlertHandler(&RecordAlert);
    SetFileDialogHandler(&AnswerDialog);
    SetQuitProcessHandler(nullptr);
    SetNewThreadHandler(nullptr);  // every process runs the program's main routine
    SetProgramMain(&RunMain);
    host::SetRegistryFile(folder + "/registry.txt");
    SetNodeAllocator(&RecordingAllocator);
    goal_scanner = NewGoToken();
    return true;
  }();
  (void)started;
}

// The last verdict pair of the log: its word and where it starts. A line
// of the grammar echoed in the log could begin like a verdict, but not with
// the counts and the depth line after it.
std::pair<std::string, size_t> LastVerdict(const std::string& log) {
  std::pair<std::string, size_t> found{"", 0};
  size_t at = 0;
  while (at < log.size()) {
    size_t end = log.find('\n', at);
    if (end == std::string::npos) break;
    for (const char* word : {"Success ", "Failed "}) {
      std::string_view line(log.data() + at, end - at);
      if (!line.starts_with(word)) continue;
      line.remove_prefix(std::strlen(word));
      size_t digits = 0;
      while (digits < line.size() && line[digits] >= '0' && line[digits] <= '9') ++digits;
      if (digits == 0 || !line.substr(digits).starts_with("-0=0Ki trees, Strs=")) continue;
      if (log.compare(end + 1, 7, "  Deep=") != 0) continue;
      found = {std::string(word, std::strlen(word) - 1), at};
    }
    at = end + 1;
  }
  return found;
}

// The nodes still counted; every node made in the run freed (those that
// passed a count of 255 with what they hold first).
int32_t FreeNodes() {
  FreeSaturatedNodes(made_nodes);
  int32_t counted = 0;
  for (trees* t : made_nodes) {
    if (t->IsPermanent()) continue;  // a leaf stays in its bucket
    if (RefCount(t) != 0) ++counted;
    for (trees*& slot : t->slots) slot = nullptr;
    TypedDeleter<trees>(t);
  }
  made_nodes.clear();
  return counted;
}

// Where the split of the program writes: the name line's name and ".v2"
// in the current folder, else the save dialog's answer.
std::string OutputPath(const std::string& program) {
  SplitSource = MakeStr(program.data(), static_cast<int32_t>(program.size()), 0);
  Ref<Str> name = HeaderOutputName();
  SplitSource.Reset();
  return name ? Text(name.get()) + ".v2" : folder + "/out.v2";
}

// The repackaged program the run wrote, if any; the file is removed.
bool TakeOutput(const std::string& path, std::string* text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  text->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  in.close();
  std::remove(path.c_str());
  return true;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The faults v2check finds, without those of names the grammar's funct
// section may declare (the fuzzed grammar's list is not known here).
std::string CheckerFaults(const std::string& text) {
  std::vector<v2check::Fault> faults = v2check::Check(text);
  std::erase_if(faults, [](const v2check::Fault& f) {
    return f.rule == v2check::rule::kDeclared && f.detail.starts_with("\"fn");
  });
  return v2check::Describe(faults);
}

}  // namespace

GrammarRun RunGrammar(const std::string& text, RunKind kind, void (*install)()) {
  StartOnce();
  {
    std::ofstream out(grammar_path, std::ios::binary | std::ios::trunc);
    out << text;
  }
  GrammarRun run;
  current = &run;
  current_kind = kind;
  ResetLibraryState();
  ResetRunStatus();
  ResetGenerators();
  if (kind == RunKind::kCompile) {  // as app/main.cpp installs them
    InstallCodeGenerator();
    InstallScannerGenerator();
  }
  if (install != nullptr) install();
  ResetScannerState();  // as at the start of the program
  OutputPathSetting = MakeStr((folder + "/MOXout.txt").c_str(), 0, 0);
  log_text.clear();
  alerts.clear();
  alert_at = 0;
  answer_pending = true;
  process_done.store(false);
  ProcessRec* p = StartProcess(MakeStr("fuzz", 0, 0), 0, 0);
  FUZZ_CHECK(p != nullptr);
  // The requests the compile sends to the GUI thread are answered meanwhile.
  host::RunModalLoop([] { return process_done.load(); });
  host::JoinThread(p->thread.load());
  if (CompileState > 0) MoxEnd();  // a goal's abort ended its process inside the compile
  BaseObject* compiler = RunMe.get();
  BaseObject* scanner = Gitoken.get();
  run.run_failed = RunFailed();
  ResetLibraryState();
  if (compiler != nullptr) DelTheMox(compiler);
  if (scanner != nullptr && scanner != goal_scanner) DelGoToken(scanner);
  run.nodes_counted = FreeNodes();
  run.log = log_text;
  std::tie(run.verdict, run.verdict_at) = LastVerdict(log_text);
  run.program = kind == RunKind::kSplit ? text : ReadFile(folder + "/MOXout.txt");
  run.segmented_written = TakeOutput(OutputPath(v2check::AsSplit(run.program)), &run.segmented);
  run.alert_at = alert_at;
  if (!alerts.empty()) {
    const std::string& alert = alerts.front();
    run.abort_message = alert.starts_with("====>> ") ? alert.substr(7) : alert;
  }
  current = nullptr;
  return run;
}

void CheckRun(const GrammarRun& run, RunKind kind) {
  FUZZ_CHECK(run.nodes_counted == 0);
  if (run.returned) {
    FUZZ_CHECK(run.mox_stack_top == 0);
    FUZZ_CHECK(run.nt_depth == 0);
  }
  if (kind == RunKind::kGoal) {
    FUZZ_CHECK(run.returned || !run.abort_message.empty());
    return;
  }
  if (kind == RunKind::kSplit) {
    if (!run.returned) {  // only an abort or the run-away log ends a split early
      FUZZ_CHECK(!run.abort_message.empty() || run.log.find("#### RunAway Log ####") != std::string::npos);
      return;
    }
    if (run.split_result == 0) {
      FUZZ_CHECK(!run.abort_message.empty() && run.abort_message.ends_with(" errors logged"));
      return;
    }
    FUZZ_CHECK(run.split_result == 1 && run.segmented_written);
    FUZZ_CHECK(v2check::SplitFaults(v2check::AsSplit(run.program), run.segmented).empty());
    return;
  }
  const bool aborted = !run.abort_message.empty();
  FUZZ_CHECK(!run.verdict.empty() || aborted);
  if (run.verdict == "Success") {
    FUZZ_CHECK(!aborted || run.alert_at > run.verdict_at);
    FUZZ_CHECK(!run.run_failed || aborted ||
               run.log.find("*** Split failed ***", run.verdict_at) != std::string::npos);
  }
  if (run.verdict == "Failed" || aborted) FUZZ_CHECK(run.run_failed);
  if (run.verdict == "Success" && !aborted && !run.run_failed) {
    FUZZ_CHECK(run.segmented_written);
    FUZZ_CHECK(v2check::SplitFaults(run.program, run.segmented).empty());
    FUZZ_CHECK(CheckerFaults(run.program).empty());
  }
}

}  // namespace mox::fuzz
