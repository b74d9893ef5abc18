#include "compiler/semantics/types.h"

#include "compiler/kit/companion.h"
#include "compiler/kit/frame.h"
#include "compiler/kit/node_codes.h"

namespace mox {

// fordtype(tree t) -> t is `tf`
bool ntfordtype(Ref<trees> t) {
  NtFrame nt("ntfordtype", fordtype_err, AsTree(t.get()));
  nt.ok = IsCode(t.get(), code::kTf);
  return nt.Exit();
}

bool fordtype_err(int32_t k) { return NoMessages(k); }

}  // namespace mox
