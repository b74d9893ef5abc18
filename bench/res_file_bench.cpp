// Storing and reading 100,000 small resources in one resource file, read
// straight from the file and through the resource cache.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "runtime/files/file_utils.h"
#include "runtime/files/open_in_dir.h"
#include "runtime/objects/int32.h"
#include "runtime/resources/res_cache.h"
#include "runtime/resources/res_file.h"
#include "runtime/text/ref_odds.h"

namespace {

constexpr int32_t kCount = 100000;
constexpr int32_t kTypes = 50;  // 2,000 resources a type
constexpr int32_t kWords = 8;

// A fresh resource file in a folder of its own, removed at the end.
class BenchFile {
 public:
  BenchFile() {
    std::string folder = (std::filesystem::temp_directory_path() / "moxc-bench-XXXXXX").string();
    if (mkdtemp(folder.data()) != nullptr) folder_ = folder;
    std::string path = folder_ + "/bench.res";
    rec_ = mox::OpenPath(mox::MakeStr(path.c_str(), 0, 0), 0x18);
    mox::InitResFile(rec_);
  }
  ~BenchFile() {
    mox::FileClose(rec_);
    std::filesystem::remove_all(folder_);
  }
  BenchFile(const BenchFile&) = delete;
  BenchFile& operator=(const BenchFile&) = delete;
  mox::FileRec* get() const { return rec_; }

 private:
  std::string folder_;
  mox::FileRec* rec_ = nullptr;
};

int32_t TypeOf(int32_t k) { return mox::FourCC("R000") + k % kTypes; }
int32_t IdOf(int32_t k) { return 1 + k / kTypes; }

void StoreAll(mox::FileRec* rec) {
  mox::Ref<mox::IntArray> value = mox::NewIntAry(0, kWords);
  for (int32_t k = 0; k < kCount; ++k) {
    value->Data()[0] = k;
    mox::NewResource(rec, TypeOf(k), IdOf(k), nullptr, value.Share());
  }
}

void BM_StoreSmallResources(benchmark::State& state) {
  for (auto _ : state) {
    BenchFile file;
    StoreAll(file.get());
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_StoreSmallResources)->Unit(benchmark::kMillisecond);

void BM_ReadSmallResources(benchmark::State& state) {
  BenchFile file;
  StoreAll(file.get());
  mox::Ref<mox::IntArray> into = mox::NewIntAry(0, kWords);
  for (auto _ : state) {
    int64_t sum = 0;
    for (int32_t k = 0; k < kCount; ++k) {
      sum += mox::GetResData(file.get(), TypeOf(k), IdOf(k), nullptr, into.Share());
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_ReadSmallResources)->Unit(benchmark::kMillisecond);

// 100,000 lookups through the cache over `distinct` values: with 200 all
// but the first round are hits; with 100,000 every lookup is a miss (read
// from the file and stored in the cache).
void BM_CachedReadSmallResources(benchmark::State& state) {
  BenchFile file;
  StoreAll(file.get());
  auto distinct = static_cast<int32_t>(state.range(0));
  for (auto _ : state) {
    int64_t sum = 0;
    for (int32_t k = 0; k < kCount; ++k) {
      mox::Ref<mox::IntArray> v = mox::Cache_GetRes(file.get(), TypeOf(k % distinct), IdOf(k % distinct), 0);
      sum += v ? v->Data()[0] : 0;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kCount);
  mox::ResetResCache();
}
BENCHMARK(BM_CachedReadSmallResources)->Arg(200)->Arg(kCount)->Unit(benchmark::kMillisecond);

}  // namespace
