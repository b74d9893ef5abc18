#include "compiler/codegen/text/failure_reports.h"

#include <utility>

#include "compiler/kit/companion.h"
#include "compiler/kit/frame.h"
#include "grammar_lib/channels/debug_channel.h"
#include "grammar_lib/trees/dump_slots.h"
#include "grammar_lib/channels/output_channel.h"
#include "grammar_lib/channels/output_writers.h"
#include "runtime/objects/static_data.h"

namespace mox::codegen {
namespace {

constexpr int32_t kOopsTraceLevel = 2;
constexpr int32_t kOopsMessage = 1;
constinit StaticString kOopsText("OopsFail !");

// Message 1 of OopsFail_err, and the end of the compile.
[[noreturn]] void OopsMessage(int32_t code) {
  StartErrorMessage();
  WriteS(kOopsText.ref());
  WriteI(code);
  EndErrorMessage();
}

}  // namespace

// TreeSee(int label, tree subject) -> (nothing: the entry trace shows both)
bool ntTreeSee(int32_t label, Ref<trees> subject) {
  NtFrame nt("ntTreeSee", TreeSee_err, AsInt(label), AsTree(subject.get()));
  return nt.Exit();
}

bool TreeSee_err(int32_t k) { return NoMessages(k); }

// OopsFail(int code, tree subject) -> trace level 2, TreeSee(0, subject), OopsFail_err(code, 1)
void ntOopsFail(int32_t code, Ref<trees> subject) {
  NtFrame nt("ntOopsFail", [code](int32_t k) { return OopsFail_err(code, k); }, AsInt(code),
             AsTree(subject.get()));
  Debugging = kOopsTraceLevel;
  LocalInt slot;
  FindDumpSlot(subject.Share(), &slot);  // the next dump of the subject is a full one
  ntTreeSee(0, std::move(subject));
  OopsMessage(code);  // OopsFail_err(code, 1): the companion never comes back
}

bool OopsFail_err(int32_t code, int32_t k) {
  if (k != kOopsMessage) return NoMessages(k);
  OopsMessage(code);
}

}  // namespace mox::codegen
