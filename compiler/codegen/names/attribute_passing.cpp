/*
 * Writes the generated statements that move values between a function's variables and their
 * holders. ntcopydeprams walks a chain of attributes back to its start and, on the way out, passes
 * each one to ntwraptobject; that routine takes vt trees apart and leaves each single variable to
 * CopyOne. All of them return false as soon as a step fails, and text may already have gone to the
 * output by then.
 */
#include "compiler/codegen/names/attribute_passing.h"

#include <utility>

#include "compiler/codegen/names/type_names.h"
#include "compiler/codegen/names/variable_names.h"
#include "compiler/codegen/text/layout_writers.h"
#include "compiler/kit/companion.h"
#include "compiler/kit/frame.h"
#include "compiler/kit/node_codes.h"
#include "compiler/kit/tree_shapes.h"
#include "grammar_lib/tables/image_array.h"
#include "grammar_lib/channels/output_channel.h"
#include "grammar_lib/channels/output_writers.h"
#include "runtime/objects/static_data.h"

namespace mox::codegen {
namespace {

constinit StaticString kIf("if (");
constinit StaticString kNotNull("!=null) ");
constinit StaticString kExchange("_XCH_(");
constinit StaticString kComma(",");
constinit StaticString kAssign("=");
constinit StaticString kClose(")");

constexpr int32_t kStatementColumn = 5;
// The by-reference form that names the holder itself, as the null test needs, and not the value
// inside it.
constexpr int32_t kHolder = -1;

// A use of the variable in the by-reference form refkind.
bool Name(const Ref<trees>& var, int32_t refkind, bool tokattrs) {
  return ntshovar({.refkind = refkind, .tokattrs = tokattrs, .nonlocal = true}, 0, nullptr, var.Share());
}

// One statement for a single variable.
bool CopyOne(bool tokattrs, const Ref<trees>& var, int32_t dir, int32_t indent) {
  LocalInt type;
  bool tested = !tokattrs && IsCode(var.get(), code::kAt);
  if (!ntNewLine(indent, kStatementColumn)) return false;
  if (tested && !(Then([] { WriteS(kIf.ref()); }) && fnputat(kLayoutNoBlank, 1) && Name(var, kHolder, false) &&
                  Then([] { WriteS(kNotNull.ref()); }))) {
    return false;
  }
  // The type is needed before either operand is written, because it decides between an assignment
  // and an exchange, and with that the opening, the separator and the closing parenthesis.
  if (!nttypenum(&type, var.Share())) return false;
  bool exchanged = type.value == kTypeTree || type.value == kTypeTable;
  if (exchanged && !(Then([] { WriteS(kExchange.ref()); }) && fnputat(kLayoutNoBlank, 1))) return false;
  // The destination comes first, in form 1 - dir, then the source in form dir. For an attribute z
  // that is an int, dir 0 gives "if (atz_!=null) atz_.x=atz;" and for a tree "if (atz_!=null)
  // _XCH_(atz_.x,atz);". With dir 1 the two operands change places.
  return Name(var, 1 - dir, tokattrs) && Then([&] { WriteS(exchanged ? kComma.ref() : kAssign.ref()); }) &&
         Name(var, dir, tokattrs) && Then([&] {
           if (exchanged) WriteS(kClose.ref());
         }) &&
         ntOutSemi();
}

}  // namespace

// wraptobject(bool tokattrs, tree var, int dir, int indent) -> vt: second, [first] | [if (holder!=null) ] [_XCH_(] dest (, | =) source [)] ;
bool ntwraptobject(bool tokattrs, Ref<trees> var, int32_t dir, int32_t indent) {
  NtFrame nt("ntwraptobject", wraptobject_err, AsBool(tokattrs), AsTree(var.get()), AsInt(dir), AsInt(indent));
  const trees* v = var.get();
  nt.ok = nt.Alt(
      [&] {
        // The first part may be missing and is then skipped.
        Ref<trees> first = ChildOf(v, 1);
        return IsCode(v, code::kVt) && ntwraptobject(tokattrs, ChildOf(v, 2), dir, indent) &&
               (!first || ntwraptobject(tokattrs, std::move(first), dir, indent));
      },
      [&] { return CopyOne(tokattrs, var, dir, indent); });
  return nt.Exit();
}

// copydeprams on at | - -> copydeprams(previous), wraptobject(false, at, 0, 1) | (nothing)
bool ntcopydeprams(Ref<trees> thetree) {
  NtFrame nt("ntcopydeprams", copydeprams_err, AsTree(thetree.get()));
  const trees* t = thetree.get();
  nt.ok = nt.Alt(
      [&] {
        // The recursion comes before this attribute's own statement because the chain links each
        // attribute to the one declared before it; swapping the two calls would reverse the order
        // of the statements.
        return IsCode(t, code::kAt) && ntcopydeprams(ChildOf(t, kAttrPrevious)) &&
               ntwraptobject(false, thetree.Share(), 0, 1);
      },
      [&] { return !t; });
  return nt.Exit();
}

bool wraptobject_err(int32_t k) { return NoMessages(k); }
bool copydeprams_err(int32_t k) { return NoMessages(k); }

}  // namespace mox::codegen
