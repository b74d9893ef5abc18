/*
 * Collects trace text in one string and keeps the column and line count beside it. The writers
 * pass through sWriteText, except sWriteLn, which appends its own line feed; a line feed sent
 * through sWriteText would count as a column and not as a line.
 */
#include "grammar_lib/debug_channel.h"

namespace mox {
namespace {

std::string text;
int32_t column = 0;
int32_t lines = 0;

}  // namespace

int32_t Debugging = 0;
int32_t NoisyScan = 0;

void sWriteText(std::string_view chars) {
  text.append(chars);
  column += static_cast<int32_t>(chars.size());
}

void sWriteC(char ch) { sWriteText(std::string_view(&ch, 1)); }

void sWriteS(Ref<Str> s) {
  if (!s || s->Length() <= 0) return;
  std::string_view chars(s->Chars(), static_cast<size_t>(s->Length()));
  if (Debugging < 0 && chars.front() == '+') {
    Debugging = 0;
    sWriteLn();
    sWriteText(std::string(32, '+'));
    sWriteLn();
  }
  sWriteText(chars);
  // Tested after writing: "))" written at column 76 leaves 78 and ends the line.
  if (column > 77 && chars.front() == ')') sWriteLn();
}

void sWriteI(int32_t n) { sWriteText(std::to_string(n)); }

void sWriteLn() {
  text.push_back('\n');
  column = 0;
  ++lines;
}

void sWriteB(bool b) { sWriteText(b ? "true" : "false"); }

void ShoInt(int32_t n) {
  sWriteC(' ');
  sWriteI(n);
}

void ShoBool(bool b) { sWriteText(b ? " true" : " false"); }

const std::string& DebugChannelText() { return text; }

int32_t DebugColumn() { return column; }

int32_t DebugLineCount() { return lines; }

void ClearDebugChannel() {
  text.clear();
  column = 0;
  lines = 0;
}

}  // namespace mox
