// The compiler's own scanner over 10 MB of grammar-like text: rules with
// identifiers, strings in both quotes, numbers, comments and every kind of
// punctuation, read token by token to the end of input. Reports characters
// per second (bytes_per_second) and tokens per second (items_per_second).
#include <benchmark/benchmark.h>

#include <string>

#include "compiler/frontend/scanner.h"
#include "compiler/frontend/scanner_object.h"
#include "compiler/frontend/token_matchers.h"
#include "grammar_lib/channels/input_text.h"
#include "grammar_lib/channels/io_channels.h"
#include "grammar_lib/tables/string_table.h"
#include "grammar_lib/tables/token_match.h"

namespace {

using namespace mox;

constexpr size_t kTextBytes = 10 << 20;

// Rules over a few hundred names, so that the string table keeps every text
// once and never fills.
std::string GrammarLikeText() {
  std::string text = "mox Bench:\nparser\n";
  for (int32_t i = 0; text.size() < kTextBytes; ++i) {
    std::string n = std::to_string(i % 400);
    text += "{ rule " + n + ": a sum of terms }\n";
    text += "  expr" + n + " -> term" + n + " \"+\" expr" + n + " | term" + n + " '-' factor ;\n";
    text += "  term" + n + " -> ident ( args" + n + " ) [ count := count + 1 ] // 42 => x..y <> 7 ;\n";
    text += "  factor" + n + "(t) -> number * 1000 , 'text' ? @x : #y ! ~z & ^w $ %v `u \\s = <r >q ;\n";
  }
  text += "end Bench.\n";
  return text;
}

void BM_ScanGrammarText(benchmark::State& state) {
  static const std::string source = GrammarLikeText();
  Ref<Str> text = MakeStr(source.data(), static_cast<int32_t>(source.size()), 0);
  _GoToken_* scanner = NewGoToken();
  Gitoken = Ref<__Getoken__>::Adopt(scanner);
  int64_t tokens = 0;
  for (auto _ : state) {
    state.PauseTiming();
    IO_Startup();
    InputChannel = kInputChannel;
    InitInputText(text.Share());
    InitStrings();
    ResetScannerState();
    state.ResumeTiming();
    InitzScanner();
    while (NexToken != -1) {
      Getoken();
      ++tokens;
    }
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(source.size()));
  state.SetItemsProcessed(tokens);
  Gitoken.Reset();
  DelGoToken(scanner);
  DropInputText();
  ResetStringTable();
}
BENCHMARK(BM_ScanGrammarText)->Unit(benchmark::kMillisecond);

}  // namespace
