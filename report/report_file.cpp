#include "report/report_file.h"

#include "report/report_buffer.h"
#include "report/report_error.h"
#include "report/windows1251.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// The system's reason without a final full stop.
QString withoutFinalStop(QString reason)
{
    while (reason.endsWith(QLatin1Char('.')))
        reason.chop(1);
    return reason;
}

QString systemReason(int error)
{
    return withoutFinalStop(QString::fromLocal8Bit(std::strerror(error)));
}

[[noreturn]] void throwCannotCreate(const QString &fileName, const QString &reason)
{
    throw ReportError(
        QStringLiteral("Cannot create file \"%1\". %2").arg(reportFullPath(fileName), withoutFinalStop(reason)));
}

[[noreturn]] void throwWriteError()
{
    throw ReportError(QStringLiteral("Stream write error"));
}

QString characterForMessage(char32_t codePoint)
{
    return QString::fromUcs4(&codePoint, 1);
}

#ifdef Q_OS_UNIX
// An existing name that the system will not open for writing (a folder, a read-only file) fails
// here with the system's own reason. The temporary file alone would not notice, since it is
// created beside the old file and then renamed over it.
void checkExistingIsWritable(const QString &fileName)
{
    const QByteArray path = QFile::encodeName(fileName);
    const int fd = ::open(path.constData(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        throwCannotCreate(fileName, systemReason(errno));
    ::close(fd);
}

// Why no new file can be made under the name: the folder is missing or not a folder, or the
// system refuses to write in it. The system's own code for it, or `fallback` when the folder
// takes new files and something else failed.
int creationError(const QString &fileName, int fallback)
{
    // "/." makes a folder that is a file fail as opening a file in it does (not a folder).
    const QByteArray folder = QFile::encodeName(QFileInfo(fileName).absolutePath()) + "/.";
    if (::access(folder.constData(), W_OK | X_OK) != 0)
        return errno;
    return fallback != 0 ? fallback : EIO;
}
#endif

#ifdef Q_OS_UNIX
[[noreturn]] void throwForeignLink(const QString &fileName)
{
    throw ReportError(QStringLiteral("Файл \"%1\" не збережено: під цією назвою стоїть посилання іншого "
                                     "користувача в теці, куди можуть писати всі")
                          .arg(reportFullPath(fileName)));
}
#endif

// The reason for a failed creation, always the C library's text in the user's language (Qt's
// own error strings would give some reasons in English and others translated).
QString creationReason([[maybe_unused]] const QString &fileName, int errorAfterFailure)
{
#ifdef Q_OS_UNIX
    return systemReason(creationError(fileName, errorAfterFailure));
#else
    return systemReason(errorAfterFailure != 0 ? errorAfterFailure : EIO);
#endif
}

} // namespace

bool reportFileExists(const QString &fileName)
{
    // A link counts even when it leads nowhere: saving would create the file it names.
    const QFileInfo info(fileName);
    return !fileName.isEmpty() && (info.exists() || info.isSymLink()) && !info.isDir();
}

QString checkedSaveTarget(const QString &fileName, [[maybe_unused]] unsigned user)
{
#ifdef Q_OS_UNIX
    // Follows the links as opening the name would, at most as many as the system follows.
    QByteArray name = QFile::encodeName(QFileInfo(fileName).absoluteFilePath());
    for (int hop = 0; hop < 40; ++hop) {
        struct stat link {};
        if (::lstat(name.constData(), &link) != 0 || !S_ISLNK(link.st_mode))
            return QFile::decodeName(name);
        const QByteArray folder = QFile::encodeName(QFileInfo(QFile::decodeName(name)).absolutePath());
        struct stat folderInfo {};
        if (::stat(folder.constData(), &folderInfo) != 0)
            return QFile::decodeName(name);
        // Another user's link in a folder that others may write: as the kernel refuses to follow it
        // for a plain open (fs.protected_symlinks) in the shared temporary folder.
        if ((folderInfo.st_mode & S_IWOTH) != 0 && link.st_uid != user)
            throwForeignLink(fileName);
        QByteArray target(static_cast<qsizetype>(link.st_size > 0 ? link.st_size : PATH_MAX), '\0');
        const ssize_t length = ::readlink(name.constData(), target.data(), static_cast<size_t>(target.size()));
        if (length < 0)
            return QFile::decodeName(name);
        target.truncate(static_cast<qsizetype>(length));
        name = target.startsWith('/') ? target : folder + '/' + target;
    }
    return QFile::decodeName(name);
#else
    return fileName;
#endif
}

QByteArray reportFileBytes(const QString &text)
{
    QString lineBreaksUnified = text;
    lineBreaksUnified.replace(QChar::LineSeparator, QLatin1Char('\n'));
    const Windows1251Result encoded = encodeWindows1251Lines(splitReportLines(lineBreaksUnified));
    if (encoded.unencodable) {
        const UnencodableCharacter &c = *encoded.unencodable;
        throw ReportError(
            QStringLiteral("Символ \"%1\" (U+%2) у рядку %3 не можна записати в кодуванні "
                           "Windows-1251; файл не збережено")
                .arg(characterForMessage(c.codePoint))
                .arg(QStringLiteral("%1").arg(static_cast<uint>(c.codePoint), 4, 16, QLatin1Char('0')).toUpper())
                .arg(c.line + 1));
    }
    return encoded.bytes;
}

void writeReportBytes(QIODevice &device, const QByteArray &bytes)
{
    if (device.write(bytes) != bytes.size())
        throwWriteError();
}

void saveReportFile(const QString &fileName, const QString &text)
{
    saveFileBytes(fileName, reportFileBytes(text));
}

void saveFileBytes(const QString &fileName, const QByteArray &bytes)
{
    if (fileName.isEmpty())
        throwCannotCreate(fileName, systemReason(ENOENT));
#ifdef Q_OS_UNIX
    // The file that saving writes, found once: the links on the way are checked here, and the
    // saving goes straight to the end of them.
    const QString target = checkedSaveTarget(fileName, ::geteuid());
    if (QFileInfo::exists(fileName))
        checkExistingIsWritable(fileName);
#else
    const QString target = fileName;
#endif
    // Unbuffered, so that a failed write shows at once in write()'s count: a failure that only
    // surfaced while commit() flushed a buffer would not stop this Qt from putting the cut-off
    // temporary file in place of the old one.
    QSaveFile file(target);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        const int error = errno;
        throwCannotCreate(fileName, creationReason(fileName, error));
    }
    try {
        writeReportBytes(file, bytes);
        if (file.error() != QFileDevice::NoError)
            throwWriteError();
    } catch (const ReportError &) {
        file.cancelWriting();
        throw;
    }
    errno = 0;
    if (!file.commit()) {
        const int error = errno;
        if (file.error() == QFileDevice::RenameError)
            throwCannotCreate(fileName, creationReason(fileName, error));
        throwWriteError();
    }
}

QString reportFullPath(const QString &fileName)
{
    if (fileName.isEmpty())
        return QString();
    return QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(fileName).absoluteFilePath()));
}

QString savedStatusText(const QString &fileName)
{
    return QStringLiteral("Збережено в  \"") + fileName + QLatin1Char('"');
}

QString fileExistsCaption(const QString &fileName)
{
    return QLatin1Char('"') + fileName + QStringLiteral("\"   існує");
}
