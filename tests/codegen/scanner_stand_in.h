// The tests' stand-in for the scanner generator in whole compiles: the
// frame of section 4 around an empty scanner package, the layout cells as
// the scanner generator leaves them, and the first rule defined handed back
// as the goal's name.
#pragma once

#include <cstdint>
#include <utility>

#include "compiler/kit/generator_defaults.h"
#include "grammar_lib/tables/image_array.h"
#include "grammar_lib/channels/output_channel.h"
#include "grammar_lib/channels/output_writers.h"

namespace mox::testing {

inline bool StandInScanner(int32_t keys, int32_t grammar_name, Ref<trees> environment, __int__* states,
                           __int__* width, __int__* goal_name) {
  auto put = [](const char* text) { WriteS(MakeStr(text, 0, 0)); };
  WriteLx();
  WriteLx();
  put("package Scann");
  put("XXX; import MoxLib;");
  put(".");
  WriteLx();
  WriteLx();
  put("package ");
  fnspell(grammar_name);
  put("; import Scann");
  put("XXX; import MoxLib;");
  WriteLx();
  WriteLx();
  fnputat(kLayoutLastLine, -1);
  for (int32_t cell = kLayoutColumn; cell <= kLayoutNoBlank; ++cell) fnputat(cell, 0);
  return DefaultBuildScanner(keys, grammar_name, std::move(environment), states, width, goal_name);
}

}  // namespace mox::testing
