// The output channel as the data structures see it: the writers that put
// generated text out. Until the channels of a compile exist, the text is kept
// in memory, where tests read it; the channel work routes it to the output
// file instead.
#pragma once

#include <string>

#include "runtime/ref.h"
#include "runtime/strings.h"

namespace mox {

void WriteC(char c);
void WriteS(Ref<Str> s);  // consumes s; nothing for null

const std::string& OutputChannelText();
void ClearOutputChannel();

}  // namespace mox
