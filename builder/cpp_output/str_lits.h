// String literals of the C++ output: the preparation of a source's text, the
// replacement of `_Str_("...")` calls by static arrays in the run time's
// static-string layout, and the definitions and extern header of the arrays.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/objects/ref.h"
#include "runtime/text/strings.h"

namespace mox {

// Prepares a source's whole text (consumed) for a C++ build: reads the digit
// of "#define _BASE_ 0x" into StrLitPrefix and compile option 1 (set for the
// digits 0 to 3), resets the literal state and removes the "//_{" and "//__ "
// marker comments.
Ref<Str> FixFunEquates(Ref<Str> text);

// With a text (consumed): returns it with each `_Str_("raw")` call replaced
// by the name of its static array and a comment, collecting the table. With
// a null text: the definitions text while StrLitCount is positive, the header
// text while it is negative, null when it is 0. The label names the step in
// progress lines. While CppHdrName is empty the text comes back unchanged.
Ref<Str> CppStrLits(Ref<Str> text, Ref<Str> label);

// The bytes a C literal's raw text stands for: \n \t \r \b, octal escapes of
// up to three digits 0 to 7, and a backslash before any other character
// gives that character.
std::string DecodeLiteral(std::string_view raw);

}  // namespace mox
