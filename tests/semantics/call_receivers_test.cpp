// Call receivers: the "^" receivers of a call matched against the callee's
// synthesized attributes, the variables and tests they make, and the refusals.
#include <string>

#include "compiler/frontend/token_codes.h"
#include "tests/frontend/call_harness.h"

namespace mox::testing {
namespace {

// f has the synthesized int and tree, s a set, e an inherited int and a
// synthesized int; g is a global; rule p has an int attribute i.
constexpr const char* kHead =
    "mox G:\nfunct f ^int ^tree; s ^set; e !int ^int;\nglobal g : int;\ntype T (N, M);\np !i : int\n";

TEST_F(CallTest, EachReceiverGivesItsNode) {
  struct Case {
    CallCase call;
    const char* receivers;
    const char* defined = "";  // of the asked names, those in A afterwards
    const char* updated = "";
  } cases[] = {
      {{"f ^ a ^ b ;", Callee::kDeclared, {}, -1, {"a", "b"}},
       "ar(ar(-, vr[\"a\"](ty[1]), ty[1]), vr[\"b\"](ty[3]), ty[3])", "a b"},
      // A defined name receives into a temporary compared with it.
      {{"f ^ a ^ b ;", Callee::kDeclared, {{"a", "ty[1]"}}, -1, {"a", "b"}},
       "ar(ar(-, ca(tv[1](ty[1]), mt(eq(vr[\"a\"](ty[1]), tv[1](ty[1])), -)), ty[1]), vr[\"b\"](ty[3]), ty[3])",
       "a b"},
      {{"f ^ i ^ b ;", Callee::kDeclared, {}, -1, {"i"}},
       "ar(ar(-, ca(tv[1](ty[1]), mt(eq(at[\"i\"](-, -, ty[1]), tv[1](ty[1])), -)), ty[1]), vr[\"b\"](ty[3]), ty[3])",
       "i"},
      // An iterator update: the attribute itself, U gains its name.
      {{"f ^ i @ ^ b ;", Callee::kDeclared, {}, -1, {"i", "b"}},
       "ar(ar(-, at[\"i\"](-, -, ty[1]), ty[1]), vr[\"b\"](ty[3]), ty[3])", "i b", "i"},
      {{"f ^ a ^ b : < N > ;", Callee::kDeclared, {}, -1, {"b"}},
       "ar(ar(-, vr[\"a\"](ty[1]), ty[1]), ca(vr[\"b\"](ty[3]), mt(rt(vr[\"b\"](ty[3]), 9, -, -, sl[5], nn[\"N\"]), -)), "
       "ty[3])",
       "b"},
      {{"f ^ a ^ < N > ;"},
       "ar(ar(-, vr[\"a\"](ty[1]), ty[1]), ca(tv[1](ty[3]), mt(rt(tv[1](ty[3]), 9, -, -, sl[5], nn[\"N\"]), -)), ty[3])"},
      {{"s ^ empty ;"}, "ar(-, ca(tv[1](ty[4]), mt(eq(tv[1](ty[4]), cn(ty[4])), -)), ty[4])"},
      {{"s ^ < N > ;"}, "ar(-, ca(tv[1](ty[4]), mt(rt(tv[1](ty[4]), 9, -, -, sl[5], nn[\"N\"]), -)), ty[4])"},
      // Scanner attributes: new names become sa nodes of the token code.
      {{"f ^ a ^ b ;", Callee::kDeclared, {}, 7}, "ar(ar(-, sa[\"a\"](7, ty[1]), ty[1]), sa[\"b\"](7, ty[3]), ty[3])"},
      {{"e ! 1 ^ a ;"}, "ar(-, vr[\"a\"](ty[1]), ty[1])"},
      // A callee checked later: any number, names of a fresh free type.
      {{"f ;", Callee::kLater}, "-"},
      {{"f ^ a ^ b : < N > ^ < M > ^ c ;", Callee::kLater, {}, -1, {"a", "b", "c"}},
       "ar(ar(ar(ar(-, vr[\"a\"](tf), tf), ca(vr[\"b\"](ty[3]), mt(rt(vr[\"b\"](ty[3]), 9, -, -, sl[5], nn[\"N\"]), -)), "
       "ty[3]), ca(tv[1](ty[3]), mt(rt(tv[1](ty[3]), 9, 1, -, sl[5], nn[\"M\"]), -)), ty[3]), vr[\"c\"](tf), tf)",
       "a b c"},
      // A name one receiver defines is defined for the next.
      {{"f ^ a ^ a ;", Callee::kLater},
       "ar(ar(-, vr[\"a\"](tf), tf), ca(tv[1](tf), mt(eq(vr[\"a\"](tf), tv[1](tf)), -)), tf)"},
      {{"f ^ a ;", Callee::kLater, {{"a", "ty[1]"}}},
       "ar(-, ca(tv[1](ty[1]), mt(eq(vr[\"a\"](ty[1]), tv[1](ty[1])), -)), ty[1])"},
  };
  for (const Case& c : cases) {
    CallRead r = ReadCall(kHead, c.call);
    ASSERT_TRUE(r.run.result) << c.call.text << ": " << r.failed << r.run.abort_message;
    EXPECT_EQ(r.receivers, c.receivers) << c.call.text;
    EXPECT_EQ(r.defined, c.defined) << c.call.text;
    EXPECT_EQ(r.updated, c.updated) << c.call.text;
    EXPECT_EQ(r.next, tok::kSemicolon) << c.call.text;
  }
}

TEST_F(CallTest, AReceiverThatCannotBeTakenStops) {
  struct Case {
    CallCase call;
    const char* message;  // kSyntaxError: the generic syntax error
  } cases[] = {
      {{"f ^ a ^ b ;", Callee::kDeclared, {{"a", "ty[2]"}}}, "attribute type mismatch"},
      {{"f ^ a ^ b : < N > ;", Callee::kDeclared, {{"b", "ty[3]"}}}, kSyntaxError},
      {{"f ^ empty ^ b ;"}, "attribute type mismatch"},
      {{"f ^ a ^ a ;"}, "attribute type mismatch"},
      {{"f ^ a ;"}, kSyntaxError},
      {{"f ^ a ^ ;"}, "ill-formed tree to be recognized"},
      {{"f ^ y @ ^ b ;"}, "invalid iterator reference"},
      {{"f ^ a ^ b ^ c ;"}, "definition has fewer synthesized attributes"},
      {{"e ! 1 ! 2 ^ a ;"}, "definition has fewer inherited attributes"},
      // A global is no receiving variable.
      {{"f ^ g ^ b ;"}, kSyntaxError},
      {{"f ^ empty ;", Callee::kLater}, "ill-formed tree to be recognized"},
      {{"f ^ a : < N > ;", Callee::kLater, {{"a", "ty[3]"}}}, kSyntaxError},
  };
  for (const Case& c : cases) {
    CallRead r = ReadCall(kHead, c.call);
    ExpectStop(r.run, c.message, c.call.text);
  }
}

TEST_F(CallTest, ACallWithoutItsReceiversFailsQuietly) {
  for (const char* text : {"f ;", "e ! 1 ;"}) {
    CallRead r = ReadCall(kHead, {text});
    EXPECT_TRUE(r.run.returned) << text << ": " << r.run.abort_message;
    EXPECT_EQ(r.failed, "recvs") << text;
  }
}

}  // namespace
}  // namespace mox::testing
