#include "report/example_report.h"

#include <array>

namespace {

// The texts of the even positions 0 to 54; the odd positions and position 56 are empty.
constexpr std::array<const char *, 28> kExampleTexts = {
    "Pвих,Вт:     40",
    "Ea, V:        400",
    "Fнжн, Гц:    60",
    "Fверх, Гч :    20000",
    "Rн,  Ом :       90",
    "kkd(70%-85%)  ,%:  85",
    "m (кількю. ламп в одному плечі):    2",
    "Uc1, V:       -30",
    "Pa max, Ом:   20",
    "Ri, Ом:       15000",
    "Ua min, V:    80",
    "Ia max, mA:   170",
    "Ia min, mA:   12",
    "n1:           1633",
    "n2:           243",
    "d1, мм:       0,145",
    "d2, мм:       0,375",
    "L1, Гн:       14,177",
    "Ls,  Гн:      0,1143",
    "sigma:        0,00806",
    "Коеф. нелінійн. спотв.  %:    7,685",
    "Raa, Ом:      4051",
    "Коеф. трансформ.:   6,71",
    "a, см:      3",
    "b, см:      6",
    "y, см:      1,5",
    "h, см:      4,5",
    "Iz, mA:     70",
};

} // namespace

QStringList exampleReportLines()
{
    QStringList lines;
    for (const char *text : kExampleTexts) {
        lines.append(QString::fromUtf8(text));
        lines.append(QString());
    }
    lines.append(QString());
    return lines;
}

QString exampleReportText()
{
    QString text;
    for (const QString &line : exampleReportLines())
        text += line + QLatin1Char('\n');
    return text;
}
