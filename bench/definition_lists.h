// Definition lists made in place for the scanner generator's benchmarks:
// the leaves and moves they are built of, and n words of three letters, each
// from state 0 through states of its own and an empty move into its accept
// state, whose accept mark the caller makes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "compiler/kit/frame.h"
#include "compiler/kit/node_codes.h"
#include "compiler/kit/tree_shapes.h"
#include "grammar_lib/sets/set_ops.h"
#include "grammar_lib/tables/string_table.h"
#include "grammar_lib/trees/tree_store.h"

namespace mox::bench {

inline Ref<trees> Int(int32_t n) { return fnmakeinttree(n); }

// The set of the one character c.
inline int32_t One(int32_t c) {
  LocalInt box;
  fnaddset(c, 0, &box);
  return box.value;
}

// The string id of an identifier's text.
inline int32_t Id(const std::string& text) {
  LocalInt id;
  fninitbl();
  for (char c : text) fnaddtbl(static_cast<unsigned char>(c));
  fnstrindex(0, 2, &id);
  return id.value;
}

// tr(next, from, to, characters, -); no characters: an empty move.
inline Ref<trees> Move(Ref<trees> next, int32_t from, int32_t to, int32_t chars) {
  return BuildNode(code::kTr, nullptr, std::move(next), Int(from), Int(to), chars ? fnmakesettree(chars) : nullptr,
                   nullptr);
}

// The accept mark of word i in its accept state, put on the chain.
using AcceptMark = std::function<Ref<trees>(Ref<trees> chain, int32_t accept, int32_t i)>;

// lx(-, the chain of n three-letter words from 'a' to 'z', -).
inline Ref<trees> ThreeLetterWords(int32_t n, const AcceptMark& accept) {
  Ref<trees> chain;
  int32_t state = 1;
  for (int32_t i = 0; i < n; ++i) {
    int32_t from = 0;
    for (int32_t letter : {i % 26, (i / 26) % 26, (i / 676 + i) % 26}) {
      chain = Move(std::move(chain), from, state, One('a' + letter));
      from = state++;
    }
    chain = Move(std::move(chain), from, state, 0);
    chain = accept(std::move(chain), state++, i);
  }
  return BuildNode(code::kLx, nullptr, std::move(chain), nullptr);
}

}  // namespace mox::bench
