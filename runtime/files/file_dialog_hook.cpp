// The open and save dialogs belong to the window system above the run time.
#include "runtime/files/file_dialog_hook.h"

#include <atomic>
#include <optional>
#include <string>

#include "host/answers/answers.h"
#include "runtime/text/word_helpers.h"

namespace mox {
namespace {

// Passes each dialog request to the installed function, with the answer script as the starting and
// fallback choice. SetFileDialogHandler swaps null for AskAnswerScript, so RunFileDialog can call
// the loaded pointer without a test. AskAnswerScript copies the request's strings by length and
// turns the answer back into a Str.
std::string Plain(const Str* s) { return std::string(StrChars(s), static_cast<size_t>(StrLength(s))); }

Ref<Str> AskAnswerScript(const FileDialogRequest& request) {
  std::optional<std::string> path;
  if (request.save) {
    path = host::ProgramAnswerer().AskSaveFile({Plain(request.title), Plain(request.default_name),
                                                Plain(request.filter), Plain(request.default_ext),
                                                Plain(request.folder)});
  } else {
    // default_name is not passed on here; only a save offers one.
    path = host::ProgramAnswerer().AskOpenFile(
        {Plain(request.title), Plain(request.filter), Plain(request.default_ext), Plain(request.folder)});
  }
  if (!path) return nullptr;
  return MakeStr(path->data(), static_cast<int32_t>(path->size()), 0);
}

std::atomic<FileDialogFn> handler{&AskAnswerScript};

}  // namespace

void SetFileDialogHandler(FileDialogFn fn) { handler.store(fn != nullptr ? fn : &AskAnswerScript); }

Ref<Str> RunFileDialog(const FileDialogRequest& request) { return handler.load()(request); }

}  // namespace mox
