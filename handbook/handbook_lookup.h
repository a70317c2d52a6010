#pragma once

#include "handbook/registry.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// The registry keys that connect the handbook: the handbook's own key, whose value "shlyah" is
// the handbook's folder (ending with the path separator), and the program's own key, whose
// "shlyah" only has to be there.
inline constexpr const char *kHandbookKey = ".DEFAULT\\SOFTWARE\\QRT_V1.03\\Zuvazozi";
inline constexpr const char *kOwnKey = ".DEFAULT\\SOFTWARE\\QRT_V1.03";
inline constexpr const char *kFolderValue = "shlyah";

// What the start-up checks leave for the windows to do.
struct HandbookStartup {
    std::vector<std::string> messages;  // plain messages, to be shown one after another in this order
    bool handbookButtonEnabled = false; // TForm1.BitBtn1 "Довідник", for the whole run
    bool connectHelpVisible = false;    // the hub's TForm14.Button6 "Як під'єднати довідник"
    std::string handbookFolder;         // as read from the registry; empty when not read
    std::string libraryPath;            // the folder followed directly by "Zuvazozi_for_Valvorix.dll";
                                        // the real path of the file when the file test found one
};

// The file test: the library to load for a library path, or nullopt when there is no file there
// that may be loaded (library_search.h); a seam for tests.
using LibraryLocator = std::function<std::optional<std::string>(const std::string &libraryPath)>;
std::optional<std::string> locateHandbookLibrary(const std::string &libraryPath);

// The handbook lookup: finds the handbook's folder, builds the library path, and decides the
// button states and the messages. A folder that is neither empty nor an absolute path free of
// control characters names no file: it gives the messages of a library that is not found.
HandbookStartup lookUpHandbook(const Registry &registry, const LibraryLocator &locate = locateHandbookLibrary);

// The own-key check that follows the lookup: adds its one possible message to `startup`.
void checkOwnKey(const Registry &registry, HandbookStartup &startup);

// Both start-up checks in their order.
HandbookStartup runHandbookStartup(const Registry &registry, const LibraryLocator &locate = locateHandbookLibrary);
