// The frame of the generated file: its header (the compile date, the name
// line the splitter reads, the imports, the driver class and main, closed
// by "."), one line per declared global, and the closing "." with the check
// that the goal rule carries the grammar's name. The header and the closing
// go out through the plain writers and touch no layout cell; a global's
// line goes through the type writer and the layout writers.
//
// The file's marker texts are the splitter's constants
// (grammar_lib/channels/output_markers.h); the texts around them are here. Compile
// thread only.
#pragma once

#include <cstdint>

#include "grammar_lib/trees/trees.h"
#include "runtime/objects/ref.h"

namespace mox::codegen {

// The fixed texts of the header, in the order written.
namespace frame_text {
inline constexpr char kCommentOpen[] = "/* ";
inline constexpr char kCompiledBy[] = ".v2 (comp'd by MOX2V2m14 on ";
inline constexpr char kCommentClose[] = ") */  package ";
inline constexpr char kSystemImports[] = "import System; import TreesLib; import MoxLib;";
inline constexpr char kImportName[] = "import ";
inline constexpr char kMainClass[] = "class theMOX extends _Moxgem_ {boolean MOXmain() {return nt";
inline constexpr char kMainClassEnd[] = "();}};";
inline constexpr char kMainOpen[] = "void main() {";
inline constexpr char kMainObjects[] = " RunMe = new theMOX; Gitoken = new GoToken;";
inline constexpr char kMainDriver[] = " DoMOXmain(";
inline constexpr char kMainEnd[] = ");}~main";
inline constexpr char kFileEnd[] = ".";
// The name line's blanks before its quote, the marker's eight included.
inline constexpr int32_t kNameLineBlanks = 60;
// The field of a declared global is this prefix and its name, in the
// declaration as in every use.
inline constexpr char kGlobalPrefix[] = "gl";
}  // namespace frame_text

// startoutput(str name): header lines 1 to 10 and the "." of line 11,
// without its line end. The date is year * 10000 + month * 100 + day; the
// back-end number is the name's (1 for MOX2V2..., 9 for a name the registry
// does not list). False, with what came before written, when the name is
// not a valid string id.
bool ntstartoutput(int32_t name);
// globalname(int name, tree type, tree constant): a line end, a blank, the
// type word of a plain declaration and a blank, "gl" and the name, for a
// constant " = " and its value ("true" for a truth value), ";". False when
// the type is not a ty node or the name cannot be spelled.
bool ntglobalname(int32_t name, Ref<trees> type, Ref<trees> constant);
// dolibrary(table): the library hook; its traces only. True.
bool ntdolibrary(Ref<trees> table);

bool startoutput_err(int32_t k);
bool globalname_err(int32_t k);
bool dolibrary_err(int32_t k);

}  // namespace mox::codegen
