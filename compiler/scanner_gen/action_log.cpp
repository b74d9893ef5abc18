#include "compiler/scanner_gen/action_log.h"

#include <utility>

#include "compiler/codegen/text/failure_reports.h"
#include "compiler/kit/companion.h"
#include "compiler/kit/frame.h"
#include "compiler/kit/node_codes.h"
#include "compiler/kit/tree_shapes.h"
#include "grammar_lib/debug_channel.h"
#include "grammar_lib/set_ops.h"
#include "grammar_lib/tree_access.h"

namespace mox {
namespace {

constexpr int32_t kDisplayCode = 8;   // the transition displays' log
constexpr int32_t kNestedCode = -1;   // the log of a number inside "Log#"
constexpr int32_t kSeeTraceLevel = 1;
constexpr int32_t kSeeLabel = -1;

void TracesOff() {
  Debugging = 0;
  NoisyScan = 0;
}

// Both switches off, and a line end for code 0.
void StartItem(int32_t code) {
  TracesOff();
  if (code == 0) sWriteLn();
}

// "Act#" n, "@" per ac level of the entry, a blank and the action shown.
bool LogNumber(int32_t code, int32_t number, trees* list, bool* logged) {
  StartItem(code);
  LocalTree entry;
  *logged = ntFindNumAct(number, &entry, Ref<trees>::Retain(list));
  Ref<trees> shown = *logged ? entry.Take() : nullptr;
  sWriteText("Act#");
  sWriteI(number);
  while (IsCode(shown.get(), code::kAc)) {
    shown = ChildOf(shown.get(), 2);
    sWriteC('@');
  }
  Debugging = kSeeTraceLevel;
  sWriteC(' ');
  codegen::ntTreeSee(kSeeLabel, std::move(shown));
  TracesOff();
  return true;
}

// "Set#" id, then each element logged with code 0 until one is not.
bool LogSet(int32_t code, int32_t set, trees* list) {
  StartItem(code);
  sWriteText("Set#");
  sWriteI(set);
  LocalInt element;
  for (int32_t k = 0; fnsetelem(k, set, &element); ++k) {
    LocalBool logged;
    if (!ntActLog(0, 0, element.value, Ref<trees>::Retain(list), &logged)) return false;
    if (!logged.value) break;
  }
  return true;
}

}  // namespace

// FindNumAct(int n; tree node) -> tree entry: lx(_, chain): FindNumAct(chain) | ac[n] | ac(older): FindNumAct(older)
bool ntFindNumAct(int32_t n, __tree__* entry, Ref<trees> list) {
  NtFrame nt("ntFindNumAct", FindNumAct_err, AsInt(n), AsTree(list.get()));
  Ref<trees> node = list.Share();
  while (true) {
    if (IsCode(node.get(), code::kLx)) {
      node = ChildOf(node.get(), 2);
    } else if (IsCode(node.get(), code::kAc) && TreeIntOf(node.get()) != n) {
      node = ChildOf(node.get(), 1);
    } else {
      break;
    }
  }
  nt.ok = IsCode(node.get(), code::kAc);
  return nt.Exit(OutTree(entry, std::move(node)));
}

bool FindNumAct_err(int32_t k) { return NoMessages(k); }

// ActLog(int code, set s, int n, tree L) -> bool logged:
//   code > 0, not 8: off | code 8: "Log#8 " ActLog(-1) | n >= 1: "Act#" n | s > 0: "Set#" s | "Not#"
bool ntActLog(int32_t code, int32_t set, int32_t number, Ref<trees> list, __bool__* logged) {
  NtFrame nt("ntActLog", ActLog_err, AsInt(code), AsSet(set), AsInt(number), AsTree(list.get()));
  bool found = false;
  nt.ok = nt.Alt(
      [&] { return code > 0 && code != kDisplayCode && Then(TracesOff); },
      [&] {
        if (code <= 0) return false;
        TracesOff();
        sWriteLn();
        sWriteText("Log#");
        sWriteI(code);
        sWriteC(' ');
        LocalBool nested;
        bool ok = ntActLog(kNestedCode, set, number, list.Share(), &nested);
        found = nested.value;
        return ok;
      },
      [&] { return number >= 1 && LogNumber(code, number, list.get(), &found); },
      [&] { return set > 0 && Then([&] { found = true; }) && LogSet(code, set, list.get()); },
      [&] {
        StartItem(code);
        sWriteText("Not#");
        if (set == 0) sWriteI(number);
        return true;
      });
  return nt.Exit(OutBool(logged, found));
}

bool ActLog_err(int32_t k) { return NoMessages(k); }

}  // namespace mox
