// Call arguments: the "!" arguments of a call matched against the callee's
// inherited attributes, and the end check after its receivers.
#include <string>

#include "call_harness.h"
#include "compiler/frontend/token_codes.h"

namespace mox::testing {
namespace {

// f has inherited int and bool and a synthesized int; g only a synthesized
// int; h only an inherited int.
constexpr const char* kHead = "mox G:\nfunct f !int !bool ^int; g ^int; h !int;\ntype T (N);\np !i : int\n";

TEST_F(CallTest, ArgumentsAreTakenInDeclarationOrderWithTheDeclaredTypes) {
  struct Case {
    CallCase call;
    const char* arguments;
    const char* receivers;
    int32_t next = tok::kSemicolon;
  } cases[] = {
      {{"f ! 1 ! true ^ r ;"},
       "ar(ar(-, cn[1](ty[1]), ty[1]), cn[1](ty[2]), ty[2])",
       "ar(-, vr[\"r\"](ty[1]), ty[1])"},
      {{"f ! i + 1 ! i = 2 ^ r ;"},
       "ar(ar(-, ad(at[\"i\"](-, -, ty[1]), cn[1](ty[1])), ty[1]), eq(at[\"i\"](-, -, ty[1]), cn[2](ty[1])), ty[2])",
       "ar(-, vr[\"r\"](ty[1]), ty[1])"},
      // A free type is bound to the declared one, in the variable's entry too.
      {{"f ! v ! w ^ r ;", Callee::kDeclared, {{"v", "tf"}, {"w", "tf"}}},
       "ar(ar(-, vr[\"v\"](ty[1]), ty[1]), vr[\"w\"](ty[2]), ty[2])",
       "ar(-, vr[\"r\"](ty[1]), ty[1])"},
      {{"g ^ r ;"}, "-", "ar(-, vr[\"r\"](ty[1]), ty[1])"},
      // Without synthesized attributes a further "!" is left to the caller.
      {{"h ! 1 ! 2 ;"}, "ar(-, cn[1](ty[1]), ty[1])", "-", tok::kBang},
      // A callee checked later takes any number, each with its own type.
      {{"f ! 1 ! true ! < N > ! v ;", Callee::kLater, {{"v", "tf"}}},
       "ar(ar(ar(ar(-, cn[1](ty[1]), ty[1]), cn[1](ty[2]), ty[2]), bt(bt(-, -, -), bt(-, -, -), nn[\"N\"]), ty[3]), "
       "vr[\"v\"](tf), tf)",
       "-"},
      {{"f ;", Callee::kLater}, "-", "-"},
  };
  for (const Case& c : cases) {
    CallRead r = ReadCall(kHead, c.call);
    ASSERT_TRUE(r.run.result) << c.call.text << ": " << r.failed << r.run.abort_message;
    EXPECT_EQ(r.arguments, c.arguments) << c.call.text;
    EXPECT_EQ(r.receivers, c.receivers) << c.call.text;
    EXPECT_EQ(r.next, c.next) << c.call.text;
  }
}

TEST_F(CallTest, AMissingOrIllTypedArgumentStopsWithItsMessage) {
  struct Case {
    CallCase call;
    const char* message;
  } cases[] = {
      {{"f ! 1 ^ r ;"}, "more inherited attributes expected"},
      {{"f ^ r ;"}, "more inherited attributes expected"},
      {{"h ;"}, "more inherited attributes expected"},
      {{"f ! 1 ! 2 ^ r ;"}, "attribute type mismatch"},
      {{"f ! true ! true ^ r ;"}, "attribute type mismatch"},
      {{"f ! 1 ! ^ r ;"}, "attribute expression expected here"},
      {{"f ! 1 ! true ! 3 ^ r ;"}, "definition has fewer inherited attributes"},
      {{"g ! 1 ^ r ;"}, "definition has fewer inherited attributes"},
      {{"f ! 1 ! true ^ r ^ s ;"}, "definition has fewer synthesized attributes"},
      {{"h ! 1 ^ r ;"}, "definition has fewer synthesized attributes"},
      {{"f ! 1 ! ;", Callee::kLater}, "attribute expression expected here"},
  };
  for (const Case& c : cases) {
    CallRead r = ReadCall(kHead, c.call);
    ExpectStop(r.run, c.message, c.call.text);
  }
}

// One frame per item: thousands of items stay well inside the process's
// stack and the nesting guard. Every frame holds the environment, so its
// nodes pass a count of 255 and become permanent; the test frees them.
TEST_F(CallTest, ACalleeCheckedLaterTakesThousandsOfArgumentsAndReceivers) {
  constexpr int kItems = 3000;
  std::string call = "f";
  for (int i = 0; i < kItems; ++i) call += " ! 1";
  for (int i = 0; i < kItems; ++i) call += " ^ < N >";
  CallRead r = ReadCall(kHead, {call + " ;", Callee::kLater});
  ASSERT_TRUE(r.run.result) << r.failed << r.run.abort_message;
  auto count = [](const std::string& list, const std::string& item) {
    size_t n = 0;
    for (size_t at = list.find(item); at != std::string::npos; at = list.find(item, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count(r.arguments, "ar("), static_cast<size_t>(kItems));
  EXPECT_EQ(count(r.receivers, "ca(tv["), static_cast<size_t>(kItems));
  EXPECT_EQ(r.next, tok::kSemicolon);
  FreeSaturatedNodes();
}

}  // namespace
}  // namespace mox::testing
