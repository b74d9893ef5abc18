#include "compiler/scanner_gen/ndfsm_build.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "compiler/codegen/text/failure_reports.h"
#include "compiler/codegen/text/progress.h"
#include "compiler/kit/companion.h"
#include "compiler/kit/frame.h"
#include "compiler/kit/node_codes.h"
#include "compiler/kit/tree_shapes.h"
#include "compiler/scanner_gen/class_table.h"
#include "compiler/scanner_gen/set_positions.h"
#include "compiler/scanner_gen/set_values.h"
#include "compiler/scanner_gen/tranlist/action_catalogue.h"
#include "grammar_lib/compile/abort_guard.h"
#include "grammar_lib/channels/char_trace.h"
#include "grammar_lib/sets/set_ops.h"
#include "grammar_lib/tables/trans_tables.h"
#include "grammar_lib/trees/tree_access.h"
#include "grammar_lib/trees/tree_boxes.h"
#include "runtime/objects/int32.h"

namespace mox::scanner_gen {
namespace {

constexpr int32_t kLargeSet = 64;     // sets this large never claim their characters
constexpr int32_t kEndOfInput = 256;  // the code of the end of input, a block of its own
constexpr int32_t kSentinel = 257;    // the remainder's one element when no character is left
constexpr int32_t kEndOfInputAction = 1;
constexpr int32_t kInfoProgress = 9999;
constexpr int32_t kWalkProgressEvery = 1024;
constexpr int32_t kTransProgressEvery = 128;
constexpr int32_t kDebugKeys = 25;    // modes 25, 27, 29 and 31
constexpr int32_t kDebugMask = 0x19;
constexpr int32_t kDebugTrace = 3;
constexpr int32_t kSeeEnd = 14;
constexpr int32_t kSeeEntry = 15;
constexpr int32_t kSeeTrans = 16;
constexpr int32_t kTokenActions = 1;  // the catalogue's log codes
constexpr int32_t kTransActions = 2;
constexpr int32_t kTransActionLog = 5;

// Children of tr[value](next, from, to, characters, action) and
// tk[token](next, final state, no[name] or st[code]).
constexpr int32_t kNext = 1;
constexpr int32_t kFrom = 2;
constexpr int32_t kTo = 3;
constexpr int32_t kChars = 4;
constexpr int32_t kAction = 5;
constexpr int32_t kFinal = 2;
constexpr int32_t kTokenKind = 3;

// "Scanner info " and the value, when shown.
void Progress(bool shown, int32_t value) {
  if (shown) codegen::ntProgress(kInfoProgress, value);
}

bool WalkLevelShown(int32_t depth) { return depth % kWalkProgressEvery == 0; }

// What the rest of the chain gives back, as the walk comes up.
struct Results {
  int32_t halt_class = 0;
  int32_t final_partition = 0;
  Ref<trees> action_entry;
  int32_t action_number = 0;
  Ref<trees> token_list;
  int32_t first_rule = 0;
};

// An entry waiting for the rest of the chain: one of ntscannerform, or
// the transition of ntscannertrans with its character set.
struct Level {
  bool transition;
  int32_t depth;
  Ref<trees> node;
  int32_t chars = 0;
  int32_t size = 0;
  bool debug = false;
};

class Walk {
 public:
  Walk(int32_t mode, trees* catalogue, int32_t unclaimed, int32_t partition)
      : mode_(mode), catalogue_(catalogue), unclaimed_(unclaimed), partition_(partition) {}

  // Down the chain from the node (a tr entry read as ntscannertrans when
  // transition is set), then back up, newest level last.
  bool Run(Ref<trees> node, int32_t depth, bool transition);

  Results out;

 private:
  Ref<trees> Catalogue() const { return Ref<trees>::Retain(catalogue_); }
  bool EnterTransition(Ref<trees> node, int32_t depth);
  void Refine(int32_t chars);
  bool ChainEnd(int32_t depth);
  bool LeaveTransition(const Level& level);
  bool LeaveEntry(const Level& level);
  bool TokenEnd(const Level& level);
  int32_t ClassesOf(int32_t chars, int32_t size);
  bool HoldsClass0(int32_t chars);
  bool Failed(bool in_transition) const;

  int32_t mode_;
  trees* catalogue_;
  int32_t unclaimed_;
  int32_t partition_;
  std::vector<Level> levels_;
  std::optional<std::vector<int32_t>> class0_;  // the characters of class 0, once a large set needs them
};

bool Walk::Run(Ref<trees> node, int32_t depth, bool transition) {
  while (transition || node) {
    if (transition) {
      Ref<trees> next = ChildOf(node.get(), kNext);
      if (!EnterTransition(std::move(node), depth)) return Failed(true);
      node = std::move(next);
      depth = WrapAdd(depth, 1);
      transition = false;
      continue;
    }
    if (IsCode(node.get(), code::kTr)) {
      CalledOften();
      Debugging = 0;
      levels_.push_back({false, depth, node.Share()});
      transition = true;
    } else if (IsCode(node.get(), code::kTk) || IsCode(node.get(), code::kLx) || IsCode(node.get(), code::kNt) ||
               IsCode(node.get(), code::kNc)) {
      if (IsCode(node.get(), code::kTk)) {
        CalledOften();
        Debugging = 0;
      }
      Progress(WalkLevelShown(depth), WrapNeg(depth));
      Ref<trees> next = ChildOf(node.get(), kNext);
      levels_.push_back({false, depth, std::move(node)});
      node = std::move(next);
    } else {
      codegen::ntOopsFail(codegen::kOopsScannerForm, std::move(node));
    }
    depth = WrapAdd(depth, 1);
  }
  if (!ChainEnd(depth)) return Failed(false);
  while (!levels_.empty()) {
    const Level& level = levels_.back();
    if (!(level.transition ? LeaveTransition(level) : LeaveEntry(level))) return Failed(level.transition);
    levels_.pop_back();
  }
  return true;
}

// A failure inside a transition, or below one still waiting, is error 1 of
// the innermost such transition; elsewhere a plain false.
bool Walk::Failed(bool in_transition) const {
  if (in_transition || std::ranges::any_of(levels_, &Level::transition)) scannertrans_err(1);
  return false;
}

// The transition read, its set refining the partition and, when small,
// claiming its characters.
bool Walk::EnterTransition(Ref<trees> node, int32_t depth) {
  TracesOff();
  LocalInt chars;
  if (!fntreeset(ChildOf(node.get(), kChars), &chars)) return false;
  CalledOften();
  bool debug = (WrapSub(mode_, kDebugKeys) & kDebugMask) == 0;
  if (debug) Debugging = kDebugTrace;
  Progress(debug || depth % kTransProgressEvery == 0, WrapNeg(depth));
  LocalInt size;
  fnsetsize(chars.value, &size);
  if (size.value < kLargeSet) unclaimed_ = Minus(unclaimed_, chars.value);
  Refine(chars.value);
  TracesOff();
  levels_.push_back({true, depth, std::move(node), chars.value, size.value, debug});
  return true;
}

// Each block that the set cuts splits into the part inside and the part
// outside it; after a split the walk starts again at the first block, since
// the halves may sort anywhere in the partition. Characters in no block
// form a new one.
void Walk::Refine(int32_t chars) {
  int32_t rest = chars;
  int32_t k = 0;
  while (rest != 0) {
    LocalInt block;
    if (!fnsetelem(k, partition_, &block) || block.value <= 0) break;
    CalledOften();
    int32_t outside = Minus(block.value, rest);
    int32_t inside = Common(block.value, rest);
    bool split = outside != 0 && inside != 0;
    if (split) {
      partition_ = Added(outside, Added(inside, Minus(partition_, Added(block.value, 0))));
    }
    rest = Minus(rest, block.value);
    k = split ? 0 : k + 1;
  }
  if (rest != 0) partition_ = Added(rest, partition_);
}

// The final partition with its remainder block, the halt class, the
// end-of-input action and the class-0 move.
bool Walk::ChainEnd(int32_t depth) {
  codegen::ntTreeSee(kSeeEnd, nullptr);
  codegen::ntProgress(kInfoProgress, depth);
  out.token_list = nullptr;
  out.first_rule = 0;
  int32_t remainder = unclaimed_ != 0 ? unclaimed_ : Added(kSentinel, 0);
  out.final_partition = Added(WrapNeg(remainder), partition_);
  LocalInt halt;
  ntSetEltInx(Added(kEndOfInput, 0), out.final_partition, &halt);
  out.halt_class = halt.value;
  LocalTree entry;
  LocalInt number;
  if (!ntNewAction(BuildNode(code::kTr, fnmakeinttree(kEndOfInputAction), nullptr), &entry, &number, Catalogue()) ||
      !fnnothertran(0, 0, Added(0, 0), number.value)) {
    return false;
  }
  out.action_entry = entry.Take();
  out.action_number = number.value;
  ntcatalogy(0, 0, 0, number.value);
  return true;
}

// The classes whose blocks lie inside the set. Class 0 holds the
// characters that no other block takes, and every character of a set lies
// in one of those other blocks; so a large set takes class 0 only when
// class 0 holds no character outside it, a small set never.
int32_t Walk::ClassesOf(int32_t chars, int32_t size) {
  bool class0 = size >= kLargeSet && HoldsClass0(chars);
  int32_t classes = class0 ? Added(0, 0) : 0;
  LocalInt block;
  for (int32_t k = 0; fnsetelem(k, out.final_partition, &block); ++k) {
    if (k == 0 && !class0) continue;
    if (IsSubset(block.value < 0 ? WrapNeg(block.value) : block.value, chars)) classes = Added(k, classes);
  }
  return classes;
}

// Every character of class 0 (worked out once, from the final partition)
// is in the set.
bool Walk::HoldsClass0(int32_t chars) {
  if (!class0_) {
    std::array<int32_t, kCharCodes> classes = ClassTable(out.final_partition);
    class0_.emplace();
    for (int32_t x = 0; x < kCharCodes; ++x) {
      if (classes[static_cast<size_t>(x)] == 0) class0_->push_back(x);
    }
  }
  return std::ranges::all_of(*class0_, [&](int32_t x) { return fninset(x, chars); });
}

// The transition's action numbered and the transition appended.
bool Walk::LeaveTransition(const Level& level) {
  codegen::ntTreeSee(kSeeTrans, level.node.Share());
  CalledOften();
  int32_t number = 0;
  if (Ref<trees> action = ChildOf(level.node.get(), kAction); action) {
    LocalTree entry;
    LocalInt n;
    if (!ntenumAct(kTransActions, Catalogue(), std::move(action), &entry, &n) ||
        !ntActLog(kTransActionLog, 0, n.value, Catalogue(), nullptr)) {
      return false;
    }
    out.action_entry = entry.Take();
    out.action_number = number = n.value;
  }
  if (level.debug) Debugging = kDebugTrace;
  int32_t classes = ClassesOf(level.chars, level.size);
  Debugging = 0;
  if (!fnnothertran(TreeIntOf(ChildOf(level.node.get(), kFrom).get()), TreeIntOf(ChildOf(level.node.get(), kTo).get()),
                    classes, number)) {
    return false;
  }
  Progress(level.debug || level.depth % kTransProgressEvery == 0, level.depth);
  return true;
}

// A token's end: its action numbered and the move back to the start state
// on the halt class appended; the log letter t (a scanner token, which
// joins the token list), s (a quoted token) or ? (neither).
bool Walk::TokenEnd(const Level& level) {
  const trees* entry = level.node.get();
  Ref<trees> final_state = ChildOf(entry, kFinal);
  Ref<trees> token = DecorationOf(entry);
  Ref<trees> kind = ChildOf(entry, kTokenKind);
  Ref<trees> action;
  char letter = '?';
  if (IsCode(kind.get(), code::kNo) && IsCode(token.get(), code::kTk)) {
    action = BuildNode(code::kTr, DecorationOf(token.get()), ChildOf(token.get(), 1));
    out.token_list = BuildNode(code::kTk, std::move(token), std::move(out.token_list), final_state.Share(), kind.Share());
    letter = 't';
  } else if (IsCode(kind.get(), code::kSt)) {
    action = BuildNode(code::kTr, DecorationOf(kind.get()), nullptr);
    letter = 's';
  }
  int32_t final_number = TreeIntOf(final_state.get());
  int32_t token_code = 0;
  if (action) {
    int32_t halt = Added(out.halt_class, 0);
    token_code = TreeIntOf(action.get());
    LocalTree numbered;
    LocalInt n;
    if (!ntenumAct(kTokenActions, Catalogue(), std::move(action), &numbered, &n)) return false;
    out.action_entry = numbered.Take();
    out.action_number = n.value;
    Debugging = 0;
    if (!fnnothertran(final_number, 0, halt, n.value)) return false;
  }
  fntrasci(letter);
  sWriteI(final_number);
  fntrasci('/');
  sWriteI(token_code);
  fntrasci(' ');
  Progress(WalkLevelShown(level.depth), level.depth);
  return true;
}

// What an entry of ntscannerform does once the rest of the chain is done.
bool Walk::LeaveEntry(const Level& level) {
  codegen::ntTreeSee(kSeeEntry, level.node.Share());
  if (IsCode(level.node.get(), code::kTr)) return true;
  if (IsCode(level.node.get(), code::kTk)) return TokenEnd(level);
  if (IsCode(level.node.get(), code::kNt) && out.first_rule == 0) out.first_rule = TreeIntOf(level.node.get());
  Progress(WalkLevelShown(level.depth), level.depth);
  return true;
}

// The frame's outputs from a walk that succeeded.
template <class Frame>
bool ExitWith(Frame& nt, Walk& walk, __int__* halt_class, __int__* final_partition, __tree__* action_entry,
              __int__* action_number, __tree__* token_list, __int__* first_rule) {
  Results& r = walk.out;
  return nt.Exit(OutInt(halt_class, r.halt_class), OutSet(final_partition, r.final_partition),
                 OutTree(action_entry, std::move(r.action_entry)), OutInt(action_number, r.action_number),
                 OutTree(token_list, std::move(r.token_list)), OutStrn(first_rule, r.first_rule));
}

}  // namespace

// scannerform(mode, depth, L, unclaimed, partition; position) -> halt, final partition, action, number, tokens, first rule:
//   tr: scannertrans | tk: rest, token end | lx, nt, nc: rest | -: chain end | OopsFail 12
bool ntscannerform(int32_t mode, int32_t depth, Ref<trees> catalogue, int32_t unclaimed, int32_t partition,
                   __int__* halt_class, __int__* final_partition, __tree__* action_entry, __int__* action_number,
                   __tree__* token_list, __int__* first_rule, Ref<trees> position) {
  NtFrame nt("ntscannerform", scannerform_err, AsInt(mode), AsInt(depth), AsTree(catalogue.get()), AsSet(unclaimed),
             AsSet(partition), AsTree(position.get()));
  Walk walk(mode, catalogue.get(), unclaimed, partition);
  nt.ok = walk.Run(std::move(position), depth, false);
  return ExitWith(nt, walk, halt_class, final_partition, action_entry, action_number, token_list, first_rule);
}

bool scannerform_err(int32_t k) { return NoMessages(k); }

// scannertrans(the same; tr entry) -> refine by its set, rest, number its action, append its classes [error 1]
bool ntscannertrans(int32_t mode, int32_t depth, Ref<trees> catalogue, int32_t unclaimed, int32_t partition,
                    __int__* halt_class, __int__* final_partition, __tree__* action_entry, __int__* action_number,
                    __tree__* token_list, __int__* first_rule, Ref<trees> position) {
  NtFrame nt("ntscannertrans", scannertrans_err, AsInt(mode), AsInt(depth), AsTree(catalogue.get()),
             AsSet(unclaimed), AsSet(partition), AsTree(position.get()));
  Walk walk(mode, catalogue.get(), unclaimed, partition);
  nt.ok = walk.Run(std::move(position), depth, true);
  return ExitWith(nt, walk, halt_class, final_partition, action_entry, action_number, token_list, first_rule);
}

bool scannertrans_err(int32_t k) {
  static constexpr ErrMessage kMessages[] = {{1, "Oops, scannertran failed..."}};
  return ErrorCompanion(k, kMessages);
}

}  // namespace mox::scanner_gen
