// CloseFile tells the resource-file layer and its cache that a file closes.
#include "runtime/files/close_file_hooks.h"

#include <atomic>

namespace mox {
namespace {

void NoResourceFile(const FileRec*) {}
void NoCache(int32_t) {}

std::atomic<void (*)(const FileRec*)> forget_resource_file{&NoResourceFile};
std::atomic<void (*)(int32_t)> uncache_file{&NoCache};

}  // namespace

void InstallCloseFileHooks(const CloseFileHooks& hooks) {
  forget_resource_file.store(hooks.forget_resource_file != nullptr ? hooks.forget_resource_file : &NoResourceFile);
  uncache_file.store(hooks.uncache_file != nullptr ? hooks.uncache_file : &NoCache);
}

void ForgetResourceFile(const FileRec* rec) { forget_resource_file.load()(rec); }

void UncacheFile(int32_t key) { uncache_file.load()(key); }

}  // namespace mox
