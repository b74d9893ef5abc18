#include "compiler/codegen/rules/call_arguments.h"

#include <utility>

#include "compiler/codegen/text/line_markers.h"
#include "compiler/kit/companion.h"
#include "compiler/kit/frame.h"

namespace mox::codegen {

// doargs(table, int mode, bool written, tree after ^bool written ^tree after ^int count) on - -> unchanged, 0
bool ntdoargs(Ref<trees> table, int32_t mode, bool written_before, Ref<trees> after_before, __bool__* written,
              __tree__* after, __int__* count, Ref<trees> thetree) {
  NtFrame nt("ntdoargs", doargs_err, AsTree(thetree.get()), AsTable(table.get()), AsInt(mode), AsBool(written_before),
             AsTree(after_before.get()));
  nt.ok = IsNoTree(thetree.get());
  return nt.Exit(OutBool(written, written_before), OutTree(after, std::move(after_before)), OutInt(count, 0));
}

bool doargs_err(int32_t k) { return NoMessages(k); }

}  // namespace mox::codegen
