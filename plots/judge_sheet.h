#pragma once

#include "calc/judge/judge.h"
#include "plots/analysis_sheet.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The judgement as a printable A4 sheet (PDF): the entries, the taps, the figures and verdicts, and
// the response chart, drawn with the same functions as the window.
namespace plots {

QByteArray judgeSheetPdf(const judge::Judgement &j, const QList<SheetInput> &inputs, char separator);

// The sheet's proposed file name: the folder, "Оцінка трансформатора ", the primary's turns as
// typed, ".pdf".
QString proposedJudgeSheetName(const QString &turnsText, const QString &folder);

} // namespace plots
