#include "report/spice_file.h"

#include "report/report_error.h"
#include "report/report_file.h"
#include "report/write_error_text.h"

#include <QByteArray>

QString proposedSpiceName(const QString &powerText, const QString &folder)
{
    return folder + QStringLiteral("Ламповий підсилювач ") + powerText + QStringLiteral(" Вт, трансформатор.cir");
}

QString proposedJudgeSpiceName(const QString &turnsText, const QString &folder)
{
    QString name = QStringLiteral("Оцінка трансформатора");
    if (!turnsText.trimmed().isEmpty())
        name += QStringLiteral(" ") + turnsText.trimmed() + QStringLiteral(" вит");
    return folder + name + QStringLiteral(".cir");
}

QString spiceWriteErrorText(const QString &fileName)
{
    return fileWriteErrorText(fileName, QStringLiteral("Не вдалося записати файл SPICE: не вказано його назву"));
}

void saveSpiceFile(const QString &fileName, std::string_view netlist)
{
    // A refused name (another user's link in a shared folder) keeps its own reason.
    try {
        saveFileBytes(fileName, QByteArray(netlist.data(), static_cast<qsizetype>(netlist.size())));
    } catch (const SaveRefusedError &) {
        throw;
    } catch (const ReportError &) {
        throw ReportError(spiceWriteErrorText(fileName));
    }
}
