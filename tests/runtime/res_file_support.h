// Helpers of the resource-file tests: an independent reader of the block
// format (the oracle the tests check the written bytes against), files of
// words, and a fixture that opens resource files in a fresh folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "file_test_support.h"
#include "process_test_support.h"
#include "runtime/files/file_utils.h"
#include "runtime/objects/err_code.h"
#include "runtime/resources/res_cache.h"
#include "runtime/resources/res_file.h"
#include "runtime/text/ref_odds.h"
#include "runtime/trace/lock_trace.h"
#include "tests/host/temp_folder.h"

namespace mox::testing {

constexpr int32_t kIcon = FourCC("Icon");
constexpr int32_t kTitl = FourCC("Titl");

// The file (at most its first max_bytes) as little-endian words; a trailing
// partial word is dropped.
inline std::vector<int32_t> FileWords(const std::string& path, size_t max_bytes = SIZE_MAX) {
  std::string bytes;
  if (max_bytes == SIZE_MAX) {
    bytes = ReadText(path);
  } else {
    std::ifstream in(path, std::ios::binary);
    bytes.resize(max_bytes);
    in.read(bytes.data(), static_cast<std::streamsize>(max_bytes));
    bytes.resize(static_cast<size_t>(in.gcount()));
  }
  std::vector<int32_t> words(bytes.size() / 4);
  for (size_t i = 0; i < words.size(); ++i) {
    uint32_t w = 0;
    for (int b = 3; b >= 0; --b) w = w << 8 | static_cast<uint8_t>(bytes[4 * i + b]);
    words[i] = static_cast<int32_t>(w);
  }
  return words;
}

inline void WriteWordsFile(const std::string& path, const std::vector<int32_t>& words) {
  std::string bytes;
  for (int32_t w : words) {
    for (int b = 0; b < 4; ++b) bytes.push_back(static_cast<char>(static_cast<uint32_t>(w) >> (8 * b)));
  }
  WriteText(path, bytes);
}

// What a resource file holds, read from its words without the code under
// test: the types in directory order with their counts, every value, and the
// ids of each type in chain order. ok is false when the file is not sound.
struct ResImage {
  bool ok = false;
  std::vector<std::pair<int32_t, int32_t>> types;  // type, count
  std::map<std::pair<int32_t, int32_t>, std::vector<int32_t>> values;
  std::map<int32_t, std::vector<int32_t>> ids;
};

inline ResImage ReadImage(const std::vector<int32_t>& w) {
  ResImage image;
  auto at = [&](int32_t block, int32_t word) -> int64_t {
    size_t k = static_cast<size_t>(block) * 1024 + static_cast<size_t>(word);
    return k < w.size() ? w[k] : INT64_MIN;
  };
  if (w.size() < 1024 || w[0] != 0x1DEAF00D) return image;
  int32_t blocks = w[1];
  for (int32_t e = 6; e < 253 && w[e] != 0; e += 3) {
    int32_t type = w[e];
    int32_t count = w[e + 2];
    image.types.emplace_back(type, count);
    int32_t block = w[e + 1] >> 12;
    int32_t found = 0;
    for (int32_t slot = 3, hops = 0;; slot += 4) {
      int64_t id = at(block, slot);
      if (id == INT64_MIN || hops > blocks) return image;
      if (id < 0) {
        block = static_cast<int32_t>(id & 0xFFFFF);
        if (at(block, 0) == INT64_MIN) return image;
        slot = -1;
        ++hops;
        continue;
      }
      if (id == 0 || slot == 1023) break;
      int32_t loc = static_cast<int32_t>(at(block, slot + 2));
      int32_t len = static_cast<int32_t>(at(block, slot + 3));
      int32_t vblock = (loc >> 12) != 0 ? loc >> 12 : block;
      std::vector<int32_t> value;
      for (int32_t k = 0; k < len; ++k) value.push_back(static_cast<int32_t>(at(vblock, (loc & 0xFFF) + k)));
      image.values[{type, static_cast<int32_t>(id)}] = value;
      image.ids[type].push_back(static_cast<int32_t>(id));
      ++found;
    }
    if (found != count) return image;
  }
  image.ok = true;
  return image;
}

// Word `word` of block `block` of the words, or 0 beyond them.
inline int32_t WordAt(const std::vector<int32_t>& w, int32_t block, int32_t word) {
  size_t k = static_cast<size_t>(block) * 1024 + static_cast<size_t>(word);
  return k < w.size() ? w[k] : 0;
}

inline Ref<IntArray> Words(const std::vector<int32_t>& words) {
  Ref<IntArray> a = NewIntAry(0, static_cast<int32_t>(words.size()));
  for (size_t i = 0; i < words.size(); ++i) a->Data()[i] = words[i];
  return a;
}

// n words from `first` on, counting up.
inline std::vector<int32_t> Seq(int32_t n, int32_t first) {
  std::vector<int32_t> v(static_cast<size_t>(n));
  for (int32_t i = 0; i < n; ++i) v[static_cast<size_t>(i)] = first + i;
  return v;
}

inline std::vector<int32_t> Values(const IntArray* a) {
  return a == nullptr ? std::vector<int32_t>() : std::vector<int32_t>(a->Data(), a->Data() + a->Size());
}

// Resource files opened in a fresh folder, closed when the test ends; the
// cache starts empty and no lock stays held.
class ResFileTest : public ::testing::Test {
 protected:
  static constexpr int32_t kReadWrite = 0x18;  // resource-capable, read and write
  static constexpr int32_t kReadOnly = 0x1D;   // resource-capable, an existing file read only

  void SetUp() override { ResetResCache(); }
  void TearDown() override {
    for (FileRec* rec : open_) FileClose(rec);
    EXPECT_EQ(TracedLocksHeld(), 0);
    ResetResCache();
  }
  std::string PathFor(const std::string& name) { return folder_ / name; }
  FileRec* OpenRes(const std::string& name, int32_t access = kReadWrite) {
    FileRec* rec = Open(PathFor(name), access);
    EXPECT_NE(rec, nullptr) << name;
    if (rec != nullptr) open_.push_back(rec);
    return rec;
  }
  // A new empty resource file.
  FileRec* NewRes(const std::string& name) {
    FileRec* rec = OpenRes(name);
    InitResFile(rec);
    EXPECT_EQ(GetErrCode(), 0);
    return rec;
  }
  void Close(FileRec* rec) {
    std::erase(open_, rec);
    FileClose(rec);
  }
  void Store(FileRec* rec, int32_t type, int32_t id, const std::vector<int32_t>& value) {
    NewResource(rec, type, id, nullptr, Words(value));
    EXPECT_EQ(GetErrCode(), 0) << "store " << id;
  }
  std::vector<int32_t> Read(FileRec* rec, int32_t type, int32_t id) { return Values(GetResArray(rec, type, id).get()); }
  std::vector<int32_t> Disk(const std::string& name) { return FileWords(PathFor(name)); }
  ResImage Image(const std::string& name) { return ReadImage(Disk(name)); }

  TempFolder folder_;
  std::vector<FileRec*> open_;
};

}  // namespace mox::testing
