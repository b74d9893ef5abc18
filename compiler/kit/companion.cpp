/*
 * Writes the message for a failed step's error number to the error line and aborts the compile
 * with it.
 */
#include "compiler/kit/companion.h"

#include "grammar_lib/compile/abort_guard.h"
#include "grammar_lib/channels/output_channel.h"
#include "grammar_lib/channels/output_writers.h"
#include "runtime/text/strings.h"

namespace mox {
namespace {

void WriteText(std::string_view text) {
  if (!text.empty()) WriteS(MakeStr(text.data(), static_cast<int32_t>(text.size()), 0));
}

}  // namespace

bool ErrorCompanion(int32_t k, std::span<const ErrMessage> messages, int32_t name) {
  if (k == 0) return true;
  BeginErrorLine();
  for (const ErrMessage& m : messages) {
    // The first entry with number k wins and ends the search; no return follows the loop because
    // EndErrorMessage does not come back.
    if (m.k != k) continue;
    WriteLx();
    WriteText(m.text);
    if (m.spell) fnspell(name);
    WriteText(m.tail);
    break;
  }
  EndErrorMessage();
}

void StartErrorMessage() {
  BeginErrorLine();
  WriteLx();
}

void EndErrorMessage() { Abortit(ErrorLine.Share()); }

}  // namespace mox
