#include "forms/own_cores_store.h"

#include "report/report_error.h"
#include "report/report_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace owncores {

namespace {

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

} // namespace

QString defaultFilePath()
{
    // GenericDataLocation is $XDG_DATA_HOME, or ~/.local/share when it is unset.
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return data + QStringLiteral("/valvorix/") +
           QString::fromUtf8(cores::kOwnCoresFileName.data(), static_cast<int>(cores::kOwnCoresFileName.size()));
}

cores::OwnCoresRead readFile(const QString &path)
{
    QFile file(path);
    if (!file.exists())
        return {};
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly))
        throw StoreError(QStringLiteral("Не вдалося прочитати файл «%1»: його не можна відкрити.").arg(shown(path)));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw StoreError(QStringLiteral("Не вдалося прочитати файл «%1».").arg(shown(path)));
    return cores::parseOwnCores(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

void writeFile(const QString &path, const std::vector<cores::CatalogueCore> &list)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        throw StoreError(QStringLiteral("Не вдалося створити папку «%1».").arg(QDir::toNativeSeparators(folder)));
    const std::string csv = cores::ownCoresCsv(list);
    try {
        saveFileBytes(path, QByteArray(csv.data(), static_cast<qsizetype>(csv.size())));
    } catch (const ReportError &) {
        throw StoreError(QStringLiteral("Не вдалося записати файл «%1»: немає доступу до нього або диск заповнено. "
                                        "Файл залишився таким, як був.")
                             .arg(shown(path)));
    }
}

QString keepCopy(const QString &path)
{
    const QString copy = path + QStringLiteral(".bak");
    QFile::remove(copy);
    if (!QFile::copy(path, copy))
        throw StoreError(QStringLiteral("Не вдалося зберегти копію файла «%1».").arg(shown(path)));
    return copy;
}

} // namespace owncores
