#include "handbook/file_trust.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The registry file opened for reading, or why it is not.
struct OpenedRegistryFile {
    int fd = -1;
    std::optional<std::string> refusal; // set when the file is there but refused
};

OpenedRegistryFile openRegistryFile(const std::string &path, uid_t user)
{
    OpenedRegistryFile opened;
    struct stat name {};
    if (path.empty() || ::lstat(path.c_str(), &name) != 0)
        return opened; // no file: no keys
    const bool link = S_ISLNK(name.st_mode);
    if (link && name.st_uid != user) {
        opened.refusal = "посилання належить іншому користувачеві";
        return opened;
    }
    // Without O_NOFOLLOW only for the user's own link; O_NONBLOCK so that a FIFO cannot hold the start.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | (link ? 0 : O_NOFOLLOW));
    if (fd < 0)
        return opened; // unreadable: as if missing
    struct stat file {};
    if (::fstat(fd, &file) != 0 || !S_ISREG(file.st_mode))
        opened.refusal = "це не звичайний файл";
    else if (file.st_uid != user)
        opened.refusal = "файл належить іншому користувачеві";
    else if ((file.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        opened.refusal = "файл можуть змінювати група чи інші користувачі";
    else if (!link && (file.st_dev != name.st_dev || file.st_ino != name.st_ino))
        opened.refusal = "файл підмінено під час читання";
    if (opened.refusal) {
        ::close(fd);
        return opened;
    }
    opened.fd = fd;
    return opened;
}

bool ownedByUserOrRoot(const struct stat &info, uid_t user)
{
    return info.st_uid == user || info.st_uid == 0;
}

// A folder on the way to the library: a real folder (no link) that others may not write; a folder
// above the library's own may be writable by all when it is sticky, since then nobody can rename
// or remove what another user put in it. The library's own folder must also be the user's or
// root's. (A folder further up that belongs to a third user is taken: a checkout of another
// user's, built by the superuser, is such a case.)
bool isTrustedFolder(const std::string &folder, uid_t user, bool last)
{
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return false;
    if (last && !ownedByUserOrRoot(info, user))
        return false;
    if ((info.st_mode & S_IWOTH) == 0)
        return true;
    return !last && (info.st_mode & S_ISVTX) != 0;
}

bool hasControlCharacter(const std::string &text)
{
    for (const char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return true;
    return false;
}

} // namespace

std::optional<std::string> readTrustedRegistryFile(const std::string &path, uid_t user)
{
    const OpenedRegistryFile opened = openRegistryFile(path, user);
    if (opened.fd < 0)
        return std::nullopt;
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t count = ::read(opened.fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0) {
            ::close(opened.fd);
            return std::nullopt;
        }
        if (count == 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(opened.fd);
    return bytes;
}

std::optional<std::string> registryFileRefusal(const std::string &path, uid_t user)
{
    const OpenedRegistryFile opened = openRegistryFile(path, user);
    if (opened.fd >= 0)
        ::close(opened.fd);
    return opened.refusal;
}

bool isAbsolutePathText(const std::string &path)
{
    return !path.empty() && path.front() == '/' && !hasControlCharacter(path);
}

bool isAcceptableFolderText(const std::string &folder)
{
    return folder.empty() || isAbsolutePathText(folder);
}

std::optional<std::string> trustedLibraryFile(const std::string &path, uid_t user)
{
    if (!isAbsolutePathText(path))
        return std::nullopt;
    const std::size_t slash = path.rfind('/');
    const std::string name = path.substr(slash + 1);
    if (name.empty() || name == "." || name == "..")
        return std::nullopt;
    const std::string given = slash == 0 ? std::string("/") : path.substr(0, slash);
    char *resolved = ::realpath(given.c_str(), nullptr);
    if (!resolved)
        return std::nullopt;
    const std::string folder = resolved;
    std::free(resolved);

    // Every folder from the root down, the handbook's own folder last.
    std::string at = "/";
    if (!isTrustedFolder(at, user, folder == "/"))
        return std::nullopt;
    for (std::size_t start = 1; start < folder.size();) {
        std::size_t end = folder.find('/', start);
        if (end == std::string::npos)
            end = folder.size();
        at = folder.substr(0, end);
        if (!isTrustedFolder(at, user, end == folder.size()))
            return std::nullopt;
        start = end + 1;
    }
    const std::string file = (folder == "/" ? std::string() : folder) + "/" + name;
    struct stat info {};
    if (::lstat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || !ownedByUserOrRoot(info, user) ||
        (info.st_mode & S_IWOTH) != 0)
        return std::nullopt;
    return file;
}
