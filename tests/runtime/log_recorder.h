// An open debug log for one test: the lines it gets are kept in order.
#pragma once

#include <string>
#include <vector>

#include "runtime/files/debug_log_hook.h"
#include "string_test_support.h"

namespace mox::testing {

class LogRecorder {
 public:
  LogRecorder() {
    Lines().clear();
    SetDebugLogHandler(&Record);
  }
  ~LogRecorder() { SetDebugLogHandler(nullptr); }
  LogRecorder(const LogRecorder&) = delete;
  LogRecorder& operator=(const LogRecorder&) = delete;

  const std::vector<std::string>& lines() const { return Lines(); }

 private:
  static std::vector<std::string>& Lines() {
    static std::vector<std::string> lines;
    return lines;
  }
  static void Record(Ref<Str> line) { Lines().push_back(Text(line)); }
};

}  // namespace mox::testing
