// The folder under which the application builder writes the programs it
// builds (the --dest-root option); by default the user's home folder.
#pragma once

#include <string>

namespace host {

// "" returns to the default.
void SetDestinationRoot(const std::string& folder);
// The folder set, else the home folder ("" when no home is known).
std::string DestinationRoot();

}  // namespace host
