#pragma once

#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

// Where the handbook library is looked for when the registry names no folder: the library path is
// then the bare file name, which the system's loader would look for in its own folders. The
// program looks for it itself, in the program's own library folder and then where the loader
// looks on this system, and never in the current folder (a folder that anyone who can make the
// program start there controls).

// The folders, in the order they are searched: the program's own library folder (beside the
// installed program), the absolute folders of LD_LIBRARY_PATH (an empty or relative entry, which
// the loader would take for the current folder, is left out), and the system's library folders.
std::vector<std::string> librarySearchFolders();

// The library to load for the library path (the handbook folder joined with the file name): a
// path with a folder must be absolute and names the only place looked at; a bare name is looked
// for in `searchFolders` (relative ones skipped). The first file found is taken only when it is
// trusted (file_trust.h), and comes back as the real path to load; nullopt when none is.
std::optional<std::string> locateLibrary(const std::string &libraryPath, const std::vector<std::string> &searchFolders,
                                         uid_t user);

// The same on this system, for the effective user.
std::optional<std::string> locateLibrary(const std::string &libraryPath);
