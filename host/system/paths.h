// Folders and paths of the platform stand-in: the user's folders, the
// folder of the debug log, the current folder and the program's own path.
// Calls that can fail set LastError (host/system/last_error.h).
#pragma once

#include <string>

namespace host {

// The user's home folder: $HOME when it is an absolute path, else the
// account's home; "" when neither is known.
std::string HomeFolder();

// Makes every missing folder of `path` (mode 0700, as a user's private
// folders are); true when `path` is a folder afterwards. A name on the way
// that is not a folder gives kErrAlreadyExists.
bool MakePrivateFolders(const std::string& path);

// The folder the debug log goes into: the one set by SetLogFolder (the
// --log-dir option), else $XDG_STATE_HOME/moxc when that is an absolute
// path, else ~/.local/state/moxc. Made (MakePrivateFolders) when missing;
// "" when it cannot be made or no home is known; *why (when given) then says
// which, with the folder and the error code.
std::string LogFolder(std::string* why = nullptr);

// Sets the folder of the debug log; "" returns to the per-user default.
void SetLogFolder(const std::string& folder);

// The current folder, of any length; "" on failure.
std::string CurrentFolder();
bool SetCurrentFolder(const std::string& folder);

// The full path of the running program file; "" when it cannot be told.
std::string ProgramPath();

}  // namespace host
