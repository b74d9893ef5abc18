// Output files written beside their final name and put in place only once
// complete, and the report of a file the program could not write or read.
// A file beside is opened with OpenBeside and written as any file record;
// PutInPlace then checks every write, hands the data to the disk, closes it
// and renames it over the final name. On any failure the file beside goes,
// the final file stays as it was, and the failure is reported once:
// "moxc: " + the name + ": " + the reason on standard error and in the debug
// log, with the run marked failed (its exit status is 1). This is what every
// output of the program goes through (the output channel, the segmented
// program; C++ output, library packages and resource files as they come).
#pragma once

#include <string>
#include <string_view>

#include "runtime/files/file_rec.h"
#include "runtime/objects/ref.h"
#include "runtime/text/strings.h"

namespace mox {

// A record open for writing on a new file beside the path (consumed; read
// as OpenPath reads it), the file at the path itself untouched. Null, with
// the failure reported, when the file cannot be made or the path names a
// folder or a file that may not be written.
FileRec* OpenBeside(Ref<Str> path);

// Whether the record is a file beside its final name, not yet put in place.
bool IsWrittenBeside(const FileRec* rec);

// The full path a file beside is put at; null for any other record.
Ref<Str> FinalPathOf(const FileRec* rec);

// "" while every write to the record went out whole; otherwise the failure
// as name + ": " + reason, reported now when it was not yet.
std::string CheckWrites(FileRec* rec);

// Puts a file beside in place (see above); true when it is there. The
// record is given back either way. For any other record: FileClose, true.
bool PutInPlace(FileRec* rec);

// Gives the record back and removes the file beside; the final file stays
// as it was. For any other record: FileClose.
void DiscardBeside(FileRec* rec);

// Reports the failure (see above): "moxc: " + name + ": " + reason.
void ReportFileFailure(std::string_view name, std::string_view reason);

// After a read of the record that gave no text: when the host reported an
// error (not the end of the file), the failure reported with the record's
// path, and true.
bool ReportReadFailure(const FileRec* rec);

}  // namespace mox
