#include "compiler/semantics/call_receivers.h"

#include <utility>

#include "compiler/frontend/call_args.h"
#include "compiler/frontend/token_codes.h"
#include "compiler/frontend/token_matchers.h"
#include "compiler/kit/companion.h"
#include "compiler/kit/frame.h"
#include "compiler/kit/node_codes.h"
#include "compiler/kit/tree_shapes.h"
#include "compiler/semantics/new_variables.h"
#include "compiler/semantics/tree_patterns.h"
#include "compiler/semantics/types.h"
#include "grammar_lib/tables/token_match.h"
#include "grammar_lib/trees/tree_compare.h"

namespace mox {
namespace {

// What one receiver gives: the environment after it, its node and the type
// of its variable.
struct Receiver {
  Ref<trees> env, node, type;
};

// ca(v, mt(x)), the match without a line.
Ref<trees> Matching(const Ref<trees>& v, Ref<trees> x) {
  return BuildNode(code::kCa, nullptr, v.Share(), BuildNode(code::kMt, nullptr, std::move(x), Ref<trees>()));
}

// newvariable(check, name, env, type, k): r gets the environment and the
// variable's type, v the variable, old its earlier entry.
bool Variable(bool check, int32_t name, const Ref<trees>& env, Ref<trees> type, int32_t k, Receiver& r,
              Ref<trees>& v, Ref<trees>& old) {
  LocalTree e, variable, earlier, t;
  return ntnewvariable(check, name, env.Share(), std::move(type), k, &e, &variable, &earlier, &t) && Then([&] {
           r.env = e.Take();
           v = variable.Take();
           old = earlier.Take();
           r.type = t.Take();
         });
}

// The pattern read for v as its subject in r's environment: r.node :=
// ca(v, mt(pattern)).
bool Patterned(const Ref<trees>& v, int32_t k, Receiver& r) {
  LocalTree e, pattern;
  return ntrecogtree(true, 0, 1, v.Share(), r.env.Share(), k, false, &e, &pattern) && Then([&] {
           r.env = e.Take();
           r.node = Matching(v, pattern.Take());
         });
}

// name (":" pattern | ): the variable of a name with a pattern is made with
// the type check and `type` and must be new; a plain name's variable is
// made the same way for a declared attribute, and without the check and of
// a fresh free type otherwise. A plain name already defined receives into a
// temporary compared with it.
template <class Frame>
bool Named(Frame& nt, const Ref<trees>& env, const Ref<trees>& type, bool declared, int32_t k, Receiver& r) {
  LocalInt name;
  return MachTok3(&name) &&
         nt.Alt(
             [&] {
               Ref<trees> v, old;
               return MatchToken(tok::kColon) && Variable(true, name.value, env, type.Share(), k, r, v, old) &&
                      Patterned(v, k, r) && old.get() == nullptr;
             },
             [&] {
               Ref<trees> v, old;
               return Variable(declared, name.value, env, declared ? type.Share() : BuildNode(code::kTf, nullptr), k,
                               r, v, old) &&
                      Then([&] {
                        r.node = old.get() == nullptr
                                     ? v.Share()
                                     : Matching(v, BuildNode(code::kEq, nullptr, old.Share(), v.Share()));
                      });
             });
}

// ar(list, receiver, type).
Ref<trees> Longer(Ref<trees> list, Receiver& r) {
  return BuildNode(code::kAr, nullptr, std::move(list), std::move(r.node), std::move(r.type));
}

}  // namespace

// recvs -> chain no ("^" (name | pattern) recvs | ) | chain at recvs "^" (name | ("empty" [error 1] set type |
// pattern)) | chain empty | "!" [error 2] fail
bool ntrecvs(Ref<trees> chain, Ref<trees> env, Ref<trees> list, int32_t k, __tree__* list_out, __tree__* env_out) {
  NtFrame nt("ntrecvs", recvs_err, AsTree(chain.get()), AsTable(env.get()), AsTree(list.get()), AsInt(k));
  CallList out;
  nt.ok = nt.Alt(
      [&] {
        return LaterItems(nt, chain, list, env, out, [&] {
          Receiver r;
          LocalTree tree_type, longer, e;
          return MatchToken(tok::kCaret) && ntlookup(kTypeTree, env.Share(), &tree_type) &&
                 nt.Alt([&] { return Named(nt, env, tree_type.Share(), false, k, r); },
                        [&] {
                          Ref<trees> v, old;
                          return Variable(true, -1, env, tree_type.Share(), k, r, v, old) && Patterned(v, k, r);
                        }) &&
                 ntrecvs(chain.Share(), std::move(r.env), Longer(list.Share(), r), k, &longer, &e) &&
                 out.Adopt(longer, e);
        });
      },
      [&] {
        Receiver r;
        LocalTree earlier, e1;
        Ref<trees> formal;
        return IsCode(chain.get(), code::kAt) &&
               ntrecvs(ChildOf(chain.get(), kAttrPrevious), env.Share(), list.Share(), k, &earlier, &e1) &&
               MatchToken(tok::kCaret) && Then([&] { formal = ChildOf(chain.get(), TypeChildOf(code::kAt)); }) &&
               nt.Alt([&] { return Named(nt, e1.Share(), formal, true, k, r); },
                      [&] {
                        Ref<trees> v, old;
                        return Variable(false, -1, e1.Share(), formal.Share(), k, r, v, old) &&
                               nt.Alt(
                                   [&] {
                                     LocalTree set_type;
                                     return MatchToken(tok::kEmpty) && nt.Err(1) &&
                                            ntlookup(kTypeSet, r.env.Share(), &set_type) &&
                                            comparetree(formal.Share(), set_type.Take()) && Then([&] {
                                              r.node = Matching(v, BuildNode(code::kEq, nullptr, v.Share(),
                                                                             BuildNode(code::kCn, nullptr,
                                                                                       formal.Share())));
                                            });
                                   },
                                   [&] { return Patterned(v, k, r); });
                      }) &&
               Then([&] {
                 out.env = std::move(r.env);
                 out.list = Longer(earlier.Take(), r);
               });
      },
      [&] { return chain.get() == nullptr && out.Keep(list, env); },
      [&] { return MatchToken(tok::kBang) && nt.Err(2) && false; });
  return nt.Exit(OutTree(list_out, std::move(out.list)), OutTable(env_out, std::move(out.env)));
}

bool recvs_err(int32_t k) {
  static constexpr ErrMessage kMessages[] = {
      {1, "attribute type mismatch"},
      {2, "definition has fewer inherited attributes"},
  };
  return ErrorCompanion(k, kMessages);
}

}  // namespace mox
