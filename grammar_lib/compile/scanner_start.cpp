// Starting and restarting the scanner of a compile.
#include "grammar_lib/compile/scanner_start.h"

#include "grammar_lib/channels/debug_channel.h"
#include "grammar_lib/compile/scanner_hooks.h"
#include "grammar_lib/tables/string_table.h"
#include "grammar_lib/tables/token_match.h"
#include "runtime/files/debug_log_hook.h"
#include "runtime/objects/static_data.h"

namespace mox {
namespace {

// Starts the scanner on its first token, or takes it back to where that first start began. The two
// cases share saved_input_position, so a first start has to come before a restart that rewinds.
// Generated code can then ask for the token position through a box.
constinit StaticString kStartScanLine("- StartScan");

int32_t saved_input_position = 0;

}  // namespace

bool fnStartScanner(bool restart) {
  if (LogPhase > 999) NoisyScan = 1;
  if (Debugging > 0 || NoisyScan != 0) {
    sWriteLn();
    sWriteText("*StartScanner* ");
  }
  const InputRewind* input = CurrentInputRewind();
  if (restart) {
    sWriteC('T');
    if (input != nullptr && input->held_in_memory()) input->restore(saved_input_position);
    if (Gitoken) Gitoken->ReInit();
  } else {
    // Must be taken before GoGetIt reads, or a restart would miss the start of the text.
    saved_input_position = input != nullptr ? input->position() : 0;
    sWriteC('F');
  }
  LastCharacter = 0;
  if (!restart) {
    SrcPos = DriverStartPos;
    TokenStart = DriverStartPos;
  }
  if (Gitoken) Gitoken->GoGetIt();
  WriteDebugLog(kStartScanLine.ref());
  return true;
}

bool fnsrctoklinch(__int__* box) {
  if (Debugging > 1) {
    sWriteC('#');
    sWriteI(TokenStart >> 12);
    sWriteC('.');
    sWriteI(TokenStart & 0xFFF);
    sWriteC(' ');
  }
  if (IsNullRef(box)) return false;
  PutBox(box, TokenStart);
  return true;
}

}  // namespace mox
