#include "handbook/handbook_lookup.h"

#include "handbook/handbook_messages.h"
#include "handbook/zuvazozi/zd.h"

#include "handbook/file_trust.h"
#include "handbook/library_search.h"

std::optional<std::string> locateHandbookLibrary(const std::string &libraryPath)
{
    return locateLibrary(libraryPath);
}

HandbookStartup lookUpHandbook(const Registry &registry, const LibraryLocator &locate)
{
    HandbookStartup startup;
    const bool found = registry.keyExists(RegistryRoot::Users, kHandbookKey);
    if (found) {
        if (const auto key = registry.openKeyFullAccess(RegistryRoot::Users, kHandbookKey)) {
            if (const auto folder = key->readText(kFolderValue)) {
                startup.handbookFolder = *folder;
            } else {
                startup.messages.emplace_back(msg::kRegistryChanged);
                startup.connectHelpVisible = true;
            }
        }
        // The folder is joined to the file name as it is: without its trailing separator the
        // name runs into the folder's last name and the file is not found. An empty folder leaves
        // the bare name, which is looked for where the loader would look, never in the current
        // folder; the file found is loaded by its real path, so every press loads that file.
        const std::string path = startup.handbookFolder + zuvazozi::kLibraryFileName;
        const auto found = isAcceptableFolderText(startup.handbookFolder) ? locate(path) : std::nullopt;
        if (found) {
            startup.handbookButtonEnabled = true;
            startup.libraryPath = *found;
        } else {
            startup.handbookButtonEnabled = false;
            startup.messages.push_back(std::string(msg::kHandbookFileNotFoundBefore) + startup.handbookFolder +
                                       msg::kHandbookFileNotFoundAfter);
            startup.messages.emplace_back(msg::kReinstallHandbook);
            startup.connectHelpVisible = true;
        }
    } else {
        startup.connectHelpVisible = true;
        startup.handbookButtonEnabled = false;
    }
    if (startup.libraryPath.empty())
        startup.libraryPath = startup.handbookFolder + zuvazozi::kLibraryFileName;
    return startup;
}

void checkOwnKey(const Registry &registry, HandbookStartup &startup)
{
    if (!registry.keyExists(RegistryRoot::Users, kOwnKey))
        return;
    if (const auto key = registry.openKeyFullAccess(RegistryRoot::Users, kOwnKey))
        if (!key->readText(kFolderValue))
            startup.messages.emplace_back(msg::kOwnKeyIncomplete);
}

HandbookStartup runHandbookStartup(const Registry &registry, const LibraryLocator &locate)
{
    HandbookStartup startup = lookUpHandbook(registry, locate);
    checkOwnKey(registry, startup);
    return startup;
}
