#include "report/report_names.h"

#include <QDir>
#include <QStandardPaths>

QString extensionText(ReportExtension extension)
{
    switch (extension) {
    case ReportExtension::Txt:
        return QStringLiteral(".txt");
    case ReportExtension::Doc:
        return QStringLiteral(".doc");
    case ReportExtension::Rtf:
        return QStringLiteral(".rtf");
    }
    return QStringLiteral(".txt");
}

QString defaultReportFolder()
{
#ifdef Q_OS_WIN
    return QStringLiteral("D:\\");
#else
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    return folder + QLatin1Char('/');
#endif
}

QString proposedReportName(const QString &powerText, ReportExtension extension, const QString &folder)
{
    return folder + QStringLiteral("Ламповий підсилювач ") + powerText + QStringLiteral(" Вт") +
           extensionText(extension);
}

QString exampleReportName(const QString &folder)
{
    return folder + QStringLiteral("ламповий підсилювач 40 Вт.txt");
}
