#include "compiler/codegen/text/output_frame.h"

#include <utility>

#include "compiler/codegen/names/type_names.h"
#include "compiler/codegen/text/layout_writers.h"
#include "compiler/codegen/text/text_out.h"
#include "compiler/kit/companion.h"
#include "compiler/kit/frame.h"
#include "compiler/kit/tree_shapes.h"
#include "grammar_lib/compile/compile_services.h"
#include "grammar_lib/compile/magic_import.h"
#include "grammar_lib/channels/output_channel.h"
#include "grammar_lib/channels/output_markers.h"
#include "grammar_lib/channels/output_writers.h"
#include "grammar_lib/trees/tree_access.h"

namespace mox::codegen {
namespace {

// A compile date counts the years from 2000; the file shows the whole year.
constexpr int32_t kCenturyDate = 20000000;

// Line 1 as far as the grammar's name: "/* " name; false when the name has
// no text.
bool CommentWithName(int32_t name) {
  WriteText(frame_text::kCommentOpen);
  return fnspell(name);
}

// The rest of line 1: the compile date and the program's empty package name.
void CompileDate() {
  WriteText(frame_text::kCompiledBy);
  LocalInt date, time;
  fndatetime(&date, &time);
  WriteI(date.value + kCenturyDate);
  WriteText(frame_text::kCommentClose);
  fnascii('"');
  fnascii('"');
  WriteText(";");
  WriteLx();
}

// Line 2: the blanks, the marker's quote, the name, a quote.
void NameLine(int32_t name) {
  constexpr int32_t kMarkerBlanks = static_cast<int32_t>(sizeof markers::kNameLine) - 2;
  WriteBlanks(frame_text::kNameLineBlanks - kMarkerBlanks);
  WriteText(markers::kNameLine);
  fnspell(name);
  fnascii('"');
  WriteLx();
}

// Line 3 and the back-end number of the name.
int32_t SystemImports(int32_t name) {
  WriteText(frame_text::kSystemImports);
  LocalInt back_end;
  fnmagicimp(name, &back_end);
  WriteLx();
  return back_end.value;
}

// Line 4: the scanner package's import and the grammar's own, which the
// splitter replaces by its segments' imports.
void PackageImports(int32_t name) {
  WriteText(markers::kScannerImport);
  WriteText(frame_text::kImportName);
  fnspell(name);
  WriteText(";");
  WriteLx();
  WriteLx();
}

// Lines 6 to 11: the driver class, main and the ".".
void DriverAndMain(int32_t name, int32_t back_end) {
  WriteText(frame_text::kMainClass);
  fnspell(name);
  WriteText(frame_text::kMainClassEnd);
  WriteLx();
  WriteLx();
  WriteText(frame_text::kMainOpen);
  WriteLx();
  WriteText(frame_text::kMainObjects);
  WriteLx();
  WriteText(frame_text::kMainDriver);
  WriteI(back_end);
  WriteText(frame_text::kMainEnd);
  WriteLx();
  WriteText(frame_text::kFileEnd);
}

}  // namespace

// startoutput(str name) -> the header, lines 1 to 11
bool ntstartoutput(int32_t name) {
  NtFrame nt("ntstartoutput", startoutput_err, AsStrn(name));
  nt.ok = CommentWithName(name) && Then([&] {
    CompileDate();
    NameLine(name);
    int32_t back_end = SystemImports(name);
    PackageImports(name);
    DriverAndMain(name, back_end);
  });
  return nt.Exit();
}

// globalname(int name, tree type, tree constant)
//   -> line end " " type-word " " "gl" name [" = " value] ";"
bool ntglobalname(int32_t name, Ref<trees> type, Ref<trees> constant) {
  NtFrame nt("ntglobalname", globalname_err, AsInt(name), AsTree(type.get()));
  LocalInt code;
  nt.ok = ntshowtype(false, true, 0, &code, std::move(type)) && Then([] { WriteText(frame_text::kGlobalPrefix); }) &&
          fnspell(name) && Then([&] {
            if (!constant) return;
            WriteText(" = ");
            if (code.value == kTypeBool) {
              WriteText("true");
            } else {
              WriteI(treeint(constant.Share()));
            }
          }) &&
          ntOutSemi();
  return nt.Exit();
}

// dolibrary(table) -> nothing
bool ntdolibrary(Ref<trees> table) {
  NtFrame nt("ntdolibrary", dolibrary_err, AsTable(table.get()));
  return nt.Exit();
}

bool startoutput_err(int32_t k) { return NoMessages(k); }
bool globalname_err(int32_t k) { return NoMessages(k); }
bool dolibrary_err(int32_t k) { return NoMessages(k); }

}  // namespace mox::codegen
