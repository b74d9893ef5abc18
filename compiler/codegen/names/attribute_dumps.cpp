#include "compiler/codegen/names/attribute_dumps.h"

#include <string_view>

#include "compiler/codegen/names/type_names.h"
#include "compiler/codegen/names/variable_names.h"
#include "compiler/codegen/text/layout_writers.h"
#include "compiler/codegen/text/text_out.h"
#include "compiler/kit/companion.h"
#include "compiler/kit/frame.h"
#include "compiler/kit/node_codes.h"
#include "compiler/kit/tree_shapes.h"
#include "grammar_lib/tables/image_array.h"
#include "grammar_lib/channels/output_channel.h"
#include "grammar_lib/channels/output_writers.h"
#include "grammar_lib/trees/tree_access.h"
#include "runtime/objects/int32.h"
#include "runtime/objects/static_data.h"

namespace mox::codegen {
namespace {

constinit StaticString kSho("Sho");
constinit StaticString kOpen("(");
constinit StaticString kEnd(");");

constexpr int32_t kTypeChild = 3;       // of at
constexpr int32_t kDumpColumns = 20;    // reserved beside the name and type word
constexpr int32_t kWordColumns = 5;     // "Sho", "(", ... counted with the type word
constexpr int32_t kTokenFormMode = 7;   // above it attributes take their token form
constexpr int32_t kFoldIndent = 2;

// The suffixes by type code, from int; a declared type is an int.
constexpr std::string_view kSuffixes[] = {"Int", "Bool", "Tree", "Sett", "Table", "Strn"};

}  // namespace

// showdeprams(int col, int mode) on at | - -> showdeprams(previous), fold, "Sho" suffix "(" var ");" | col added
bool ntshowdeprams(int32_t col, int32_t mode, Ref<trees> thetree) {
  NtFrame nt("ntshowdeprams", showdeprams_err, AsTree(thetree.get()), AsInt(col), AsInt(mode));
  const trees* t = thetree.get();
  nt.ok = nt.Alt(
      [&] {
        LocalInt type_width;
        LocalInt name_length;
        return IsCode(t, code::kAt) && ntshowdeprams(col, mode, ChildOf(t, kAttrPrevious)) &&
               ntTypeNameSize(ChildOf(t, kTypeChild), 0, &type_width) && ntVarNameLen(&name_length, thetree.Share()) &&
               ntLineFold(-WrapAdd(WrapAdd(name_length.value, kDumpColumns), type_width.value), false, kFoldIndent,
                          kFoldIndent, 0) &&
               ntLineAddLen(WrapAdd(type_width.value, kWordColumns), nullptr) && Then([] { WriteS(kSho.ref()); }) &&
               ntshowshow(0, ChildOf(t, kTypeChild)) && Then([] { WriteS(kOpen.ref()); }) &&
               fnputat(kLayoutNoBlank, 1) &&
               ntshovar({.tokattrs = mode > kTokenFormMode, .nonlocal = true}, 0, nullptr, thetree.Share()) &&
               Then([] { WriteS(kEnd.ref()); }) && fnputat(kLayoutNoBlank, 0);
      },
      [&] { return !t && ntLineAddLen(col, nullptr); });
  return nt.Exit();
}

// showshow(int) on ty[n] -> the suffix of n (Int for a declared type); none for n below 1
bool ntshowshow(int32_t unused, Ref<trees> thetree) {
  NtFrame nt("ntshowshow", showshow_err, AsTree(thetree.get()), AsInt(unused));
  int32_t n = TreeIntOf(thetree.get());
  nt.ok = IsCode(thetree.get(), code::kTy) && n >= kTypeInt && Then([n] {
            std::string_view suffix = n <= kTypeStr ? kSuffixes[n - kTypeInt] : kSuffixes[0];
            WriteText(suffix);
          });
  return nt.Exit();
}

bool showdeprams_err(int32_t k) { return NoMessages(k); }
bool showshow_err(int32_t k) { return NoMessages(k); }

}  // namespace mox::codegen
