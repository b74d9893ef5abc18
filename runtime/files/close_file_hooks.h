// CloseFile tells the resource-file layer and its cache that a file closes.
// Those layers sit on the file layer and install their answers here when they
// start; until then there is no current resource file and no cache, and
// closing a file tells nobody.
#pragma once

#include <cstdint>

namespace mox {

struct FileRec;

struct CloseFileHooks {
  // Forgets the record as the current resource file when it is that file.
  void (*forget_resource_file)(const FileRec* rec) = nullptr;
  // Drops the cache entries of the file whose key is serial << 16.
  void (*uncache_file)(int32_t key) = nullptr;
};

// Installs the hooks; a null member puts the stand-in in its place.
void InstallCloseFileHooks(const CloseFileHooks& hooks);

void ForgetResourceFile(const FileRec* rec);
void UncacheFile(int32_t key);

}  // namespace mox
