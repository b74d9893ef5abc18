// Helpers of the file tests: a debug log opened in a test's own folder and
// read back line by line, and records made and given back in one step.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "host/system/paths.h"
#include "runtime/files/debug_log.h"
#include "runtime/files/file_utils.h"
#include "runtime/files/open_in_dir.h"
#include "string_test_support.h"
#include "tests/host/temp_folder.h"

namespace mox::testing {

// The debug log opened in a fresh folder for one test, closed afterwards.
class LogCapture {
 public:
  LogCapture() {
    host::SetLogFolder(folder_.path());
    EXPECT_TRUE(OpenDebugLog());
  }
  ~LogCapture() {
    CloseDebugLog();
    host::SetLogFolder("");
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::string path() const { return folder_ / "DebugLog.txt"; }
  std::string Raw() const { return ReadText(path()); }
  // The lines written so far, each without its CR LF.
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    std::string raw = Raw();
    for (size_t at = 0; at < raw.size();) {
      size_t end = raw.find("\r\n", at);
      if (end == std::string::npos) end = raw.size();
      lines.push_back(raw.substr(at, end - at));
      at = end + 2;
    }
    return lines;
  }
  // True when some line holds `part`.
  bool Has(const std::string& part) const {
    for (const std::string& line : Lines()) {
      if (line.find(part) != std::string::npos) return true;
    }
    return false;
  }

 private:
  TempFolder folder_;
};

// A record opened with the access word; null on failure.
inline FileRec* Open(const std::string& path, int32_t access) { return OpenPath(S(path), access); }

// The record's path as text.
inline std::string PathOf(const FileRec* rec) { return Text(rec->path); }

}  // namespace mox::testing
