// The number of exceptions in flight on the calling thread.
#include "host/system/uncaught.h"

#include <cxxabi.h>

namespace host::uncaught_detail {

constinit thread_local ExceptionGlobals* globals = nullptr;

ExceptionGlobals* LoadGlobals() {
  globals = reinterpret_cast<ExceptionGlobals*>(abi::__cxa_get_globals());
  return globals;
}

}  // namespace host::uncaught_detail
