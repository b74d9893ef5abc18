// The one-line text question belongs to the dialogs of the platform layer.
#include "runtime/hooks/ask_text_hook.h"

#include <atomic>

namespace mox {
namespace {

Ref<Str> AnswerDefault(Ref<Str>, Ref<Str> default_text, int32_t) { return default_text; }

std::atomic<AskTextFn> handler{&AnswerDefault};

}  // namespace

void SetAskTextHandler(AskTextFn fn) { handler.store(fn != nullptr ? fn : &AnswerDefault); }

Ref<Str> AskUserText(Ref<Str> prompt, Ref<Str> default_text, int32_t flags) {
  return handler.load()(std::move(prompt), std::move(default_text), flags);
}

}  // namespace mox
