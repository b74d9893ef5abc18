#include "compiler/kit/generator_defaults.h"

#include <utility>

#include "compiler/kit/companion.h"
#include "compiler/kit/frame.h"
#include "compiler/kit/generator_interface.h"
#include "compiler/kit/node_codes.h"
#include "grammar_lib/compile/compile_services.h"
#include "grammar_lib/trees/dump_slots.h"
#include "grammar_lib/channels/output_channel.h"
#include "grammar_lib/channels/output_writers.h"
#include "grammar_lib/trees/packed_attrs.h"
#include "grammar_lib/compile/scanner_start.h"
#include "grammar_lib/trees/tree_access.h"

namespace mox {
namespace {

bool finishoutput_err(int32_t k) {
  static constexpr ErrMessage kMessages[] = {{1, "Goal name mismatch"}};
  return ErrorCompanion(k, kMessages);
}

// The name of the oldest nonterminal definition on the chain of a
// definition list (borrowed); 0 when there is none.
int32_t OldestDefinedName(const trees* list) {
  int32_t name = 0;
  const trees* entry = KindOf(list) == kKindTree ? list->slots[1] : nullptr;
  for (; KindOf(entry) == kKindTree; entry = entry->slots[1]) {
    if (NodeCode(entry) == code::kNt) name = TreeIntOf(entry->slots[0]);
  }
  return name;
}

}  // namespace

bool DefaultStartOutput(int32_t) { return true; }

bool DefaultGlobalName(int32_t, Ref<trees>, Ref<trees>) { return true; }

bool DefaultShowCallTree(Ref<trees>) { return true; }

bool DefaultCheckNtCalls(Ref<trees>, int32_t, Ref<trees>) { return true; }

// dolibrary -> the symbol table after the declarations: traces only
bool DefaultDoLibrary(Ref<trees> table) {
  NtFrame nt("ntdolibrary", NoMessages, AsTable(table.get()));
  return nt.Exit();
}

// Progress -> mode 0: "Ln# " line "  " rule name on the status line
bool DefaultProgress(int32_t mode, int32_t value) {
  NtFrame nt("ntProgress", NoMessages, AsInt(mode), AsInt(value));
  LocalInt position;
  if (mode == 0 && fnmsgout() && fnsrctoklinch(&position)) {
    WriteS(MakeStr("Ln# ", 0, 0));
    WriteI(position.value / 4096);
    WriteS(MakeStr("  ", 0, 0));
    fnspell(value);
    WriteLx();
  }
  return nt.Exit();
}

// finishoutput -> "." line end; the grammar's name = the goal's name
bool DefaultFinishOutput(int32_t grammar_name, int32_t goal_name) {
  NtFrame nt("ntfinishoutput", finishoutput_err, AsStrn(grammar_name), AsStrn(goal_name));
  WriteS(MakeStr(".", 0, 0));
  WriteLx();
  nt.ok = nt.Err(1) && grammar_name == goal_name;
  return nt.Exit();
}

// TreeSee -> label tree: the traces show both
bool DefaultTreeSee(int32_t label, Ref<trees> tree) {
  NtFrame nt("ntTreeSee", NoMessages, AsInt(label), AsTree(tree.get()));
  return nt.Exit();
}

// OopsFail -> code tree: trace level 2, the tree in full, "OopsFail !" code
void DefaultOopsFail(int32_t code, Ref<trees> tree) {
  NtFrame nt("ntOopsFail", NoMessages, AsInt(code), AsTree(tree.get()));
  Debugging = 2;
  FindDumpSlot(tree.Share(), nullptr);
  ntTreeSee(0, std::move(tree));
  StartErrorMessage();
  WriteS(MakeStr("OopsFail !", 0, 0));
  WriteI(code);
  EndErrorMessage();
}

// buildscanner -> keys name environment: nothing written; 0, 0 and the
// first rule defined
bool DefaultBuildScanner(int32_t keys, int32_t grammar_name, Ref<trees> environment, __int__* states, __int__* width,
                         __int__* goal_name) {
  NtFrame nt("ntbuildscanner", NoMessages, AsInt(keys), AsStrn(grammar_name), AsTable(environment.get()));
  LocalTree table, list;
  LocalInt defined, updated, tokens, count;
  nt.ok = fnunpackatts(std::move(environment), &table, &defined, &updated, &tokens, &list, &count);
  return nt.Exit(OutInt(states, 0), OutInt(width, 0), OutStrn(goal_name, OldestDefinedName(list.get())));
}

}  // namespace mox
