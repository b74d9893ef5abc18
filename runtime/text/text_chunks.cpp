// Text chunks: words, lines, identifier tokens and delimited items addressed by number.
#include "runtime/text/text_chunks.h"

#include "runtime/text/str_access.h"
#include "runtime/text/str_field.h"
#include "runtime/text/text_splice.h"

namespace mox {
namespace {

// Reads, replaces, inserts, deletes and counts numbered pieces of a text. The public routines only
// bind a delimiter kind to a shared helper, which has NthField turn the number into an offset and
// length and then passes these to SubStr or SpliceText. NthField borrows the text, so a helper
// keeps its reference through the scan and moves it away only in the final call.
Ref<Str> GetChunk(int32_t delimiter, int32_t n, Ref<Str> text) {
  if (n < 1) return nullptr;
  int32_t len = 0;
  int32_t at = NthField(delimiter, n, text.get(), &len);
  if (len == 0) return nullptr;
  return SubStr(at, len, std::move(text));
}

// A null text scans as offset 0 and length 0, so it takes the same path as a put past the last
// chunk.
Ref<Str> PutChunk(Ref<Str> insert, int32_t delimiter, int32_t n, Ref<Str> text) {
  if (n < 1) return text;
  int32_t len = 0;
  int32_t at = NthField(delimiter, n, text.get(), &len);
  return SpliceText(std::move(insert), at, len, std::move(text), 0);
}

Ref<Str> InsertChunk(Ref<Str> insert, int32_t delimiter, int32_t n, Ref<Str> text) {
  if (n < 1) return text;
  int32_t len = 0;
  int32_t at = NthField(delimiter, n, text.get(), &len);
  // Length 0 replaces nothing: "x" inserted at item 2 of "a,b" goes in at offset 2 and gives
  // "a,xb".
  return SpliceText(std::move(insert), at, 0, std::move(text), 0);
}

Ref<Str> DeleteChunk(int32_t delimiter, int32_t n, Ref<Str> text) {
  if (n < 1 || !text) return text;
  int32_t len = 0;
  int32_t at = NthField(delimiter, n, text.get(), &len);
  // Past the last chunk the scanner answers the end of the text as an empty
  // chunk; splicing that with its delimiter would cut the last character.
  if (len == 0 && text->Chars()[at] == 0 && n > NthField(delimiter, -2, text.get(), nullptr)) return text;
  // An empty chunk that does exist still gets here: "a,b," counts 3 items in mode -2, so item 3 is
  // deleted, while "a,b" counts 2 and was returned unchanged above.
  return SpliceText(nullptr, at, len, std::move(text), 1);
}

int32_t CountChunks(int32_t delimiter, int32_t mode, Ref<Str> text) {
  return NthField(delimiter, mode, text.get(), nullptr);
}

}  // namespace

// A run of white bytes separates words just once, so "a  b" has 2 words, whereas "a,,b" split at
// ',' has 3 items.
Ref<Str> GetWord(int32_t n, Ref<Str> text) { return GetChunk(kChunkWords, n, std::move(text)); }
Ref<Str> PutWord(Ref<Str> insert, int32_t n, Ref<Str> text) {
  return PutChunk(std::move(insert), kChunkWords, n, std::move(text));
}
Ref<Str> InsertWord(Ref<Str> insert, int32_t n, Ref<Str> text) {
  return InsertChunk(std::move(insert), kChunkWords, n, std::move(text));
}
Ref<Str> DeleteWord(int32_t n, Ref<Str> text) { return DeleteChunk(kChunkWords, n, std::move(text)); }
int32_t CountWords(Ref<Str> text) { return CountChunks(kChunkWords, -1, std::move(text)); }

Ref<Str> GetLine(int32_t n, Ref<Str> text) { return GetChunk(kChunkLines, n, std::move(text)); }
Ref<Str> PutLine(Ref<Str> insert, int32_t n, Ref<Str> text) {
  return PutChunk(std::move(insert), kChunkLines, n, std::move(text));
}
Ref<Str> InsertLine(Ref<Str> insert, int32_t n, Ref<Str> text) {
  return InsertChunk(std::move(insert), kChunkLines, n, std::move(text));
}
Ref<Str> DeleteLine(int32_t n, Ref<Str> text) { return DeleteChunk(kChunkLines, n, std::move(text)); }
int32_t CountLines(Ref<Str> text) { return CountChunks(kChunkLines, -1, std::move(text)); }
// For "a\n" this gives 2 where CountLines gives 1.
int32_t CountLinesAll(Ref<Str> text) { return CountChunks(kChunkLines, -2, std::move(text)); }

Ref<Str> GetToken(int32_t n, Ref<Str> text) { return GetChunk(kChunkTokens, n, std::move(text)); }
Ref<Str> PutToken(Ref<Str> insert, int32_t n, Ref<Str> text) {
  return PutChunk(std::move(insert), kChunkTokens, n, std::move(text));
}
Ref<Str> InsertToken(Ref<Str> insert, int32_t n, Ref<Str> text) {
  return InsertChunk(std::move(insert), kChunkTokens, n, std::move(text));
}
Ref<Str> DeleteToken(int32_t n, Ref<Str> text) { return DeleteChunk(kChunkTokens, n, std::move(text)); }
int32_t CountTokens(Ref<Str> text) { return CountChunks(kChunkTokens, -1, std::move(text)); }

// ItemDelimiter keeps ch within 0..255, so a ch of -1 becomes 255 and cannot select kChunkTokens;
// a low byte of 0 does select kChunkWords.
Ref<Str> GetItem(int32_t ch, int32_t n, Ref<Str> text) { return GetChunk(ItemDelimiter(ch), n, std::move(text)); }
Ref<Str> PutItem(Ref<Str> insert, int32_t ch, int32_t n, Ref<Str> text) {
  return PutChunk(std::move(insert), ItemDelimiter(ch), n, std::move(text));
}
Ref<Str> InsertItem(Ref<Str> insert, int32_t ch, int32_t n, Ref<Str> text) {
  return InsertChunk(std::move(insert), ItemDelimiter(ch), n, std::move(text));
}
Ref<Str> DeleteItem(int32_t ch, int32_t n, Ref<Str> text) {
  return DeleteChunk(ItemDelimiter(ch), n, std::move(text));
}
int32_t CountItems(int32_t ch, Ref<Str> text) { return CountChunks(ItemDelimiter(ch), -1, std::move(text)); }
int32_t CountItemsAll(int32_t ch, Ref<Str> text) { return CountChunks(ItemDelimiter(ch), -2, std::move(text)); }

}  // namespace mox
