// The "prep" and "fix" passes over a module's C++ text.
#include "builder/cpp_output/fast_replace.h"

#include <string>
#include <utility>

#include "builder/compile_driver.h"
#include "builder/cpp_output/text_views.h"
#include "grammar_lib/compile/pre_mortem.h"
#include "runtime/files/debug_log_hook.h"
#include "runtime/format/form_int.h"
#include "runtime/text/str_concat.h"
#include "runtime/text/word_helpers.h"
#include "runtime/text/text_splice.h"

namespace mox {

namespace {

// Joins or converts lines by looking at each character with its neighbours in the source.
// PrepareCppText picks the way: FastReplacement builds a new text in one pass, asking Prepped or
// Fixed for each character, while ReplaceChains runs one whole-text replacement after another.
constexpr int32_t kPacifyBytes = 128;
constexpr size_t kLogBelow = 9999;

Ref<Str> Text(const char* text) { return MakeStr(text, 0, 0); }

// Returns the character to write, or a null character when it is to be left out. With ";", a line
// feed and "}", the line feed has before ';' and next '}' and goes, giving ";}".
char Prepped(const std::string& s, size_t i, char before) {
  char c = s[i];
  if (c != '\n') return c;
  char next = i + 1 < s.size() ? s[i + 1] : '\0';
  if (next == ')' || next == ',' || next == ';') return '\0';
  if (next == '}' && (before == '}' || before == ';')) return '\0';
  // The blank after the line feed is kept and separates ")" from "{"; in the case below there is
  // none, so the line feed itself turns into one.
  if (before == ')' && next == ' ' && i + 2 < s.size() && s[i + 2] == '{') return '\0';
  if (before == ')' && next == '{') return ' ';
  return c;
}

char Fixed(const std::string& s, size_t i, char before) {
  char c = s[i];
  if (c == '\r') return '\n';
  if (c == ' ' && before == '{' && i + 1 < s.size() && s[i + 1] == '/') return '\t';
  return c;
}

}  // namespace

Ref<Str> FastReplacement(int32_t mode, Ref<Str> text, Ref<Str> label) {
  if (StrLength(text.get()) <= 3) return text;
  std::string s(View(text.get()));
  Ref<Str> pacify_label = StrCat(0, std::move(label), Text(mode == kPrepMode ? "prep " : "fix "));
  std::string out;
  out.reserve(s.size());
  char before = '\0';
  size_t next_pacify = kPacifyBytes;
  for (size_t i = 0; i < s.size(); ++i) {
    char c = mode == kPrepMode ? Prepped(s, i, before) : Fixed(s, i, before);
    // The neighbour is the source character, not the one written, so a join does not affect the
    // next decision. After a line feed it is null, so the second of two line feeds no longer sees
    // the "}" or ")" before them.
    before = s[i] == '\n' ? '\0' : s[i];
    if (c == '\0') continue;
    out += c;
    if (out.size() >= next_pacify) {
      next_pacify += kPacifyBytes;
      TimelyPacify(pacify_label.Share(), static_cast<int32_t>(out.size()));
    }
  }
  if ((CapsLockLog != 0 || PreMoTracing != 0) && out.size() < kLogBelow) {
    Ref<Str> head = CatFormInt(Text("@@@@@ "), static_cast<int32_t>(out.size()), Text(" @@@@@ "));
    WriteDebugLog(StrCat(0, StrCat(0, std::move(head), ToStr(out)), Text("@@@@@")));
  }
  return ToStr(out);
}

Ref<Str> ReplaceChains(int32_t mode, Ref<Str> text) {
  if (mode == kPrepMode) {
    static constexpr const char* kPrep[][2] = {{"\n)", ")"},   {")\n {", ") {"}, {";\n}", ";}"},
                                                {"}\n}", "}}"}, {"\n;", ";"},     {"\n,", ","}};
    // The pairs hold the text to find first, the reverse of ReplacAll's argument order.
    for (const auto& step : kPrep) text = ReplacAll(Text(step[1]), Text(step[0]), std::move(text));
    return text;
  }
  text = ReplacAll(Text("\n"), Text("\r"), std::move(text));
  return ReplacAll(Text("{\t/"), Text("{ /"), std::move(text));
}

Ref<Str> PrepareCppText(int32_t mode, Ref<Str> text, Ref<Str> label) {
  if (FastReplaceOn != 0) return FastReplacement(mode, std::move(text), std::move(label));
  return ReplaceChains(mode, std::move(text));
}

}  // namespace mox
