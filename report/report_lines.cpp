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
    const ReportForm1Texts &f1 = sources.form1;
    const ReportForm2Texts &f2 = sources.form2;
    const ReportForm4Texts &f4 = sources.form4;

    buffer.writeLine(0, hyphens(25) + QStringLiteral("Valvorix QRT V 1.03") + hyphens(19));
    buffer.writeLine(1, hyphens(25) + QStringLiteral("Результат розрахунку") + hyphens(18));
    buffer.writeLine(2, QStringLiteral("Введені дані") + hyphens(51));

    // The data entered on the first window and the transformer window.
    buffer.writeLine(4, dataLine(f1.label2, 5, f1.edit1));
    buffer.writeLine(6, dataLine(f1.label3, 8, f1.edit2));
    buffer.writeLine(8, dataLine(f1.label4, 4, f1.edit3));
    buffer.writeLine(10, dataLine(f1.label5, 4, f1.edit4));
    buffer.writeLine(12, dataLine(f1.label6, 7, f1.edit5));
    buffer.writeLine(14, dataLine(f1.label7, 1, f1.edit6));
    buffer.writeLine(16, dataLine(f1.label8 + QLatin1Char(' ') + f1.label15, 4, f1.edit7));
    buffer.writeLine(18, dataLine(f1.label9, 7, f1.edit8));
    buffer.writeLine(20, dataLine(f1.label10, 3, f1.edit9));
    buffer.writeLine(22, dataLine(f1.label11, 7, f1.edit10));
    buffer.writeLine(24, dataLine(f1.label12, 4, f1.edit11));
    buffer.writeLine(26, dataLine(f1.label13, 3, f1.edit12));
    buffer.writeLine(28, dataLine(f1.label14, 3, f1.edit13));
    buffer.writeLine(30, dataLine(f2.label6, 6, f2.edit1));
    buffer.writeLine(32, dataLine(f2.label7, 6, f2.edit2));
    buffer.writeLine(34, dataLine(f2.label8, 6, f2.edit3));
    buffer.writeLine(36, dataLine(f2.label9, 6, f2.edit4));
    buffer.writeLine(38, QStringLiteral("Iz, mA:     ") + f2.edit5);
    buffer.writeLine(39, hyphens(34) + QStringLiteral("Обрахований результат") + hyphens(8));

    // The results; the primary turns come with the two halves of the winding.
    const std::int64_t half = n1Half(f4.edit1, decimalSeparator);
    buffer.writeLine(40, dataLine(f4.label1, 11, f4.edit1, n1HalvesSuffix(half)));
    buffer.writeLine(42, dataLine(f4.label2, 11, f4.edit2));
    buffer.writeLine(44, dataLine(f4.label3, 7, f4.edit3));
    buffer.writeLine(46, dataLine(f4.label4, 7, f4.edit4));
    buffer.writeLine(48, dataLine(f4.label5, 7, f4.edit5));
    buffer.writeLine(50, dataLine(f4.label6, 6, f4.edit6));
    buffer.writeLine(52, dataLine(f4.label7, 8, f4.edit7));
    buffer.writeLine(54, dataLine(f4.label8, 4, f4.edit8, QStringLiteral(" (без НЗЗ і при вірному Iz)")));
    buffer.writeLine(56, dataLine(f4.label9, 6, f4.edit9));
    buffer.writeLine(58, dataLine(f4.label11, 3, f4.edit11));
    buffer.writeLine(60, dataLine(f4.label13, 2, f4.edit10, QStringLiteral("  (Ним задається зміщення Uc1)")));
    buffer.writeLine(kReportLastPosition, QStringLiteral("Марка лампи:   ") + f1.label22);
}
