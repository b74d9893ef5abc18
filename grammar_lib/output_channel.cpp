/*
 * Appends generated text unchanged to one string, which grows until ClearOutputChannel empties it;
 * WriteS accepts null.
 */
#include "grammar_lib/output_channel.h"

namespace mox {
namespace {

std::string text;

}  // namespace

void WriteC(char c) { text.push_back(c); }

void WriteS(Ref<Str> s) {
  if (s) text.append(s->Chars(), static_cast<size_t>(s->Length()));
}

const std::string& OutputChannelText() { return text; }

void ClearOutputChannel() { text.clear(); }

}  // namespace mox
