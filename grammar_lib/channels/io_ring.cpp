// The I/O ring: the last 1024 characters read from the grammar or written to the output channel.
#include "grammar_lib/channels/io_ring.h"

#include <array>

#include "grammar_lib/compile/abort_guard.h"

namespace mox {
namespace {

std::array<int32_t, kIoRingSize> ring{};

}  // namespace

int32_t IoCount = 0;

void IoRingPut(char c) {
  ring[static_cast<size_t>(IoCount & (kIoRingSize - 1))] = static_cast<unsigned char>(c);
  IoCount = static_cast<int32_t>(static_cast<uint32_t>(IoCount) + 1u);
  PollCount = 0;
}

void LogS4replay(Ref<Str> s) {
  if (!s) return;
  for (int32_t i = 0; i < s->Length(); ++i) IoRingPut(s->Chars()[i]);
}

std::string IoRingText() {
  std::string text;
  int32_t from = IoCount - (kIoRingSize - 1) > 0 ? IoCount - (kIoRingSize - 1) : 0;
  for (int32_t i = from; i < IoCount; ++i) {
    int32_t c = ring[static_cast<size_t>(i & (kIoRingSize - 1))];
    if (c != 0) text.push_back(static_cast<char>(c));
  }
  return text;
}

void ResetIoRing() {
  ring.fill(0);
  IoCount = 0;
}

}  // namespace mox
