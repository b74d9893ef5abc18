// The error code of the last failed host call, kept per thread. The numbers
// are the ones the program writes into its logs and compares against, so a
// log line means the same whatever the underlying system said.
#pragma once

#include <cstdint>
#include <string>

namespace host {

constexpr int32_t kErrNone = 0;
constexpr int32_t kErrFileNotFound = 2;
constexpr int32_t kErrPathNotFound = 3;
constexpr int32_t kErrTooManyOpenFiles = 4;
constexpr int32_t kErrAccessDenied = 5;
constexpr int32_t kErrInvalidHandle = 6;
constexpr int32_t kErrNoMemory = 8;
constexpr int32_t kErrNoMoreFiles = 18;      // a listing has no further entry
constexpr int32_t kErrWriteProtected = 19;
constexpr int32_t kErrGeneralFailure = 31;
constexpr int32_t kErrInUse = 32;            // the file is open in this running copy
constexpr int32_t kErrFileExists = 80;       // a create-new met an existing file
constexpr int32_t kErrInvalidParameter = 87;
constexpr int32_t kErrDiskFull = 112;        // also: the file size limit was reached
constexpr int32_t kErrAlreadyExists = 183;   // a folder to create exists already
constexpr int32_t kErrNameTooLong = 206;

// The code the calling thread's last failed host call left; every host file,
// folder and registry call sets it (kErrNone after a success).
int32_t LastError();
void SetLastError(int32_t code);

// Our code for a system error number met while working on `path`. A missing
// name is kErrFileNotFound when its folder exists, else kErrPathNotFound.
int32_t ErrorForPath(int errno_value, const std::string& path);

// Our code for a system error number that concerns no path.
int32_t ErrorFromErrno(int errno_value);

// Sets the last error from errno (with the path's not-found rule) and
// returns false, for one-line failure exits.
bool FailWithErrno(const std::string& path);
bool FailWithErrno();

// The system's words for the calling thread's last failure ("No space left
// on device"): from the system error number a failed call met, else from the
// code SetLastError stored. "" after a success.
std::string LastErrorText();

// Keeps the calling thread's last error across calls that must not change it
// (the debug log's writes): put back when it goes.
class KeepLastError {
 public:
  KeepLastError();
  ~KeepLastError();
  KeepLastError(const KeepLastError&) = delete;
  KeepLastError& operator=(const KeepLastError&) = delete;

 private:
  int32_t code_;
  int errno_value_;
};

}  // namespace host
