// The result code that file, resource and dialog routines leave for their
// caller: one int per process, 0 for success. Such routines return 0, false or
// null and leave the code; they raise no failure. Host errors keep their
// numbers (host/system/last_error.h: 2, 3, 5, 32, ...); the file and resource layers
// add the negative codes below.
//
// The code lives in the calling process's record: the process layer points a
// thread's slot at its record's word with SetErrCodeSlot. A thread that is not
// a known process has no code: it reads 0 and a store does nothing.
#pragma once

#include <cstdint>

namespace mox {

// Codes of the file layer (the resource file adds -248 .. -253).
constexpr int32_t kErrBadPosition = -252;  // a seek outside the file or the listing
constexpr int32_t kErrNotOpen = -254;      // the file record is not open
constexpr int32_t kErrAtEnd = -255;        // a read at the end of the file
constexpr int32_t kErrShortRead = -256;    // a read that brought fewer bytes than asked

// The calling process's code; 0 on a thread without a process.
int32_t GetErrCode();

// Stores the code in the calling process's record (nothing on a thread
// without a process); returns 1.
int32_t SetErrCode(int32_t code);

// Where the calling thread keeps its code from now on (the word of its
// process record); null: the thread is no longer a known process.
void SetErrCodeSlot(int32_t* slot);

}  // namespace mox
