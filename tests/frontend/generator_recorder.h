// A recorder of the generator interface: while it lives, every entry notes
// its call (the name and the arguments, trees in the tree notation, string
// ids as their string leaves) and then runs its default.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "compiler/kit/generator_defaults.h"
#include "compiler/kit/generator_interface.h"
#include "grammar_lib/trees/tree_store.h"
#include "tests/kit/tree_notation.h"

namespace mox::testing {

// The arguments are kept as finished text, so a call can still be compared after its trees have
// been handed on to the default and the run is over.
struct GeneratorCall {
  std::string name;
  std::vector<std::string> args;
};

class GeneratorRecorder {
 public:
  GeneratorRecorder() {
    // The list is static and outlives each recorder, so the calls of an earlier test must go
    // before new ones are noted.
    calls.clear();
    // The lambdas capture nothing and reach the list through the static Note, so no entry holds a
    // pointer to the recorder object.
    GeneratorInterface& g = Generators();
    g.ntstartoutput = [](int32_t name) {
      Note("ntstartoutput", {Name(name)});
      return DefaultStartOutput(name);
    };
    g.ntglobalname = [](int32_t name, Ref<trees> type, Ref<trees> constant) {
      // The trees become text before std::move hands the references to the default; the other
      // entries that take trees keep the same order. Noting first also leaves a record of a call
      // whose default aborts.
      Note("ntglobalname", {Name(name), TreeText(type.get()), TreeText(constant.get())});
      return DefaultGlobalName(name, std::move(type), std::move(constant));
    };
    g.ntdolibrary = [](Ref<trees> table) {
      Note("ntdolibrary", {TreeText(table.get())});
      return DefaultDoLibrary(std::move(table));
    };
    g.ntShowCallTree = [](Ref<trees> environment) {
      Note("ntShowCallTree", {TreeText(environment.get())});
      return DefaultShowCallTree(std::move(environment));
    };
    g.ntProgress = [](int32_t mode, int32_t value) {
      Note("ntProgress", {std::to_string(mode), std::to_string(value)});
      return DefaultProgress(mode, value);
    };
    g.ntfinishoutput = [](int32_t name, int32_t goal) {
      Note("ntfinishoutput", {Name(name), Name(goal)});
      return DefaultFinishOutput(name, goal);
    };
    g.ntTreeSee = [](int32_t label, Ref<trees> tree) {
      Note("ntTreeSee", {std::to_string(label), TreeText(tree.get())});
      return DefaultTreeSee(label, std::move(tree));
    };
    g.ntOopsFail = [](int32_t code, Ref<trees> tree) {
      // The one entry without a result, so its default is called without a return.
      Note("ntOopsFail", {std::to_string(code), TreeText(tree.get())});
      DefaultOopsFail(code, std::move(tree));
    };
    g.ntcheckntcalls = [](Ref<trees> table, int32_t count, Ref<trees> definitions) {
      Note("ntcheckntcalls", {TreeText(table.get()), std::to_string(count), TreeText(definitions.get())});
      return DefaultCheckNtCalls(std::move(table), count, std::move(definitions));
    };
    g.ntbuildscanner = [](int32_t keys, int32_t name, Ref<trees> environment, __int__* states, __int__* width,
                          __int__* goal) {
      // Only the three inputs are noted. The three pointers go straight to the default, so a
      // recorded call has three arguments, not six.
      Note("ntbuildscanner", {std::to_string(keys), Name(name), TreeText(environment.get())});
      return DefaultBuildScanner(keys, name, std::move(environment), states, width, goal);
    };
  }
  // Puts the generators back but leaves the calls in place until the next recorder is made.
  ~GeneratorRecorder() { ResetGenerators(); }
  GeneratorRecorder(const GeneratorRecorder&) = delete;
  GeneratorRecorder& operator=(const GeneratorRecorder&) = delete;

  // The names of the calls in their order.
  static std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const GeneratorCall& call : calls) names.push_back(call.name);
    return names;
  }

  // The calls so far (the compile thread writes them; read them after the run).
  static inline std::vector<GeneratorCall> calls;

 private:
  static void Note(const char* name, std::vector<std::string> args) { calls.push_back({name, std::move(args)}); }
  // Goes through a string leaf, so the id of the name G is noted as "G" with its quotation marks.
  static std::string Name(int32_t id) { return TreeText(fnmakestrtree(id).get()); }
};

}  // namespace mox::testing
