// Opening files through file records. An access word says how:
//
//   access & 7    open mode: disposition and access of the host open
//                   0 open always, read and write (random access)
//                   1 open always, read          5 open existing, read
//                   2 create always, write       6 truncate existing, write
//                   3 open always, write         7 open existing, write, at the end
//                   4 open existing, read and write (random access)
//   0x10 (no 0x08)  a folder record (no handle; for listings)
//   0x18            a resource-capable file
//   0x98 all set    shared: an open record of the path opened so too is handed out again
//   0x40            a record without a handle (the path is only remembered)
//   0x80            hidden (Linux has no hidden files: the bit only marks the record)
//   0x100           a noisy resource file
// Access 0 stands for kAccessDefault (open mode 0).
//
// A host file is open once in this running copy: a second open of a file
// that is open fails with host::kErrInUse unless the shared bits hand out the
// record that has it open.
#pragma once

#include <cstdint>

#include "runtime/files/file_rec.h"
#include "runtime/objects/ref.h"
#include "runtime/text/strings.h"

namespace mox {

constexpr int32_t kAccessDefault = 0x800;

// The folder record that paths without a folder are resolved in: the
// current folder at the first open that needed it; null until then.
FileRec* DefaultFolder();

// Opens path (consumed) in the folder record (the default folder when null):
// - a path with a "/" is split at its last "/" into a folder part, which
//   gets (or reuses) a folder record of that text, and a name; a path ending
//   with "/" gives that folder record itself. A path from the root is taken
//   as it is, "../" and "./" first parts are taken from the folder, any
//   other relative path from the process's current folder;
// - a name opens inside the folder, which must be a plain folder record
//   (mode exactly 0x10);
// - no path opens the folder record's own path again (ReopenFile).
// Returns the record: an open shared one, a folder record (its listing
// restarted), a record without handle, or a freshly opened file. Null on
// failure, logged as ">>>>> FileFail " + label + " " + path; a failed host
// open leaves the host's error as the result code.
FileRec* OpenInDir(Ref<Str> path, int32_t access, FileRec* folder);

// OpenInDir(path, access, the default folder).
FileRec* OpenPath(Ref<Str> path, int32_t access);

// OpenInDir(no path, access, rec): a new record of rec's path. Only for a
// shared record opened shared, a record without handle, or access 0x40.
FileRec* ReopenFile(FileRec* rec, int32_t access);

// Logs ">>>>> FileFail " + label + " " + path; returns null. Consumes both.
FileRec* Open_Fail(Ref<Str> label, Ref<Str> path);

}  // namespace mox
