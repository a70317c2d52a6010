#pragma once

#include "calc/analysis.h"

#include <QChar>
#include <QList>
#include <QString>

// The analysis in words and figures, as the window and the sheet show it. Numbers are in the
// general number format with the locale's decimal separator, rounded to the places given.
namespace plots {

// `value` rounded to `decimals` places, in the general number format.
QString number(double value, int decimals, char separator);

// One line of figures: a caption and its value with the unit.
struct FigureLine {
    QString caption;
    QString value;
};

// Load line page: the points a, b, Q and the dissipation limit.
QList<FigureLine> loadLineFigures(const analysis::DesignAnalysis &a, char separator);
// Response page: Rs, fL, fH and the required band.
QList<FigureLine> responseFigures(const analysis::DesignAnalysis &a, char separator);

// Winding sheet, one row per quantity, the primary's and the secondary's value side by side.
struct WindingRow {
    QString caption;
    QString primary;
    QString secondary;
};
QList<WindingRow> windingRows(const analysis::DesignAnalysis &a, char separator);

// "k = 0,09 ≤ 0,3 — намотка вміщується у вікно" and the limits with their source.
QString fillText(const analysis::DesignAnalysis &a, char separator);
QString fillLimitsText(char separator);
// "B = 0,56 Тл ≤ 1,2 Тл — осердя не насичується" and which steels the limit covers.
QString fluxText(const analysis::DesignAnalysis &a, char separator);
QString fluxLimitText(char separator);
QString copperLossText(const analysis::DesignAnalysis &a, char separator);
// Where the wire sizes come from.
QString wireSourceText();

// The caption, with its unit, of a design field as the windows show it ("Pout" → "Pвих, Вт",
// "CoreA" → "a, см"); the name itself for a name it does not know.
QString inputCaption(const QString &name);
// The caption, with its unit, of a result figure by its key ("L1" → "L1, Гн", "Rk" → "Rk, Ом").
QString resultCaption(const QString &key);
// The result figures the sheet lists, by key, in order.
inline constexpr const char *kSheetResultKeys[] = {"n1", "n2", "d1", "d2", "L1", "Ls", "Raa", "Ktr", "Rk"};

} // namespace plots
