// The one-line text question, from any thread. Off the GUI thread it travels
// as request 2077 'AsTx': the requester takes " GooLok" and leaves the
// question in GooText; the dialog lets the lock go once it has read its
// texts; the executor takes the lock again and leaves the answer in GooText;
// the requester takes the answer and lets the lock go: one release for every
// take. On the GUI thread the dialog (resource 129) runs at once.
#pragma once

#include <cstdint>

#include "runtime/objects/ref.h"
#include "runtime/text/strings.h"

namespace mox {

// The flag the executor adds for a question it asks for a worker: " GooLok"
// is then held for the dialog already.
constexpr int32_t kAskForWorker = static_cast<int32_t>(0x80000000u);

// Asks with the prompt, offering the default's first line; returns the text
// given with OK, null for an empty text, Cancel, a dialog that could not be
// made, or a request that no GUI thread took. Consumes prompt and default.
// The flags only reach the log, apart from kAskForWorker.
Ref<Str> AskText(Ref<Str> prompt, Ref<Str> default_text, int32_t flags);

// The question as GooText carries it: the default's first line, LF, the
// prompt. Consumes the prompt.
Ref<Str> JoinQuestion(const Str* default_text, Ref<Str> prompt);

// The two parts again: the text before the first LF and the text after it
// (all of it is the default when there is no LF). Consumes the question.
struct QuestionParts {
  Ref<Str> default_text;
  Ref<Str> prompt;
};
QuestionParts SplitQuestion(Ref<Str> question);

}  // namespace mox
