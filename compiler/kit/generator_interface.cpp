/*
 * Sends each front-end request through a function pointer in one shared table, which starts as a
 * copy of the defaults. Installers replace single pointers through Generators(), and later calls
 * go to whatever the table holds at that moment. References are moved on to the entry, while boxes
 * pass through as plain pointers.
 */
#include "compiler/kit/generator_interface.h"

#include <utility>

#include "compiler/kit/generator_defaults.h"

namespace mox {
namespace {

constexpr GeneratorInterface kDefaults{
    .ntstartoutput = &DefaultStartOutput,
    .ntglobalname = &DefaultGlobalName,
    .ntdolibrary = &DefaultDoLibrary,
    .ntShowCallTree = &DefaultShowCallTree,
    .ntProgress = &DefaultProgress,
    .ntfinishoutput = &DefaultFinishOutput,
    .ntTreeSee = &DefaultTreeSee,
    .ntOopsFail = &DefaultOopsFail,
    .ntcheckntcalls = &DefaultCheckNtCalls,
    .ntbuildscanner = &DefaultBuildScanner,
};

// Copied from a constant, so it is filled before any start-up code runs and an early install is
// not overwritten. The calls below do not test for null, so every pointer must stay set.
GeneratorInterface entries = kDefaults;

}  // namespace

GeneratorInterface& Generators() { return entries; }

const GeneratorInterface& DefaultGenerators() { return kDefaults; }

void ResetGenerators() { entries = kDefaults; }

bool ntstartoutput(int32_t grammar_name) { return entries.ntstartoutput(grammar_name); }

bool ntglobalname(int32_t name, Ref<trees> type, Ref<trees> constant) {
  return entries.ntglobalname(name, std::move(type), std::move(constant));
}

bool ntdolibrary(Ref<trees> table) { return entries.ntdolibrary(std::move(table)); }

bool ntShowCallTree(Ref<trees> environment) { return entries.ntShowCallTree(std::move(environment)); }

bool ntProgress(int32_t mode, int32_t value) { return entries.ntProgress(mode, value); }

bool ntfinishoutput(int32_t grammar_name, int32_t goal_name) { return entries.ntfinishoutput(grammar_name, goal_name); }

bool ntTreeSee(int32_t label, Ref<trees> tree) { return entries.ntTreeSee(label, std::move(tree)); }

void ntOopsFail(int32_t code, Ref<trees> tree) {
  // Takes a second reference first, since the entry consumes tree and the default report needs it
  // if the entry returns.
  Ref<trees> kept = tree.Share();
  entries.ntOopsFail(code, std::move(tree));
  // Reached only when an installed entry comes back; the table's pointer type does not promise
  // noreturn, this call does.
  DefaultOopsFail(code, std::move(kept));
}

bool ntcheckntcalls(Ref<trees> table, int32_t count, Ref<trees> definitions) {
  return entries.ntcheckntcalls(std::move(table), count, std::move(definitions));
}

bool ntbuildscanner(int32_t keys, int32_t grammar_name, Ref<trees> environment, __int__* states, __int__* width,
                    __int__* goal_name) {
  return entries.ntbuildscanner(keys, grammar_name, std::move(environment), states, width, goal_name);
}

}  // namespace mox
