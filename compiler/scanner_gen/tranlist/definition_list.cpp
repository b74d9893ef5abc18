#include "compiler/scanner_gen/tranlist/definition_list.h"

#include <utility>

#include "compiler/kit/companion.h"
#include "compiler/kit/frame.h"
#include "compiler/kit/node_codes.h"
#include "compiler/kit/tree_shapes.h"
#include "grammar_lib/trees/tree_access.h"
#include "grammar_lib/trees/tree_replace.h"

namespace mox {
namespace {

// When list is lx: builds the entry around the chain's head (make(head)) and
// replaces list in place by lx(entry, action chain); else false.
template <class MakeEntry>
bool PutInFront(trees* list, MakeEntry make) {
  if (!IsCode(list, code::kLx)) return false;
  Ref<trees> entry = make(ChildOf(list, 1));
  replacetree(Ref<trees>::Retain(list), BuildNode(code::kLx, nullptr, std::move(entry), ChildOf(list, 2)));
  return true;
}

}  // namespace

Ref<trees> NewTranList() { return BuildNode(code::kLx, nullptr, nullptr, nullptr); }

// newtran(from, to, chars, action, value; list) -> tr[value](head, from, to, chars, action) in front
bool ntnewtran(int32_t from, int32_t to, int32_t chars, Ref<trees> action, int32_t value, Ref<trees> list) {
  NtFrame nt("ntnewtran", newtran_err, AsInt(from), AsInt(to), AsSet(chars), AsTree(action.get()), AsInt(value),
             AsTree(list.get()));
  nt.ok = PutInFront(list.get(), [&](Ref<trees> head) {
    return BuildNode(code::kTr, fnmakeinttree(value), std::move(head), fnmakeinttree(from), fnmakeinttree(to),
                     fnmakesettree(chars), std::move(action));
  });
  return nt.Exit();
}

// newtranTkNo(int final, int name, tree token; tree list) -> tk[token](head, final, no[name]) in front
bool ntnewtranTkNo(int32_t final_state, int32_t name, Ref<trees> token, Ref<trees> list) {
  NtFrame nt("ntnewtranTkNo", newtranTkNo_err, AsInt(final_state), AsInt(name), AsTree(token.get()),
             AsTree(list.get()));
  nt.ok = PutInFront(list.get(), [&](Ref<trees> head) {
    return BuildNode(code::kTk, std::move(token), std::move(head), fnmakeinttree(final_state),
                     BuildNode(code::kNo, fnmakeinttree(name)));
  });
  return nt.Exit();
}

// newtranTK(tree final, int code, tree token; tree list) -> tk[token](head, final, st[code]) in front
bool ntnewtranTK(Ref<trees> final_state, int32_t token_code, Ref<trees> token, Ref<trees> list) {
  NtFrame nt("ntnewtranTK", newtranTK_err, AsTree(final_state.get()), AsInt(token_code), AsTree(token.get()),
             AsTree(list.get()));
  nt.ok = PutInFront(list.get(), [&](Ref<trees> head) {
    return BuildNode(code::kTk, std::move(token), std::move(head), std::move(final_state),
                     BuildNode(code::kSt, fnmakeinttree(token_code)));
  });
  return nt.Exit();
}

// newtranNT(tree definition, int name; tree list) -> nt[name](head, definition) in front
bool ntnewtranNT(Ref<trees> definition, int32_t name, Ref<trees> list) {
  NtFrame nt("ntnewtranNT", newtranNT_err, AsTree(definition.get()), AsInt(name), AsTree(list.get()));
  nt.ok = PutInFront(list.get(), [&](Ref<trees> head) {
    return BuildNode(code::kNt, fnmakeinttree(name), std::move(head), std::move(definition));
  });
  return nt.Exit();
}

// newnonterminalcall(tree call, tree rule; tree list) -> rule is nt, nc[rule's name](head, call) in front
bool ntnewnonterminalcall(Ref<trees> call, Ref<trees> rule, Ref<trees> list) {
  NtFrame nt("ntnewnonterminalcall", newnonterminalcall_err, AsTree(call.get()), AsTree(rule.get()),
             AsTree(list.get()));
  nt.ok = IsCode(rule.get(), code::kNt) && PutInFront(list.get(), [&](Ref<trees> head) {
    return BuildNode(code::kNc, fnmakeinttree(TreeIntOf(rule.get())), std::move(head), std::move(call));
  });
  return nt.Exit();
}

bool newtran_err(int32_t k) { return NoMessages(k); }
bool newtranTkNo_err(int32_t k) { return NoMessages(k); }
bool newtranTK_err(int32_t k) { return NoMessages(k); }
bool newtranNT_err(int32_t k) { return NoMessages(k); }
bool newnonterminalcall_err(int32_t k) { return NoMessages(k); }

}  // namespace mox
