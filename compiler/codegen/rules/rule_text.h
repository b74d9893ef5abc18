// The plain pieces of text the rule writers put out: fixed texts and the
// cells of the layout they set directly. Compile thread only.
#pragma once

#include <cstdint>
#include <string_view>

#include "grammar_lib/trees/boxes.h"
#include "compiler/codegen/text/text_out.h"
#include "grammar_lib/tables/image_array.h"
#include "grammar_lib/channels/output_channel.h"
#include "runtime/text/strings.h"

namespace mox::codegen {

// The text to the output as it stands (nothing for an empty text); true,
// so it chains with && between the steps of a writer.
inline bool Put(std::string_view text) {
  WriteText(text);
  return true;
}

// Cell 5 := flag: 1 when the next item needs no separating blank.
inline bool NoBlank(int32_t flag) { return fnputat(kLayoutNoBlank, flag); }

// flag := the ok-test flag (cell 3); false without an image.
inline bool GetOkTest(int32_t* flag) {
  __int__ box{kStackRecord};
  if (!fngetat(kLayoutOkTest, &box)) return false;
  *flag = box.value;
  return true;
}

}  // namespace mox::codegen
