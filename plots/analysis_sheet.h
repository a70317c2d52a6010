#pragma once

#include "calc/analysis.h"
#include "plots/analysis_view.h"
#include "report/report_names.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The analysis as a printable A4 sheet (PDF: the design and its results, the load line, the
// response, the winding sheet, each section from a new page and running over as long as it
// needs) and the response plot alone as SVG, both drawn with the charts of
// plots/analysis_charts.h and the texts of the window.
namespace plots {

// One of the design's inputs as the sheet lists it.
struct SheetInput {
    QString name; // Pout, Ea, ... CoreH, Iz, Efficiency
    QString text; // as typed
};

// What the sheet lists besides the analysis: the tube, the design's fields as typed (by name:
// Pout, Ea, … CoreH, Iz, Efficiency) and the result figures as the results window shows them (by
// key: n1, n2, d1, d2, L1, Ls, Raa, Ktr, Rk).
struct SheetHeader {
    QString tubeName; // empty when no handbook tube was chosen
    QList<SheetInput> inputs;
    QList<SheetInput> results;
};

// The sheet's PDF bytes.
QByteArray analysisSheetPdf(const AnalysisView &view, const SheetHeader &header, char separator);

// The response plot's SVG bytes, `width` × `height` pixels. Its texts name the chart family with
// the generic family after it ("DejaVu Sans, sans-serif").
QByteArray responsePlotSvg(const AnalysisView &view, char separator, int width = 900, int height = 560);

// The sheet's proposed file name, beside the report's: the folder, "Ламповий підсилювач ", the
// requested output power as typed, " Вт, аналіз.pdf".
QString proposedSheetName(const QString &powerText, const QString &folder = defaultReportFolder());

// Writes bytes the way the report is saved: a temporary file beside the named one replaces it only
// when completely written. Throws ReportError with sheetWriteErrorText() when it fails.
// Why the file cannot be written, in Ukrainian: "Не вдалося записати файл «<full path>»: <reason>"
// (the folder is missing or is a file, the name is a folder, writing is not allowed, the disk is full).
QString sheetWriteErrorText(const QString &fileName);

void saveAnalysisFile(const QString &fileName, const QByteArray &bytes);

} // namespace plots
