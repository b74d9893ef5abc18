// Error companions: `<name>_err([name,] k)` turns the error number k of a
// failed step into the nonterminal's message and ends the compile.
//
//   // decln_err(name, k): the messages of the declaration section
//   bool decln_err(int32_t name, int32_t k) {
//     static constexpr ErrMessage kMessages[] = {
//         {2, "type name ", kSpellName, " already defined"},
//         {4, "value already defined"},
//     };
//     return ErrorCompanion(k, kMessages, name);
//   }
//
// k = 0 answers true at once (the failure was silent). Any other k starts
// the error line (BeginErrorLine), writes message k when there is one (a line
// end, its text, the name spelled out, its tail) and aborts the compile with
// the collected line; a k without a message aborts with the bare line.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace mox {

enum SpellName : bool { kNoName = false, kSpellName = true };

struct ErrMessage {
  int32_t k;
  std::string_view text;
  SpellName spell = kNoName;  // the companion's name (a string id) after the text
  std::string_view tail = {};
};

// The companion of a nonterminal with the given messages; never returns
// for k other than 0.
bool ErrorCompanion(int32_t k, std::span<const ErrMessage> messages = {}, int32_t name = 0);

// The companion of a nonterminal without messages.
inline bool NoMessages(int32_t k) { return ErrorCompanion(k); }

// For a companion that writes a message of its own shape: the error line
// begun and a line end written; then the message goes out through the
// output writers (WriteS, fnspell, WriteI ...) and EndErrorMessage aborts.
void StartErrorMessage();
[[noreturn]] void EndErrorMessage();

}  // namespace mox
