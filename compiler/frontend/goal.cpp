/*
 * Runs the compile of one grammar as a fixed chain of stages over one GoalState and one frame.
 * Header, set-up and declarations fill the state and pack the first environment; from then on each
 * scanner, parser or transformer rule takes that environment and gives back the next, so what one
 * rule defines reaches the following ones. After the last rule the output is generated and the
 * grammar's name is checked against the table, and only then is the closing "end" line read. A
 * failing stage stops the chain, so a later stage can count on what the earlier ones stored.
 */
#include "compiler/frontend/goal.h"

#include <utility>

#include "compiler/frontend/goal_stages.h"
#include "compiler/frontend/sections.h"
#include "compiler/frontend/source_line.h"
#include "compiler/frontend/token_codes.h"
#include "compiler/frontend/token_matchers.h"
#include "compiler/kit/companion.h"
#include "compiler/kit/generator_interface.h"
#include "compiler/kit/node_codes.h"
#include "compiler/kit/tree_shapes.h"
#include "compiler/scanner_gen/tranlist/definition_list.h"
#include "compiler/scanner_gen/tranlist/scan_info.h"
#include "compiler/scanner_gen/tranlist/set_numbers.h"
#include "compiler/semantics/attr_env.h"
#include "grammar_lib/compile/abort_guard.h"
#include "grammar_lib/compile/compile_services.h"
#include "grammar_lib/trees/dump_trim.h"
#include "grammar_lib/compile/global_values.h"
#include "grammar_lib/tables/image_array.h"
#include "grammar_lib/trees/packed_attrs.h"
#include "grammar_lib/sets/set_ops.h"
#include "grammar_lib/tables/symbol_table.h"
#include "grammar_lib/trees/tree_path.h"

namespace mox {
namespace {

constexpr int32_t kLayoutCells = 16;
constexpr int32_t kHighestEquivalence = 15;
constexpr int32_t kCallCheckCount = 9;
constexpr int32_t kPathCode = 9;  // a TreePath that only tests the node code

// symbol table := the table with (key, value) at the level of its newest entry.
bool Enter(Ref<trees>& table, int32_t key, Ref<trees> value) {
  LocalTree box;
  // The old table is moved into the call, so after false the caller has to stop, as
  // EnterSpecialKeys does.
  if (!fnlxintoat(key, std::move(table), std::move(value), &box)) return false;
  table = box.Take();
  return true;
}

// The special keys: the built-in types, the current rule, the scanner
// information and the temporary counter.
bool EnterSpecialKeys(GoalState& g) {
  // Each built-in type is entered as ty[k] under its own key k, so the keys from kTypeInt to
  // kTypeStr must stay consecutive. Expression parsing finds its types through these keys.
  for (int32_t k = kTypeInt; k <= kTypeStr; ++k) {
    if (!Enter(g.table, k, BuildNode(code::kTy, fnmakeinttree(k)))) return false;
  }
  return Enter(g.table, kKeyCurrentRule, BuildNode(code::kNt, nullptr)) &&
         Enter(g.table, kKeyScanInfo, g.scan_info.Share()) &&
         Enter(g.table, kKeyTempCounter, BuildNode(code::kTv, nullptr));
}

// environment := the packed environment that a rule nonterminal gave back.
bool NewEnvironment(GoalState& g, LocalTree& environment) {
  // Returns true so that it can end an && chain. It is reached only after the rule has succeeded,
  // so a failed rule leaves the old environment in place.
  g.environment = environment.Take();
  return true;
}

// "ignore" ("->" scanner expression)+ ";": each expression ends in a move
// without characters back to state 0.
bool IgnoreClause(GoalFrame& nt, GoalState& g) {
  return MatchToken(tok::kIgnore) && fnphasedlog(3) && nt.Plus([&] {
    LocalTree environment;
    LocalInt end_state;
    AttrEnv e;
    // The box is shared with Unpack and emptied by NewEnvironment, so that call has to come last.
    return MatchToken(tok::kArrow) && ntscanre(g.environment.Share(), 0, 0, &environment, &end_state) &&
           e.Unpack(environment.Share()) && ntnewtran(end_state.value, 0, 0, nullptr, 0, std::move(e.list)) &&
           NewEnvironment(g, environment);
  }) && nt.Err(5) &&
         MatchToken(tok::kSemicolon);
}

// scanner rule+: the chain of their results; then tracing off.
bool ScannerRules(GoalFrame& nt, GoalState& g) {
  return fnphasedlog(4) && nt.Plus([&] {
    LocalTree environment;
    LocalInt result;
    // Results 5, 0 and 7 give tk[7](tk[5](-)): a result of 0 adds nothing, and the newest one
    // stands outermost. The finished chain is stored once, after the last rule.
    return ntscanrule(g.environment.Share(), &result, &environment) && NewEnvironment(g, environment) && Then([&] {
             if (result.value > 0)
               g.token_chain = BuildNode(code::kTk, fnmakeinttree(result.value), std::move(g.token_chain));
           });
  }) && ntputscaninfo(2, nullptr, g.highest_equivalence, 0, nullptr, g.token_chain.Share(), g.scan_info.Share()) &&
         Then([] {
           // Both switches are global, so without this any tracing used for the scanner rules
           // would carry on into the parser and transformer sections.
           Debugging = 0;
           NoisyScan = 0;
         });
}

// A section of rules: the word, the phase, one or more rules.
template <class Rule>
bool RuleSection(GoalFrame& nt, GoalState& g, int32_t word, int32_t phase, Rule rule) {
  // Without the word the section is absent and its phase is not logged. Once the word has matched,
  // Plus asks for at least one rule.
  return MatchToken(word) && fnphasedlog(phase) && nt.Plus([&] {
    LocalTree environment;
    return rule(g.environment.Share(), &environment) && NewEnvironment(g, environment);
  });
}

}  // namespace

bool MOX2V2m14_err(int32_t k) {
  static constexpr ErrMessage kMessages[] = {
      {1, "Invalid equivalence class number"},
      {2, "Equivalent character strings expected"},
      {5, "looking for ';' after whitespace rule"},
      {9, "There is no goal symbol"},
      {10, "expected identifier or end"},
  };
  return ErrorCompanion(k, kMessages);
}

bool GoalHeader(GoalFrame& nt, GoalState& g) {
  LocalInt name, line;
  // Err(0) has no message, so a failure here is silent and NoHeader reports it. The name's id is
  // kept for the output, the scanner builder, GoalCheck and the closing line.
  return nt.Err(0) && MatchToken(tok::kMox) && MachTok3(&name) && Then([&] { g.name = name.value; }) &&
         MatchToken(tok::kColon) &&
         nt.Opt([&] { return MachTok4(&line) && fnnewglobaltree(BuildNode(code::kSl, fnmakeinttree(line.value))); });
}

bool GoalSetUp(GoalFrame& nt, GoalState& g) {
  LocalInt keys, set;
  // The image is made before its cells are written, and the scanner information before
  // EnterSpecialKeys shares it into the table. The token set starts with codes 0 and 1: the second
  // fnaddset extends the set that the first returned.
  return nt.Err(0) && fnmodkeys(&keys) && Then([&] { g.keys = keys.value; }) && fnnewimage(kLayoutCells) &&
         Then([&] { g.definitions = NewTranList(); }) && fnputat(1, -1) && fnputat(2, 0) && fnputat(3, 0) &&
         fnputat(4, 0) && fnputat(5, 0) && fnputat(0, 0) && Then([&] { g.scan_info = NewScanInfo(); }) &&
         EnterSpecialKeys(g) && fntrtrtrim(BuildNode(code::kAc, nullptr, nullptr), 1) && fnphasedlog(1) &&
         ntPreLoSetNums() && fnaddset(0, 0, &set) && fnaddset(1, set.value, &set) &&
         Then([&] { g.tokens = set.value; }) && ntstartoutput(g.name);
}

bool GoalDeclarations(GoalFrame& nt, GoalState& g) {
  // Packed once, from the table as it stands after the library step. Later entries go into the
  // environment, so g.table is out of date from here until GenerateOutput unpacks it again.
  LocalTree environment;
  return nt.Star([&] {
    LocalTree table;
    LocalInt declared;
    // Table and declared set are stored together, after a section has succeeded, so the failed try
    // that ends the loop changes neither.
    return ntdecln(g.table.Share(), g.declared, &table, &declared) && Then([&] {
             g.table = table.Take();
             g.declared = declared.value;
           });
  }) && ntdolibrary(g.table.Share()) &&
         fnpackattributes(g.table.Share(), g.declared, 0, g.tokens, g.definitions.Share(), 0, &environment) &&
         NewEnvironment(g, environment);
}

bool EquivalentLines(GoalFrame& nt, GoalState& g) {
  return nt.Star([&] {
    LocalInt k;
    Ref<trees> chain;
    // Class numbers run from 1 to 15; 0 and 16 both fail under message 1. After lines for 3, 7 and
    // 2 the highest is 7, and the value passed on already counts the line's own number.
    return MatchToken(tok::kEquivalent) && nt.Err(1) && MachTok4(&k) && k.value > 0 && k.value <= kHighestEquivalence &&
           nt.Err(2) && Then([&] {
             if (k.value > g.highest_equivalence) g.highest_equivalence = k.value;
           }) &&
           nt.Star([&] {
             // The newest string stands outermost: "a" "b" gives ca[b](ca[a](-)). A line without
             // strings is accepted and leaves the chain null.
             LocalInt text;
             LocalBool quote;
             return MachTok2(&text, &quote) &&
                    Then([&] { chain = BuildNode(code::kCa, fnmakestrtree(text.value), std::move(chain)); });
           }) &&
           MatchToken(tok::kSemicolon) &&
           ntputscaninfo(1, BuildNode(code::kNe, fnmakeinttree(k.value), std::move(chain)), g.highest_equivalence, 0,
                         nullptr, nullptr, g.scan_info.Share());
  });
}

bool ScannerSection(GoalFrame& nt, GoalState& g) {
  return nt.Opt([&] {
    LocalTree line;
    return MatchToken(tok::kScanner) && ntSourceLineNumber(&line) && Then([&] { g.highest_equivalence = 0; }) &&
           fnphasedlog(2) && EquivalentLines(nt, g) && nt.Opt([&] { return IgnoreClause(nt, g); }) &&
           ScannerRules(nt, g);
  });
}

bool RuleSections(GoalFrame& nt, GoalState& g) {
  // The parser section has to come before the transformer section. Either may be missing, and the
  // environment then passes on unchanged.
  return nt.Opt([&] { return RuleSection(nt, g, tok::kParser, 5, &ntparsrule); }) &&
         nt.Opt([&] { return RuleSection(nt, g, tok::kTransformer, 6, &ntmoxrule); });
}

bool GenerateOutput(GoalFrame& nt, GoalState& g) {
  LocalInt states, width, goal_name, defined, updated, tokens, count;
  LocalTree table, definitions;
  // The scanner is built from the packed environment; unpacking then replaces g.table with the
  // table that holds the rules' entries, which ntcheckntcalls and GoalCheck need. Err(0) keeps a
  // generator failure from being reported under a number set by an earlier section.
  return nt.Err(0) && ntShowCallTree(g.environment.Share()) && fnphasedlog(7) &&
         ntbuildscanner(g.keys, g.name, g.environment.Share(), &states, &width, &goal_name) &&
         Then([&] { g.goal_name = goal_name.value; }) &&
         fnunpackatts(g.environment.Share(), &table, &defined, &updated, &tokens, &definitions, &count) &&
         Then([&] { g.table = table.Take(); }) && fnputat(0, 0) && ntProgress(-1, 0) &&
         ntcheckntcalls(g.table.Share(), kCallCheckCount, definitions.Take());
}

bool GoalCheck(GoalFrame& nt, GoalState& g) {
  LocalTree entry, node;
  // The entry must be an nt node, so a name entered as anything else fails with message 9 just
  // like a missing one. The output is finished only after this test.
  return nt.Err(9) && fnfrmlexval2(g.name, g.table.Share(), &entry) &&
         treeparx(entry.Take(), kPathCode, code::kNt, &node) && ntfinishoutput(g.name, g.goal_name);
}

bool ClosingLine(GoalFrame& nt, GoalState& g) {
  LocalInt name;
  // Names are compared by string id, so a grammar opened with mox A: must close with end A. and no
  // other name.
  return nt.Err(10) && MatchToken(tok::kEndWord) && MachTok3(&name) && name.value == g.name && MatchToken(tok::kDot);
}

namespace {

// A file without the header fails the compile with no message of its own
// ("Failed" follows): the error report names the reason. False.
bool NoHeader() {
  ReportCompileError("Failed: no grammar header \"mox NAME:\"", SourceLineNumber());
  return false;
}

}  // namespace

// MOX2V2m14 -> "mox" name ":" [line] decln* [scanner] [parser] [transformer] "end" name "."
bool ntMOX2V2m14() {
  GoalFrame nt("ntMOX2V2m14", &MOX2V2m14_err);
  GoalState g;
  // The parentheses matter: NoHeader runs only when GoalHeader fails, and since it returns false,
  // no set-up follows its report.
  nt.ok = (GoalHeader(nt, g) || NoHeader()) && GoalSetUp(nt, g) && GoalDeclarations(nt, g) && ScannerSection(nt, g) &&
          RuleSections(nt, g) && GenerateOutput(nt, g) && GoalCheck(nt, g) && ClosingLine(nt, g);
  return nt.Exit();
}

}  // namespace mox
