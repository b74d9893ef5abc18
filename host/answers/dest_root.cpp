// The folder under which the application builder writes the programs it builds.
#include "host/answers/dest_root.h"

#include <mutex>

#include "host/system/paths.h"

namespace host {
namespace {

std::mutex mu;
std::string root;

}  // namespace

void SetDestinationRoot(const std::string& folder) {
  std::lock_guard<std::mutex> lock(mu);
  root = folder;
}

std::string DestinationRoot() {
  {
    std::lock_guard<std::mutex> lock(mu);
    if (!root.empty()) return root;
  }
  return HomeFolder();
}

}  // namespace host
