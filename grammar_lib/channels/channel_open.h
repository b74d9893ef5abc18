// Opening the channels of a compile. Only the grammar is asked for: the open
// dialog with the prompt (and, for a name without the expected suffix, the
// question "Compile " + path + "?"); the output goes to the preset output
// path; the debug channel is the debug log.
#pragma once

#include <cstdint>

#include "runtime/objects/ref.h"
#include "runtime/text/strings.h"

namespace mox {

// The suffix the grammar's name should have (".mox"; ".v2" for intermediate
// text; null: any). The compile driver sets it; Abortit drops it.
extern Ref<Str> ExpectedInputSuffix;
// A path opened as the grammar without a dialog (null: ask).
extern Ref<Str> PresetInputPath;
// The path of the grammar file the compile read last (null: none yet).
extern Ref<Str> GrammarPath;
// The largest grammar file read: a position holds 24 bits of offset, so a
// longer file is refused before it is read.
inline constexpr int32_t kMaxGrammarBytes = 16 * 1024 * 1024;
// The output file, opened without a dialog ("MOXout.txt", relative to the
// default folder); null asks with the save dialog and the name "MOXout.v2".
extern Ref<Str> OutputPathSetting;

// Opens a channel (the prompt is consumed): 1 reads the chosen grammar
// whole into memory, 2 makes the output file anew, 3 is the debug log when
// it is open, 4 the library file in text form. Returns the channel (1-4), 0
// when it could not be opened or a dialog was cancelled or declined.
int32_t myFileOpen(int32_t channel, Ref<Str> prompt);

// For a path (borrowed) that lacks the expected suffix (ignoring case), asks
// "Compile " + path + "?"; 1 when the answer is not OK, else 0.
int32_t ConfirmCompile(const Str* path);

}  // namespace mox
