#include "report/report_lines.h"

#include "calc/calc_error.h"
#include "calc/extended.h"
#include "calc/text_to_number.h"
#include "report/report_error.h"

namespace {

QString hyphens(int count)
{
    return QString(count, QLatin1Char('-'));
}

// Caption, ":", the given number of spaces, the value and the suffix.
QString dataLine(const QString &caption, int spaces, const QString &value, const QString &suffix = QString())
{
    return caption + QLatin1Char(':') + QString(spaces, QLatin1Char(' ')) + value + suffix;
}

// The blanks between a result's caption and its figure.
int resultSpaces(ResultFigure figure)
{
    switch (figure) {
    case ResultFigure::N1:
    case ResultFigure::N2:
        return 11;
    case ResultFigure::D1:
    case ResultFigure::D2:
    case ResultFigure::L1:
        return 7;
    case ResultFigure::Ls:
        return 6;
    case ResultFigure::Sigma:
        return 8;
    case ResultFigure::Kd:
        return 4;
    case ResultFigure::Raa:
        return 6;
    case ResultFigure::Ktr:
        return 3;
    case ResultFigure::Rk:
        return 2;
    }
    return 1;
}

// What follows a result's figure on its line.
QString resultSuffix(ResultFigure figure, std::int64_t n1Half)
{
    switch (figure) {
    case ResultFigure::N1:
        return n1HalvesSuffix(n1Half);
    case ResultFigure::Kd:
        return QStringLiteral(" (без НЗЗ і при вірному Iz)");
    case ResultFigure::Rk:
        return QStringLiteral("  (Ним задається зміщення Uc1)");
    default:
        return QString();
    }
}

} // namespace

std::int64_t n1Half(const QString &n1Text, char decimalSeparator)
{
    ext::Real turns = 0;
    try {
        turns = textToNumber(n1Text.toStdString(), decimalSeparator);
    } catch (const CalcError &) {
        throw ReportError(QStringLiteral("'%1' is not a valid floating point value").arg(n1Text));
    }
    try {
        // Halving is exact; only the rounding can leave the 64-bit range.
        return ext::round(ext::div(turns, 2));
    } catch (const CalcError &) {
        throw ReportError(QStringLiteral("Invalid floating point operation"));
    }
}

QString n1HalvesSuffix(std::int64_t half)
{
    const QString h = QString::number(half);
    return QStringLiteral("   (") + h + QLatin1Char('+') + h + QLatin1Char(')');
}

void writeReport(ReportBuffer &buffer, const ReportSources &sources, char decimalSeparator)
{
    buffer.writeLine(0, hyphens(25) + QStringLiteral("Valvorix QRT V 1.03") + hyphens(19));
    buffer.writeLine(1, hyphens(25) + QStringLiteral("Результат розрахунку") + hyphens(18));
    buffer.writeLine(2, QStringLiteral("Введені дані") + hyphens(51));

    // The data entered on the first window and the transformer window, one at every even line.
    constexpr int kStageSpaces[kReportStageEntries] = {5, 8, 4, 4, 7, 1, 4, 7, 3, 7, 4, 3, 3};
    int position = 4;
    for (std::size_t i = 0; i < kReportStageEntries; ++i, position += 2)
        buffer.writeLine(position, dataLine(sources.stage[i].caption, kStageSpaces[i], sources.stage[i].text));
    for (const ReportEntry &entry : sources.core) {
        buffer.writeLine(position, dataLine(entry.caption, 6, entry.text));
        position += 2;
    }
    buffer.writeLine(38, QStringLiteral("Iz, mA:     ") + sources.iz);
    buffer.writeLine(39, hyphens(34) + QStringLiteral("Обрахований результат") + hyphens(8));

    // The results; the primary turns come with the two halves of the winding.
    const std::int64_t half = n1Half(sources.results[resultIndex(ResultFigure::N1)].text, decimalSeparator);
    position = 40;
    for (const ResultFigureInfo &figure : kResultFigures) {
        const ReportEntry &entry = sources.results[resultIndex(figure.figure)];
        buffer.writeLine(position, dataLine(entry.caption, resultSpaces(figure.figure), entry.text,
                                            resultSuffix(figure.figure, half)));
        position += 2;
    }
    buffer.writeLine(kReportLastPosition, QStringLiteral("Марка лампи:   ") + sources.tubeName);
}
