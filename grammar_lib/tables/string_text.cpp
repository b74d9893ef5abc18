// Reading the texts of the string table.
#include "grammar_lib/tables/string_text.h"

#include <string>

#include "grammar_lib/compile/abort_guard.h"
#include "grammar_lib/channels/debug_channel.h"
#include "grammar_lib/channels/output_channel.h"
#include "grammar_lib/tables/string_table.h"

namespace mox {
namespace {

// Turns string ids into text, lengths and characters, handing results to generated code through
// boxes. Character and length reads rest on StringChars and myLength, which give null and 0 for an
// id without text, so ids are not checked again here. Quoting depends on the test below: a_b stays
// bare, while a-b gets backquotes.
bool PlainChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

Ref<Str> StringText(int32_t s) {
  const char* chars = StringChars(s);
  if (chars == nullptr) return nullptr;
  return MakeStr(chars, myLength(s), 0);
}

Ref<Str> Quoted(int32_t s) {
  const char* chars = StringChars(s);
  if (chars == nullptr) return nullptr;
  std::string text(chars, static_cast<size_t>(myLength(s)));
  for (char c : text) {
    if (!PlainChar(c)) {
      // The assignment can invalidate the iterators of the loop over text, so the break must
      // follow directly.
      text = "`" + text + "`";
      break;
    }
  }
  return MakeStr(text.c_str(), static_cast<int32_t>(text.size()), 0);
}

void SpellIt(int32_t s, int32_t flag) {
  CalledOften();
  if (flag != 0) {
    sWriteS(Quoted(s));
  } else {
    WriteS(StringText(s));
  }
}

void ShowStrings() {
  // Ids advance by 3; a skipped id such as 63 is listed too, as an empty text of category 0.
  for (int32_t id = 30; id < EndStrs; id += 3) {
    sWriteLn();
    sWriteI(id);
    sWriteC(':');
    sWriteI(StringCategory(id));
    sWriteC(' ');
    SpellIt(id, 1);
  }
  sWriteLn();
}

void ShoStrn(int32_t s) {
  ShoInt(s);
  if (myLength(s) > 0) {
    sWriteC('=');
    sWriteS(Quoted(s));
  }
}

bool fncharat(int32_t n, int32_t s, __int__* box) {
  const char* chars = StringChars(s);
  if (IsNullRef(box) || chars == nullptr || n < 0 || n >= myLength(s)) return false;
  // The cast keeps bytes above 127 positive where char is signed: 0xE9 gives 233.
  PutBox(box, static_cast<unsigned char>(chars[n]));
  return true;
}

bool fncharval(__int__* box) {
  if (IsNullRef(box)) return false;
  // Only the low byte is kept, so -1 would be reported as 255.
  int32_t ch = LastCharacter & 0xFF;
  PutBox(box, ch);
  if (NoisyScan != 0) {
    sWriteText("*charval=");
    sWriteI(ch);
    sWriteC('.');
  }
  return true;
}

bool fnlength(int32_t s, __int__* box) {
  if (IsNullRef(box)) return false;
  // An id that names no text still succeeds, with length 0; only a null box fails.
  int32_t length = myLength(s);
  PutBox(box, length);
  if (Debugging > 1) {
    sWriteText("*length:");
    ShoInt(s);
    ShoInt(length);
    sWriteC(' ');
  }
  return true;
}

bool fnlengthref(int32_t s, __int__* box) { return fnlength(s, box); }

bool fnequalstr(int32_t k, int32_t s, int32_t t) {
  bool equal = EquivEqualStr(k, s, t, 0);
  if (Debugging > 1) {
    ShoStrn(s);
    sWriteC(equal ? '=' : '!');
    ShoStrn(t);
    sWriteC(' ');
  }
  return equal;
}

}  // namespace mox
