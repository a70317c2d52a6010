#include "handbook/library_search.h"

#include "handbook/file_trust.h"

#include <climits>
#include <cstdlib>
#include <unistd.h>

namespace {

// The folder of the running program, from the system's own record of it.
std::string programFolder()
{
    char buffer[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0)
        return {};
    const std::string program(buffer, static_cast<std::size_t>(length));
    const std::size_t slash = program.rfind('/');
    return slash == std::string::npos || slash == 0 ? std::string() : program.substr(0, slash);
}

void addAbsolute(std::vector<std::string> &folders, const std::string &folder)
{
    if (!folder.empty() && folder.front() == '/')
        folders.push_back(folder);
}

} // namespace

std::vector<std::string> librarySearchFolders()
{
    std::vector<std::string> folders;
    if (const std::string own = programFolder(); !own.empty())
        addAbsolute(folders, own + "/" VALVORIX_OWN_LIBRARY_FOLDER);
    if (const char *list = std::getenv("LD_LIBRARY_PATH")) {
        const std::string text = list;
        std::size_t start = 0;
        for (;;) {
            const std::size_t end = text.find_first_of(":;", start);
            addAbsolute(folders, text.substr(start, end == std::string::npos ? std::string::npos : end - start));
            if (end == std::string::npos)
                break;
            start = end + 1;
        }
    }
    const std::string architecture = VALVORIX_LIBRARY_ARCHITECTURE;
    for (const char *system : {"/lib", "/usr/lib"}) {
        if (!architecture.empty())
            folders.push_back(std::string(system) + "/" + architecture);
        folders.emplace_back(system);
    }
    if (sizeof(void *) == 8)
        for (const char *system : {"/lib64", "/usr/lib64"})
            folders.emplace_back(system);
    return folders;
}

std::optional<std::string> locateLibrary(const std::string &libraryPath, const std::vector<std::string> &searchFolders,
                                         uid_t user)
{
    if (libraryPath.find('/') != std::string::npos)
        return trustedLibraryFile(libraryPath, user);
    for (const std::string &folder : searchFolders) {
        if (folder.empty() || folder.front() != '/')
            continue;
        // The first file of that name is the one the loader would take: a refused one ends the search.
        const std::string candidate = folder + "/" + libraryPath;
        if (::access(candidate.c_str(), F_OK) == 0)
            return trustedLibraryFile(candidate, user);
    }
    return std::nullopt;
}

std::optional<std::string> locateLibrary(const std::string &libraryPath)
{
    return locateLibrary(libraryPath, librarySearchFolders(), ::geteuid());
}
