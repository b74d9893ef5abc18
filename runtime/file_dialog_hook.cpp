/*
 * Forwards file dialog requests to the installed handler; with none installed, a request returns
 * null at once.
 */
#include "runtime/file_dialog_hook.h"

#include <atomic>

namespace mox {
namespace {

Ref<Str> Cancelled(const FileDialogRequest&) { return nullptr; }

std::atomic<FileDialogFn> handler{&Cancelled};

}  // namespace

void SetFileDialogHandler(FileDialogFn fn) { handler.store(fn != nullptr ? fn : &Cancelled); }

Ref<Str> RunFileDialog(const FileDialogRequest& request) { return handler.load()(request); }

}  // namespace mox
