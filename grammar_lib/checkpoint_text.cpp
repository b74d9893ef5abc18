/*
 * Keeps one reader function and answers with its text, or null without one.
 */
#include "grammar_lib/checkpoint_text.h"

namespace mox {
namespace {

CheckpointTextFn reader = nullptr;

}  // namespace

void SetCheckpointText(CheckpointTextFn fn) { reader = fn; }

Ref<Str> CurrentCheckpointText() { return reader != nullptr ? reader() : nullptr; }

}  // namespace mox
