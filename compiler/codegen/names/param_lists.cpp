/*
 * Writes the parameter lists and heads of generated functions, and checks the actual attributes of
 * a call against the formal ones. ntmakeforward writes a head, calling ntparamlist once for the
 * inherited and once for the synthesized attributes and carrying between them whether a parameter
 * has been written. ntactualformal writes no code: it walks both chains in step and sets an error
 * code ahead of the tests, which actualformal_err turns into a message. Attribute chains start at
 * the last attribute, so the writer recurses before it writes while the checker compares from the
 * end.
 */
#include "compiler/codegen/names/param_lists.h"

#include <string_view>
#include <utility>

#include "compiler/codegen/names/type_names.h"
#include "compiler/codegen/names/variable_names.h"
#include "compiler/codegen/text/layout_writers.h"
#include "compiler/codegen/text/text_out.h"
#include "compiler/kit/companion.h"
#include "compiler/kit/frame.h"
#include "compiler/kit/node_codes.h"
#include "compiler/kit/tree_shapes.h"
#include "compiler/semantics/types.h"
#include "grammar_lib/tables/image_array.h"
#include "grammar_lib/channels/output_channel.h"
#include "grammar_lib/channels/output_writers.h"
#include "grammar_lib/trees/tree_access.h"
#include "runtime/objects/int32.h"
#include "runtime/objects/static_data.h"

namespace mox::codegen {
namespace {

constinit StaticString kHead("boolean nt");
constinit StaticString kNoParameters("()");
constinit StaticString kSubjectOnly("(tree thetree)");
constinit StaticString kOpen("(");
constinit StaticString kSubjectLast("tree thetree)");
constinit StaticString kClose(")");

constexpr int32_t kTypeChild = 3;  // of at and ar
constexpr int32_t kActual = 2;     // of ar
// Covers the 13 characters of kSubjectLast and two columns more.
constexpr int32_t kSubjectColumns = 15;
constexpr int32_t kSeparatorColumns = 4;

// The messages of a mismatch: the text, then the caller and a joining word
// when the message names both.
struct Mismatch {
  int32_t k;
  std::string_view text;
  std::string_view joint = {};  // empty: only the callee is named
};
// The codes match the numbers given to nt.Err and receiver in ntactualformal; a code changed in
// one place must be changed in the other. Several codes share a text because they belong to
// different kinds of actual.
constexpr Mismatch kMismatches[] = {
    {1, "too few actual attributes, calling "},
    {2, "too many actual attributes, calling "},
    {3, "attribute type mismatch, ", " calling "},
    {4, "too many actual attributes, calling "},
    {5, "attribute type mismatch, ", " calls "},
    {6, "too many actual attributes, calling "},
    {7, "attribute type mismatch, ", " called "},
};


}  // namespace

// paramlist(int refkind, bool comma ^bool written) on - | at -> written := comma | paramlist(previous), fold, shovar
bool ntparamlist(int32_t refkind, bool comma, __bool__* written, Ref<trees> thetree) {
  NtFrame nt("ntparamlist", paramlist_err, AsTree(thetree.get()), AsInt(refkind), AsBool(comma));
  const trees* t = thetree.get();
  // An empty chain hands the caller's flag back unchanged, so an empty inherited list does not
  // make the synthesized list start as if a parameter preceded it.
  bool result = comma;
  nt.ok = nt.Alt([&] { return !t; },
                 [&] {
                   LocalBool before;
                   LocalInt name_length;
                   LocalInt type_width;
                   // The earlier attributes are written first, and before then tells whether
                   // anything stands ahead of this one. The width is measured before the name is
                   // written, so that the fold can still move the whole parameter to a new line.
                   return IsCode(t, code::kAt) &&
                          ntparamlist(refkind, comma, &before, ChildOf(t, kAttrPrevious)) &&
                          ntVarNameLen(&name_length, thetree.Share()) &&
                          ntTypeNameSize(ChildOf(t, kTypeChild), refkind, &type_width) && [&] {
                            // A name of 8 columns and a type of 5 reserve 8 + 5 + 4 = 17 columns.
                            int32_t length = WrapAdd(WrapAdd(name_length.value, type_width.value), kSeparatorColumns);
                            return ntLineFold(length, before.value, -1, 1, length);
                          }() &&
                          ntshovar({.refkind = refkind, .listed = true, .decl = true, .nonlocal = true}, 0, nullptr,
                                   thetree.Share()) &&
                          Then([&] { result = true; });
                 });
  return nt.Exit(OutBool(written, result));
}

// makeforward(str name, tree inh, tree syn, int kind, bool proto) -> "boolean nt" name params [";" line end]
bool ntmakeforward(int32_t name, Ref<trees> inh, Ref<trees> syn, int32_t kind, bool proto) {
  NtFrame nt("ntmakeforward", makeforward_err, AsStrn(name), AsTree(inh.get()), AsTree(syn.get()), AsInt(kind),
             AsBool(proto));
  // Without attributes the whole list is a fixed text chosen by the kind. A kind that is neither
  // parser nor transformer matches no alternative to the end, and the routine returns false.
  bool bare = !inh && !syn;
  nt.ok = Then([] { WriteS(kHead.ref()); }) && fnspell(name) &&
          nt.Alt([&] { return bare && kind == kRuleKindParser && Then([] { WriteS(kNoParameters.ref()); }); },
                 [&] { return bare && kind == kRuleKindTransformer && Then([] { WriteS(kSubjectOnly.ref()); }); },
                 [&] {
                   LocalBool w;
                   return Then([] { WriteS(kOpen.ref()); }) && fnputat(kLayoutNoBlank, 1) &&
                          ntparamlist(0, false, &w, inh.Share()) && ntparamlist(-2, w.value, nullptr, syn.Share()) &&
                          nt.Alt([&] {
                            // The flag can be a constant true: a transformer without attributes
                            // was handled above, so at least one parameter precedes the subject
                            // here.
                            return kind == kRuleKindTransformer && ntLineFold(kSubjectColumns, true, 2, 0, 0) &&
                                   Then([] { WriteS(kSubjectLast.ref()); });
                          },
                                 [&] { return kind == kRuleKindParser && Then([] { WriteS(kClose.ref()); }); });
                 }) &&
          (!proto || (ntOutSemi() && Then([] { WriteLx(); })));
  return nt.Exit();
}

// actualformal(tree formal, str callee, str caller) on - | ar(rest, vr(vtype), tf) | ar(rest, ca(tv(vtype), -), tf)
// | ar(rest, -, atype) -> counts and types checked from the last attribute back
bool ntactualformal(Ref<trees> formal, int32_t callee, int32_t caller, Ref<trees> thetree) {
  // The lambda binds both names, because the frame passes its error companion nothing but the
  // code.
  NtFrame nt("ntactualformal", [callee, caller](int32_t k) { return actualformal_err(callee, caller, k); },
             AsTree(thetree.get()), AsTree(formal.get()), AsStrn(callee), AsStrn(caller));
  const trees* t = thetree.get();
  const trees* f = formal.get();
  Ref<trees> actual = ChildOf(t, kActual);
  Ref<trees> free_type = ChildOf(t, kTypeChild);
  Ref<trees> formal_type = ChildOf(f, kTypeChild);
  Ref<trees> compared;
  // A receiver whose type is still free: the formal must be there, and its
  // type binds the free one.
  auto receiver = [&](int32_t missing, int32_t mismatch, Ref<trees> own_type) {
    // Each code is set just before the test it describes: first that a formal exists, then that
    // its type agrees. On success compared becomes the receiver's own type, which the common check
    // further down still has to match.
    return IsCode(free_type.get(), code::kTf) && nt.Err(missing) && IsCode(f, code::kAt) && nt.Err(mismatch) &&
           ntsameType(formal_type.Share(), free_type.Share()) && Then([&] { compared = std::move(own_type); });
  };
  Ref<trees> temporary = ChildOf(actual.get(), 1);
  nt.ok = nt.Alt(
      [&] { return !t && nt.Err(1) && !f; },
      [&] {
        return IsCode(t, code::kAr) &&
               nt.Alt([&] { return IsCode(actual.get(), code::kVr) && receiver(2, 3, ChildOf(actual.get(), 1)); },
                      [&] {
                        return IsCode(actual.get(), code::kCa) && IsCode(temporary.get(), code::kTv) &&
                               receiver(4, 5, ChildOf(temporary.get(), 1));
                      },
                      [&] { return nt.Err(6) && IsCode(f, code::kAt) && Then([&] { compared = free_type.Share(); }); }) &&
               nt.Err(7) && ntsameType(formal_type.Share(), compared.Share()) && nt.Err(0) &&
               ntactualformal(ChildOf(f, kAttrPrevious), callee, caller, ChildOf(t, kAttrPrevious));
      });
  return nt.Exit();
}

bool paramlist_err(int32_t k) { return NoMessages(k); }
bool makeforward_err(int32_t k) { return NoMessages(k); }

bool actualformal_err(int32_t callee, int32_t caller, int32_t k) {
  for (const Mismatch& m : kMismatches) {
    if (m.k != k) continue;
    StartErrorMessage();
    WriteText(m.text);
    // With caller A and callee B, code 3 reads "attribute type mismatch, A calling B", while code
    // 1, which has no joint, reads "too few actual attributes, calling B".
    if (!m.joint.empty()) {
      fnspell(caller);
      WriteText(m.joint);
    }
    fnspell(callee);
    EndErrorMessage();
  }
  return ErrorCompanion(k);
}

}  // namespace mox::codegen
